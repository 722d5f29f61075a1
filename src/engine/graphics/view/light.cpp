/*
 * Enabled lights and reflection probes register themselves in two lists here, and the static
 * queries read those lists. OnEnable appends and OnDisable erases, which keeps the remaining
 * entries in order. Both lists hold non-owning references, so an object must leave its list before
 * it goes away.
 */
#include "engine/graphics/view/light.h"

#include "engine/graphics/resources/texture.h"
#include "engine/graphics/view/render_settings.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/transform.h"

namespace Vellum {
namespace {

std::vector<Handle<Light>> enabledLights;
std::vector<const ReflectionProbe*> enabledProbes;

}  // namespace

std::span<const Handle<Light>> Light::GetAllLights() {
    return enabledLights;
}

// The setting decides whether intensity passes through the colour conversion. With linear
// intensity it scales the converted colour, so 2 doubles the light; otherwise the product is
// converted, and 2 changes it by more or less than that. In gamma space both give the same result.
Color Light::GetFinalColor() const {
    const QualitySettings& quality = QualitySettings::Get();
    return quality.lightsUseLinearIntensity ? quality.ToActiveColorSpace(color) * intensity
                                            : quality.ToActiveColorSpace(color * intensity);
}

void Light::OnEnable() {
    enabledLights.push_back(this);
}

void Light::OnDisable() {
    std::erase(enabledLights, this);
}

void Light::Fields(FieldArchive& archive) {
    archive.Value("type", type);
    archive.Value("color", color);
    archive.Value("intensity", intensity);
    archive.Value("range", range);
    archive.Value("spotAngle", spotAngle);
    archive.Value("cullingMask", cullingMask);
    archive.Value("renderingLayerMask", renderingLayerMask);
    archive.Value("renderMode", renderMode);
    archive.Value("lightmapBakeType", lightmapBakeType);
    archive.Value("mixedLightingMode", mixedLightingMode);
    archive.Value("shadows", shadows);
    archive.Value("shadowStrength", shadowStrength);
    archive.Value("shadowResolution", shadowResolution);
    archive.Value("shadowBias", shadowBias);
    archive.Value("shadowNormalBias", shadowNormalBias);
    archive.Value("shadowNearPlane", shadowNearPlane);
}

const ReflectionProbe* ReflectionProbe::FindFor(const Bounds& bounds) {
    // Pairs compare importance first, then the negated squared diagonal. At equal importance a
    // 2x2x2 box (-12) beats a 10x10x10 one (-300).
    const auto rank = [](const ReflectionProbe& probe) {
        return std::pair(probe.importance, -probe.size.SqrMagnitude());
    };
    const ReflectionProbe* best = nullptr;
    for (const ReflectionProbe* probe : enabledProbes) {
        const bool hasTexture = probe->mode == ReflectionProbeMode::Custom && probe->customBakedTexture;
        // The strict comparison lets the probe enabled first win a full tie. The box test comes
        // last, so it runs only for probes that would win.
        if (hasTexture && (!best || rank(*probe) > rank(*best)) && probe->GetBounds().Intersects(bounds)) {
            best = probe;
        }
    }
    return best;
}

bool ReflectionProbe::IsAnyEnabled() {
    return !enabledProbes.empty();
}

Bounds ReflectionProbe::GetBounds() const {
    // The offset is added in world axes: the object's rotation and scale do not affect the box.
    return Bounds::FromCenterSize(GetTransform()->GetPosition() + center, size);
}

void ReflectionProbe::OnEnable() {
    enabledProbes.push_back(this);
}

void ReflectionProbe::OnDisable() {
    std::erase(enabledProbes, this);
}

void ReflectionProbe::Fields(FieldArchive& archive) {
    archive.Value("mode", mode);
    archive.Value("customBakedTexture", customBakedTexture);
    archive.Value("importance", importance);
    archive.Value("intensity", intensity);
    archive.Value("blendDistance", blendDistance);
    archive.Value("size", size);
    archive.Value("center", center);
}

}  // namespace Vellum
