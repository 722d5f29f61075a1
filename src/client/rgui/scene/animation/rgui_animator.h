#pragma once

#include "client/rgui/scene/wrappers/rgui_record_wrapper.h"
#include "engine/animation/animator/animator.h"

namespace Lightfoot {

/// Tells apart the ids that different data files give out.
constexpr int64_t MakeRGUIGlobalKey(int rguiDataId, int id) {
    constexpr int64_t kIdsInFile = 100000;
    return id + rguiDataId * kIdsInFile;
}

struct AnimatorItem {
    static constexpr uint16_t kNoOverride = UINT16_MAX;

    int32_t controllerAbNameStrId = -1;
    int32_t controllerAssetNameStrId = -1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
    uint16_t controllerID = kNoOverride;
};

void Fields(RGUIArchive& archive, AnimatorItem& item);

/// Sets the node's animator from its record, and at awake gives it its controller, at once when its bundle is open and
/// else when the bundle has come. Records of one data file with the same controller id share an override controller
/// over it, whose bundle must be open, so a clip that is loaded into that serves them all.
class RGUIAnimator final : public RGUIRecordWrapper<Animator, AnimatorItem> {
public:
    /// Each call adds a holder. The controller is destroyed when the last lets go.
    static Handle<AnimatorOverrideController> GetAnimatorOverrideController(int rguiDataId, int controllerID,
                                                                            std::string_view baseAbName,
                                                                            std::string_view baseAssetName);
    static void ReleaseAnimatorOverrideController(int rguiDataId, int controllerID);

    /// Gives nothing back, since the asset services stop too.
    static void OnGameStop();

    Handle<Animator> GetAnimator() const { return GetWrapped(); }

    void OnAwakeInNodeTree() override;
    void OnDestroyInNodeTree() override;

private:
    void Apply(Animator& animator, const AnimatorItem& item) override;
    void Clean(Animator& animator) override;

    std::string abName;
    std::string assetName;
    int controllerID = AnimatorItem::kNoOverride;

    // What it holds: at most one of the two.
    int controllerRequestId = 0;
    bool holdsOverride = false;
};

/// Has an animator go on with the parameters and states that it had when its node was disabled.
class RGUIPreserveAnimatorOnDisable final : public RGUICom {
public:
    void GetInspectorInfo(Handle<Animator>& animator) const { animator = this->animator; }

    void OnAwakeInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;

private:
    /// The value as each type reads it. The animator ignores those that are of another type than its parameter.
    struct AnimParam {
        int nameHash = 0;
        float floatValue = 0.0f;
        int intValue = 0;
        bool boolValue = false;
    };

    Handle<Animator> animator;
    std::vector<AnimParam> parameters;
    std::vector<int> layerState;
};

}  // namespace Lightfoot
