/*
 * Loads the textures of reflection probes and hands them over together once all polls succeed.
 * TryInitialize turns the ids into slots, UpdateProbes polls them in each frame until it has
 * applied them once, and ReleaseProbes lets go of them at the end.
 */
#include "client/assets/attach/reflection_probe_attach.h"

#include "client/assets/typed/texture_pools.h"
#include "client/shell/system_infos.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot {

static void Fields(FieldArchive& archive, ReflectionProbeAttachBase::ReflectionProbeItem& item) {
    archive.Value("reflectionProbe", item.reflectionProbe);
    archive.Value("guidStrId", item.guidStrId);
}

void ReflectionProbeAttachBase::GetInspectorInfo(std::vector<LoadItem>& probeList) const {
    probeList.clear();
    for (const auto& [probe, slot] : loadProbeList) {
        probeList.push_back(
            {slot.GetBundleName(), slot.GetAssetName(), probe, slot.GetLoadState(), slot.GetAsset().As<Texture>()});
    }
}

void ReflectionProbeAttachBase::TryInitialize() {
    // The bundle check stands first, so a call without bundles leaves the flag unset and a later
    // enable can still set up the list.
    if (!SystemInfos::GetIsAssetBundle() || std::exchange(isInitialized, true)) {
        return;
    }
    for (const ReflectionProbeItem& item : probes) {
        // An id that does not resolve is left out, so its probe keeps the texture it has and does
        // not hold up the others.
        if (AssetSlot slot(TexturePools::pools); slot.Resolve(item.guidStrId)) {
            loadProbeList.push_back({item.reflectionProbe, std::move(slot)});
        }
    }
}

void ReflectionProbeAttachBase::UpdateProbes() {
    if (isApplied || !PollAll(loadProbeList, LoadPriority::Sync)) {
        return;
    }
    // From here on nothing is polled or set again, so a texture given to a probe later stays.
    isApplied = true;
    for (const auto& [probe, slot] : loadProbeList) {
        // The probe may have been destroyed while its texture was loading.
        if (probe) {
            probe->customBakedTexture = slot.GetAsset().As<Texture>();
        }
    }
}

void ReflectionProbeAttachBase::ReleaseProbes() {
    for (ProbeLoad& item : loadProbeList) {
        item.slot.ReleaseIfLoaded();
    }
}

void ReflectionProbeAttach::Fields(FieldArchive& archive) {
    archive.Value("probes", probes);
}

}  // namespace Lightfoot
