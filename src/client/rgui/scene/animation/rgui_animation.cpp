/*
 * Fills clip players from data file records and ties the attach component to the players and
 * renderers it drives. RGUIAnimation takes its clip in Apply, empties the player in Clean and
 * gives the clip back in Release. RGUIAnimationAttach must be read before it is linked and linked
 * before it is enabled, as each step uses what the one before left.
 */
#include "client/rgui/scene/animation/rgui_animation.h"

#include "client/assets/requests/asset_load_pools.h"
#include "client/rgui/core/components/rgui_runners.h"

namespace Lightfoot {

static void Fields(RGUIArchive& archive, AnimationAttachBase::AnimationClipItem& clip) {
    archive.Guid("clip", clip.guidStrId);
    archive.Value("name", clip.nameStrId);
}

static void Fields(RGUIArchive& archive, AnimationAttachItem::Entry& entry) {
    archive.Link("animation", entry.animationLinkId, kAsUInt16);
    archive.Value("defaultName", entry.defaultNameId);
    archive.Array("clips", entry.clips, kAsByte);
    archive.Links("renderers", entry.rendererLinkIds, kAsByte, kAsUInt16);
}

void Fields(RGUIArchive& archive, AnimationItem& item) {
    archive.String("clipBundle", item.clipAbNameStrId);
    archive.String("clipAsset", item.clipAssetNameStrId);
    archive.Value("playAutomatically", item.playAutomatically);
    archive.Value("cullingType", item.cullingType);
}

void Fields(RGUIArchive& archive, AnimationAttachItem& item) {
    archive.Array("animations", item.animations, kAsByte);
}

void RGUIAnimation::Release() {
    RGUIRecordWrapper::Release();
    if (animationClip) {
        AssetLoadPools::ReleaseInObj(animationClip);
    }
}

void RGUIAnimation::Apply(Animation& animation, const AnimationItem& item) {
    // The object is active already, and a player starts by itself only as it is enabled, which follows this.
    animation.SetEnabled(false);
    const std::string abName = GetString(item.clipAbNameStrId);
    const std::string assetName = GetString(item.clipAssetNameStrId);
    // Without both names the player gets no clip, but the record's other settings still apply.
    if (!abName.empty() && !assetName.empty()) {
        animationClip = AssetLoadPools::TryGetAsset(abName, assetName, ClassOf<AnimationClip>()).As<AnimationClip>();
    }
    if (animationClip) {
        // Adding the clip under its own name makes it a state that can be played by name; SetClip
        // then makes it the default.
        animation.AddClip(animationClip, animationClip->GetName());
    }
    animation.SetClip(animationClip);
    animation.playAutomatically = item.playAutomatically;
    animation.cullingType = item.cullingType;
}

void RGUIAnimation::Clean(Animation& animation) {
    animation.Stop();
    animation.SetClip({});
    // Also those that an attach component added, which has given them back.
    while (!animation.GetStates().empty()) {
        animation.RemoveClip(Handle(animation.GetStates().front().clip));
    }
}

void RGUIAnimationAttach::ReadInPool(int index) {
    // A view of the record, not a copy, so the entries must stay in place until OnLinkInNodeTree
    // has read them.
    animationDatas = GetItem<AnimationAttachItem>(index).animations;
}

void RGUIAnimationAttach::OnLinkInNodeTree() {
    for (const AnimationAttachItem::Entry& entry : animationDatas) {
        auto& item = animations.emplace_back();
        // An entry whose player is not found is still added, with no animation, so the order
        // matches the record's.
        if (const auto* player = node->GetLinkCom<RGUIAnimation>(entry.animationLinkId, ComType::Animation)) {
            item.animation = player->GetWrapped();
        }
        item.defaultNameId = entry.defaultNameId;
        item.clips = entry.clips;
        for (const RGUINode* linked : node->GetLinkEntityNodes(entry.rendererLinkIds)) {
            // A missing renderer leaves a null in its place, which keeps the positions of those
            // after it.
            item.renderers.push_back(linked ? linked->GetRenderer() : nullptr);
        }
    }
}

void RGUIAnimationAttach::OnEnableInNodeTree() {
    EnableAnimations(*GetGameObject());
    RGUIRunners::AddUpdate(this);
}

void RGUIAnimationAttach::OnDisableInNodeTree() {
    // Only the updates end here. The clips are held until OnDestroyInNodeTree.
    RGUIRunners::RemoveUpdate(this);
}

}  // namespace Lightfoot
