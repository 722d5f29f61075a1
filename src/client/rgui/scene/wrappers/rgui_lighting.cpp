/*
 * Reads the settings of lights, projectors, reflection probes and volumes, and copies them to the
 * pooled engine objects. The record wrapper calls Apply for a node with a record and ApplyDefaults
 * for one without. The overrides of ApplyDefaults first run Apply with a default item and then
 * correct what such an item cannot express or what Apply leaves alone. The volume also holds the
 * bundle of its profile, which ties its clean-up to an order.
 */
#include "client/rgui/scene/wrappers/rgui_lighting.h"

#include "client/assets/materials/material_datas.h"
#include "client/loading/bundles/rgui_asset_bundle.h"

namespace Lightfoot {
namespace {

constexpr int kResolutionOfQualitySettings = -1;

}  // namespace

void Fields(RGUIArchive& archive, LightItem& item) {
    archive.Value("type", item.type);
    archive.Indexed("color", item.color);
    archive.Value("shadows", item.shadows);
    archive.Value("renderMode", item.renderMode);
    archive.LayerMask("cullingMask", item.cullingMask);
    // The shadow mode read above decides whether the shadow fields are in the record, so it must
    // be read before them. With None, the intensity follows the culling mask directly, and the
    // settings are zeroed because a new LightItem starts with others, such as a strength of 1.
    if (item.shadows == LightShadows::None) {
        item.shadow = {};
    } else {
        archive.Value("shadowStrength", item.shadow.strength);
        archive.Value("shadowResolution", item.shadow.resolution);
        archive.Value("shadowBias", item.shadow.bias);
        archive.Value("shadowNormalBias", item.shadow.normalBias);
        archive.Value("shadowNearPlane", item.shadow.nearPlane);
    }
    archive.Value("intensity", item.intensity);
}

void Fields(RGUIArchive& archive, ProjectorItem& item) {
    archive.LayerMask("ignoreLayers", item.ignoreLayers);
    archive.Value("orthographicSize", item.orthographicSize);
    archive.Value("nearClipPlane", item.nearClipPlane);
    archive.Value("farClipPlane", item.farClipPlane);
    archive.Value("fieldOfView", item.fieldOfView);
    archive.Value("aspectRatio", item.aspectRatio);
    archive.MaterialId("material", item.materialId);
    archive.Value("orthographic", item.orthographic);
}

void Fields(RGUIArchive& archive, ReflectionProbeItem& item) {
    archive.Value("importance", item.importance);
    archive.Value("intensity", item.intensity);
    archive.Value("blendDistance", item.blendDistance);
    archive.Indexed("size", item.size);
    archive.Indexed("center", item.center);
}

void Fields(RGUIArchive& archive, VolumeItem& item) {
    archive.Value("isGlobal", item.isGlobal);
    archive.Value("weight", item.weight);
    archive.Value("priority", item.priority);
    archive.String("profileBundle", item.abNameStrId);
    archive.String("profileAsset", item.assetNameStrId);
}

void RGUILight::Apply(Light& light, const LightItem& item) {
    light.type = item.type;
    light.color = item.color;
    light.shadows = item.shadows;
    light.renderMode = item.renderMode;
    light.cullingMask = item.cullingMask;
    light.shadowStrength = item.shadow.strength;
    light.shadowResolution = item.shadow.resolution;
    light.shadowBias = item.shadow.bias;
    light.shadowNormalBias = item.shadow.normalBias;
    light.shadowNearPlane = item.shadow.nearPlane;
    light.intensity = item.intensity;
}

void RGUILight::ApplyDefaults(Light& light) {
    Apply(light, {});
    // The item's resolution is an unsigned byte and cannot hold -1, so the value is set on the
    // light itself, after Apply has written 0.
    light.shadowResolution = kResolutionOfQualitySettings;
}

void RGUIProjector::Apply(Projector& projector, const ProjectorItem& item) {
    projector.orthographic = item.orthographic;
    projector.orthographicSize = item.orthographicSize;
    projector.nearClipPlane = item.nearClipPlane;
    projector.farClipPlane = item.farClipPlane;
    projector.fieldOfView = item.fieldOfView;
    projector.aspectRatio = item.aspectRatio;
    projector.ignoreLayers = item.ignoreLayers;
    if (item.materialId > 0) {
        projector.material = MaterialDatas::GetSharedMaterial(item.materialId);
    }
}

void RGUIProjector::ApplyDefaults(Projector& projector) {
    Apply(projector, {});
    // A default item has material id 0, for which Apply keeps the present material, so the
    // previous user's is removed here.
    projector.material = {};
}

void RGUIReflectionProbe::Apply(ReflectionProbe& probe, const ReflectionProbeItem& item) {
    probe.mode = ReflectionProbeMode::Custom;
    probe.importance = item.importance;
    probe.intensity = item.intensity;
    probe.blendDistance = item.blendDistance;
    probe.size = item.size;
    probe.center = item.center;
}

void RGUIReflectionProbe::ApplyDefaults(ReflectionProbe& probe) {
    Apply(probe, {});
    // Must come after Apply, which makes every probe a custom one.
    probe.mode = ReflectionProbeMode::Baked;
}

void RGUIVolume::Apply(Volume& volume, const VolumeItem& item) {
    volume.isGlobal = item.isGlobal;
    volume.weight = item.weight;
    volume.priority = item.priority;
    // If Take gives no bundle, the volume keeps the profile it has. That is why ApplyDefaults and
    // Clean empty the profile themselves.
    if (const BundlePtr bundle = profileBundle.Take(GetString(item.abNameStrId))) {
        volume.SetProfile(bundle->LoadAsset<VolumeProfile>(GetString(item.assetNameStrId)));
    }
}

void RGUIVolume::ApplyDefaults(Volume& volume) {
    Apply(volume, {});
    volume.SetProfile({});
    // The hold goes last, once the volume has let go of the profile that came from the bundle.
    profileBundle.Reset();
}

void RGUIVolume::Release() {
    // The base calls Clean, which takes the profile off the volume, and only then is the bundle
    // let go below. The other way round, the volume would for a moment use a profile whose bundle
    // is no longer held.
    RGUIRecordWrapper::Release();
    profileBundle.Reset();
}

void RGUIVolume::Clean(Volume& volume) {
    // The pooled volume would otherwise keep the profile loaded after its bundle goes, and lay it under the next
    // user's record whenever that one's bundle is not open.
    volume.SetProfile({});
}

}  // namespace Lightfoot
