/*
 * Writes an intensity, two colors and, if there is one, a reflection texture to global shader
 * values each time the feature executes. Nothing is cached, so edits to these show at the next
 * Execute, whereas the pass event and camera tag are handed over only in OnEnable.
 */
#include "client/render/features/character_light_feature.h"

#include "client/render/frame/pipeline_context.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot {
namespace {

const PropertyId kCharParams0Id = "_CharParams0";
const PropertyId kAmibentColorId = "_CharAmibentColor";
const PropertyId kRelectionTexId = "_CharRelectionTex";
const PropertyId kReflectColorId = "_CharReflectColor";

}  // namespace

void CharacterLightFeature::Execute(PassEvent, PipelineContext& context) {
    // Clamps the field itself, so a negative intensity stays 0 afterwards.
    intensity = std::max(intensity, 0.0f);
    context.RunCommands("CharacterLightSet", [&](CommandBuffer& cmd) {
        cmd.SetGlobalVector(kCharParams0Id, {intensity, 0.0f, 0.0f, 0.0f});
        cmd.SetGlobalColor(kAmibentColorId, amibentColor);
        if (reflectionProbe) {
            cmd.SetGlobalTexture(kRelectionTexId, reflectionProbe);
        }
        cmd.SetGlobalColor(kReflectColorId, reflectColor);
    });
}

void CharacterLightFeature::Fields(FieldArchive& archive) {
    archive.Value("intensity", intensity);
    archive.Value("amibentColor", amibentColor);
    archive.Value("reflectColor", reflectColor);
    archive.Value("reflectionProbe", reflectionProbe);
    archive.Value("passEvent", passEvent);
    archive.Value("cameraTag", cameraTag);
}

}  // namespace Lightfoot
