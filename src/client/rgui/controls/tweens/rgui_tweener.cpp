/*
 * Reads entrance settings from a record and turns them into slides and optional fades of other
 * nodes. Linking resolves each item's target, enabling arms a flag, and the next late update
 * clears the flag and starts the tweens. The started tweens stay in one list until the next play
 * completes them or destruction drops them.
 */
#include "client/rgui/controls/tweens/rgui_tweener.h"

#include "client/rgui/controls/tweens/rgui_tweens.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "engine/tween/widget_tweens.h"
#include "engine/ui/canvas/canvas_group.h"

namespace Lightfoot {
void Fields(RGUIArchive& archive, RGUITweenerItem& item) {
    archive.Link("target", item.targetRectID, kAsInt32);
    archive.Value("moveType", item.moveType);
    archive.Value("distance", item.distance);
    archive.Value("ease", item.ease);
    archive.Value("isAlpha", item.isAlpha);
    archive.Value("alphaEase", item.alphaEase);
    archive.Value("moveTime", item.moveTime);
}

void Fields(RGUIArchive& archive, RGUITweenerData& data) {
    archive.Array("items", data.items, kAsByte);
}

void RGUITweener::Play() {
    // The targets' places are read next, so an earlier play has to bring them home first.
    KillTweens(true);
    for (size_t index = 0; index < targetNodes.size(); ++index) {
        // A target that is gone, dying or without a rect transform is skipped, and the remaining
        // items still start.
        if (RGUINode* target = targetNodes[index].Get(); target && !target->IsDie() && target->rectTransform) {
            StartTween(itemList[index], *target);
        }
    }
}

void RGUITweener::OnLinkInNodeTree() {
    for (const RGUITweenerItem& item : itemList) {
        // An entry is appended whatever the lookup gives, because Play pairs targetNodes[i] with
        // itemList[i].
        targetNodes.emplace_back(node->GetLinkEntityNode(item.targetRectID));
    }
}

void RGUITweener::OnEnableInNodeTree() {
    play = true;
    RGUIRunners::AddLateUpdate(this);
}

void RGUITweener::OnDisableInNodeTree() {
    // Tweens that have already started are left in tweenerList.
    RGUIRunners::RemoveLateUpdate(this);
}

void RGUITweener::OnLateUpdate() {
    // The flag is cleared before the call, so one enabling plays once however many late updates
    // follow.
    if (std::exchange(play, false)) {
        Play();
    }
}

void RGUITweener::StartTween(const RGUITweenerItem& item, RGUINode& target) {
    RectTransform& rect = *target.rectTransform;
    CanvasGroup* group =
        item.isAlpha ? target.entity->GetOrAddComonentAndCom(ComType::CanvasGroup).As<CanvasGroup>().Get() : nullptr;
    // Without isAlpha the group is null, and only the slide is tied and kept.
    const EntranceTweens tweens = TweenEntrance(
        rect, group,
        {ToUnderlying(item.moveType), static_cast<float>(item.distance), item.ease, item.alphaEase, item.moveTime});
    if (group) {
        tweenerList.push_back(RGUITweens::SetRGUIInfo(tweens.fade, rect));
    }
    tweenerList.push_back(RGUITweens::SetRGUIInfo(tweens.slide, rect));
}

void RGUITweener::KillTweens(bool complete) {
    // The list is emptied before the first kill, so code that a completing tween runs finds no
    // stale entries in it.
    for (const Tween& tween : std::exchange(tweenerList, {})) {
        tween.Kill(complete);
    }
}

}  // namespace Lightfoot
