#pragma once

#include <vector>

#include "client/assets/attach/asset_slot.h"
#include "engine/graphics/view/light.h"

namespace Lightfoot {

/// Loads the textures of reflection probes for a template of either toolkit, and sets them all in the same frame.
/// They are held until the host is destroyed. Main thread only.
class ReflectionProbeAttachBase {
public:
    struct ReflectionProbeItem {
        Handle<ReflectionProbe> reflectionProbe;
        int guidStrId = 0;
    };

    /// A load as the inspector lists it.
    struct LoadItem {
        std::string abName;
        std::string assetName;
        Handle<ReflectionProbe> reflectionProbe;
        AssetSlot::LoadState loadState = AssetSlot::LoadState::None;
        Handle<Texture> texture;
    };

    /// Empty until the first enable.
    void GetInspectorInfo(std::vector<LoadItem>& probeList) const;

    std::vector<ReflectionProbeItem> probes;

protected:
    ~ReflectionProbeAttachBase() = default;

    // As the host is enabled, in each frame, and as it is destroyed.
    void TryInitialize();
    void UpdateProbes();
    void ReleaseProbes();

private:
    struct ProbeLoad {
        Handle<ReflectionProbe> reflectionProbe;
        AssetSlot slot;
    };

    std::vector<ProbeLoad> loadProbeList;
    bool isInitialized = false;
    bool isApplied = false;
};

/// Stands in an engine template in place of the textures of its reflection probes.
class ReflectionProbeAttach : public Behaviour, public ReflectionProbeAttachBase {
    VELLUM_CLASS(ReflectionProbeAttach, Behaviour)
protected:
    void Fields(FieldArchive& archive) override;
    void OnEnable() override { TryInitialize(); }
    void OnDestroy() override { ReleaseProbes(); }

private:
    void Update() override { UpdateProbes(); }
};

}  // namespace Lightfoot
