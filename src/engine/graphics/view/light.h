#pragma once

#include <span>

#include "base/enum_names.h"
#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/scene/behaviour.h"

namespace Vellum {

class Texture;

LIGHTFOOT_ENUM(LightType, uint8_t, Spot = 0, Directional = 1, Point = 2);
LIGHTFOOT_ENUM(LightShadows, uint8_t, None = 0, Hard = 1, Soft = 2);
LIGHTFOOT_ENUM(LightRenderMode, uint8_t, Auto = 0, ForcePixel = 1, ForceVertex = 2);
LIGHTFOOT_ENUM(LightmapBakeType, uint8_t, Mixed = 1, Baked = 2, Realtime = 4);
LIGHTFOOT_ENUM(MixedLightingMode, uint8_t, IndirectOnly = 0, Subtractive = 1, Shadowmask = 2);

/// A source of light, shining along its object's z. Culling reports it; the pipeline's shaders do the lighting.
class Light : public Behaviour {
    VELLUM_CLASS(Light, Behaviour)
public:
    /// The enabled lights, in the order in which they were enabled. Good until one is switched.
    static std::span<const Handle<Light>> GetAllLights();

    /// Colour times intensity, in the active colour space.
    Color GetFinalColor() const;

    LightType type = LightType::Point;
    Color color = Color::kWhite;
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    /// The layers that it lights, and that cast its shadows.
    int cullingMask = -1;
    uint32_t renderingLayerMask = 1;
    LightRenderMode renderMode = LightRenderMode::Auto;
    /// A baked light is in the lightmaps already, and culling leaves it out.
    LightmapBakeType lightmapBakeType = LightmapBakeType::Realtime;
    MixedLightingMode mixedLightingMode = MixedLightingMode::IndirectOnly;

    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;
    int shadowResolution = -1;
    float shadowBias = 0.05f;
    float shadowNormalBias = 0.4f;
    float shadowNearPlane = 0.2f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldArchive& archive) override;
};

LIGHTFOOT_ENUM(ReflectionProbeMode, uint8_t, Baked = 0, Realtime = 1, Custom = 2);

/// A cube map for the renderers inside a box. Nothing is baked or drawn here, so only a custom probe has an effect.
class ReflectionProbe : public Behaviour {
    VELLUM_CLASS(ReflectionProbe, Behaviour)
public:
    /// The most important probe with a texture whose box touches the bounds; among equals the smallest. May be null.
    static const ReflectionProbe* FindFor(const Bounds& bounds);
    /// Whether any probe is enabled, so that drawing can leave out the search for each object when none is.
    static bool IsAnyEnabled();

    Bounds GetBounds() const;

    ReflectionProbeMode mode = ReflectionProbeMode::Baked;
    Handle<Texture> customBakedTexture;
    int importance = 1;
    float intensity = 1.0f;
    float blendDistance = 1.0f;
    Vector3 size{10.0f, 10.0f, 10.0f};
    Vector3 center;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldArchive& archive) override;
};

}  // namespace Vellum
