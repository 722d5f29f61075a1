#pragma once

#include "client/loading/bundles/bundle_hold.h"
#include "client/rgui/scene/wrappers/rgui_record_wrapper.h"
#include "engine/graphics/renderers/projector.h"
#include "engine/graphics/view/light.h"
#include "engine/graphics/view/volume.h"

namespace Lightfoot {

struct LightItem {
    /// Stored only for a light that casts shadows, and all zero for any other.
    struct ShadowSettings {
        float strength = 0.0f;
        uint8_t resolution = 0;
        float bias = 0.0f;
        float normalBias = 0.0f;
        float nearPlane = 0.0f;
    };

    LightType type = LightType::Point;
    Color color = Color::kWhite;
    LightShadows shadows = LightShadows::None;
    LightRenderMode renderMode = LightRenderMode::Auto;
    int32_t cullingMask = -1;
    ShadowSettings shadow{.strength = 1.0f, .bias = 0.05f, .normalBias = 0.4f, .nearPlane = 0.2f};
    float intensity = 1.0f;
};

struct ProjectorItem {
    int32_t ignoreLayers = 0;
    float orthographicSize = 10.0f;
    float nearClipPlane = 0.1f;
    float farClipPlane = 100.0f;
    float fieldOfView = 60.0f;
    float aspectRatio = 1.0f;
    int16_t materialId = 0;
    bool orthographic = false;
};

struct ReflectionProbeItem {
    int32_t importance = 1;
    float intensity = 1.0f;
    float blendDistance = 1.0f;
    Vector3 size{10.0f, 10.0f, 10.0f};
    Vector3 center;
};

struct VolumeItem {
    bool isGlobal = true;
    float weight = 1.0f;
    float priority = 0.0f;
    int32_t abNameStrId = -1;
    int32_t assetNameStrId = -1;
};

void Fields(RGUIArchive& archive, LightItem& item);
void Fields(RGUIArchive& archive, ProjectorItem& item);
void Fields(RGUIArchive& archive, ReflectionProbeItem& item);
void Fields(RGUIArchive& archive, VolumeItem& item);

/// Sets the node's light from its record.
class RGUILight final : public RGUIRecordWrapper<Light, LightItem> {
    void Apply(Light& light, const LightItem& item) override;
    void ApplyDefaults(Light& light) override;
};

/// Sets the node's projector from its record. A record without a material leaves the projector's.
class RGUIProjector final : public RGUIRecordWrapper<Projector, ProjectorItem> {
    void Apply(Projector& projector, const ProjectorItem& item) override;
    void ApplyDefaults(Projector& projector) override;
};

/// Sets the node's reflection probe from its record, which makes it a custom one.
class RGUIReflectionProbe final : public RGUIRecordWrapper<ReflectionProbe, ReflectionProbeItem> {
    void Apply(ReflectionProbe& probe, const ReflectionProbeItem& item) override;
    void ApplyDefaults(ReflectionProbe& probe) override;
};

/// Sets the node's volume from its record. The profile is taken only if its bundle is open, which then stays open
/// until another profile takes its place or the component is released; the volume lets go of the profile then too.
class RGUIVolume final : public RGUIRecordWrapper<Volume, VolumeItem> {
public:
    void Release() override;

private:
    void Apply(Volume& volume, const VolumeItem& item) override;
    void ApplyDefaults(Volume& volume) override;
    void Clean(Volume& volume) override;

    BundleHold profileBundle;
};

}  // namespace Lightfoot
