#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "engine/audio/audio_source.h"
#include "script/engine/bindings.h"
#include "script/script_registry.h"

namespace Lightfoot {

void BindAssets(ScriptRegistry& registry) {
    registry.Class<Asset, Object>("Vellum.Asset");

    registry.Class<TextAsset, Asset>("Vellum.TextAsset")
        .Property("text", &TextAsset::GetText)
        .Property("bytes", &TextAsset::GetBytes);

    // Its volume reaches the sources that play through it at once, such as a settings slider's.
    registry.Class<AudioMixerGroup, Asset>("Vellum.AudioMixerGroup").Field("volume", &AudioMixerGroup::volume);

    registry.StaticClass("Vellum.Resources")
        .Static("Load", [](std::string_view path) { return Resources::LoadOrWarn(path); })
        .Static("Load",
                [](std::string_view path, const ObjectClass& wanted) { return Resources::LoadOrWarn(path, wanted); })
        .Static("UnloadUnusedAssets", &Resources::UnloadUnusedAssets);
}

}  // namespace Lightfoot
