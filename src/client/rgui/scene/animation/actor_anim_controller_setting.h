#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "client/loading/load_types.h"
#include "engine/animation/animator/animator_controller.h"
#include "engine/assets/settings_asset.h"

namespace Lightfoot {

/// The clips that one kind of actor loads on demand, for either toolkit. Its controller holds short source clips; the
/// full clip of each is loaded when it is first played, swapped in for all the actors, and held until the last of them
/// lets go. Main thread only.
class ActorAnimControllerSettingBase {
public:
    /// A slot of the table.
    struct OverrideClipItem {
        Handle<AnimationClip> clip;
        std::string overrideBundleName;
        std::string overrideAssetName;
        float length = 0.0f;  ///< Of the full clip, in seconds.
    };

    bool IsAllOVerrided() const { return loadedOverrideSlotList.size() >= overrideClipItems.size(); }
    bool IsHaveDefaultClip() const { return overrideClipItems.empty() || defaultClip; }
    bool IsActiveClipsAllLoaded() const { return loadingSlotList.empty(); }

    /// Whether it is a source clip whose full clip is in place.
    bool IsActiveClip(const Handle<AnimationClip>& clip) const;

    /// The first source clip of that name.
    Handle<AnimationClip> GetActiveClipInName(std::string_view clipName) const;

    /// For a source clip, that of its full clip.
    float GetAnimationClipLength(const Handle<AnimationClip>& clip);

    /// A higher one also moves the loads that are under way.
    void SetLoadPriority(LoadPriority priority);

    void IncRef();
    void DecRef();

    /// For each clip that an actor plays or is about to. Until a full clip has come, the default clip stands in for
    /// it: the last one to have come, or else the first clip outside the table that was played.
    void TryActiveClip(const Handle<AnimationClip>& clip);

    /// Swaps in the clips that have come. Every actor may call it; it works once in a frame.
    void TryUpdateCheckClipLoad();

    Handle<AnimatorOverrideController> sourceController;

    /// Not to be changed once the setting is in use.
    std::vector<OverrideClipItem> overrideClipItems;

protected:
    ~ActorAnimControllerSettingBase() = default;

    /// What reports call it.
    virtual std::string GetLabel() const = 0;

private:
    enum class OverrideClipState { None, Loading, Override };

    void TryInitialize();
    void ReleaseAllClips();
    bool TryGetOrLoadClip(size_t slot);
    void SetOverride(size_t slot, const Handle<AnimationClip>& clip);

    std::vector<size_t> loadedOverrideSlotList;
    std::vector<size_t> loadingSlotList;
    std::vector<OverrideClipState> overrideClipStates;
    std::unordered_map<Handle<AnimationClip>, size_t> clipIndexDic;
    Handle<AnimationClip> defaultClip;
    LoadPriority loadPriority = LoadPriority::ActorAnimationClip;
    int refCount = 0;
    int lastCheckFrameCount = -1;
    bool isInitialized = false;
};

/// The setting as an asset, which engine templates refer to.
class ActorAnimControllerSetting final : public SettingsAsset, public ActorAnimControllerSettingBase {
    VELLUM_CLASS(ActorAnimControllerSetting, SettingsAsset)
private:
    void Fields(FieldArchive& archive) override;
    std::string GetLabel() const override { return std::string(GetName()); }
};

}  // namespace Lightfoot
