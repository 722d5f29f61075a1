#pragma once

#include "client/assets/attach/animation_attach.h"
#include "client/rgui/scene/wrappers/rgui_record_wrapper.h"

namespace Lightfoot {

struct AnimationItem {
    int32_t clipAbNameStrId = -1;
    int32_t clipAssetNameStrId = -1;
    bool playAutomatically = true;
    AnimationCullingType cullingType = AnimationCullingType::AlwaysAnimate;
};

/// Its names are ids of the content's strings, not of the data file's.
struct AnimationAttachItem {
    struct Entry {
        uint16_t animationLinkId = UINT16_MAX;
        int32_t defaultNameId = 0;
        std::vector<AnimationAttachBase::AnimationClipItem> clips;
        std::vector<uint16_t> rendererLinkIds;
    };

    std::vector<Entry> animations;
};

void Fields(RGUIArchive& archive, AnimationItem& item);
void Fields(RGUIArchive& archive, AnimationAttachItem& item);

/// Sets the node's clip player from its record, with one clip whose bundle must be open.
class RGUIAnimation final : public RGUIRecordWrapper<Animation, AnimationItem> {
public:
    void Release() override;

private:
    void Apply(Animation& animation, const AnimationItem& item) override;
    void Clean(Animation& animation) override;

    Handle<AnimationClip> animationClip;
};

/// Stands in an RGUI template in place of the clips of its clip players.
class RGUIAnimationAttach final : public RGUICom, public AnimationAttachBase {
public:
    /// The component's own entries.
    void GetInspectorInfo(const std::vector<AnimationItem>*& animations) const { animations = &this->animations; }

    void ReadInPool(int index) override;
    void OnLinkInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnDestroyInNodeTree() override { ReleaseClips(); }
    void OnUpdate() override { UpdateClips(); }

private:
    std::span<const AnimationAttachItem::Entry> animationDatas;
};

}  // namespace Lightfoot
