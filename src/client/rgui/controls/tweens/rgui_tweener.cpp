#include "client/rgui/controls/tweens/rgui_tweener.h"

#include "client/rgui/controls/tweens/rgui_tweens.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "engine/tween/widget_tweens.h"
#include "engine/ui/canvas/canvas_group.h"

namespace Lightfoot {
namespace {

Vector2 GetStart(const RGUITweenerItem& item, Vector2 place) {
    constexpr Vector2 kSides[] = {{-1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}};
    const int side = ToUnderlying(item.moveType);
    return IsIndexOf(side, kSides) ? place + kSides[side] * static_cast<float>(item.distance) : Vector2::kZero;
}

}  // namespace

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
        if (RGUINode* target = targetNodes[index].Get(); target && !target->IsDie() && target->rectTransform) {
            StartTween(itemList[index], *target);
        }
    }
}

void RGUITweener::OnLinkInNodeTree() {
    for (const RGUITweenerItem& item : itemList) {
        targetNodes.emplace_back(node->GetLinkEntityNode(item.targetRectID));
    }
}

void RGUITweener::OnEnableInNodeTree() {
    play = true;
    RGUIRunners::AddLateUpdate(this);
}

void RGUITweener::OnDisableInNodeTree() {
    RGUIRunners::RemoveLateUpdate(this);
}

void RGUITweener::OnLateUpdate() {
    if (std::exchange(play, false)) {
        Play();
    }
}

void RGUITweener::StartTween(const RGUITweenerItem& item, RGUINode& target) {
    RectTransform& rect = *target.rectTransform;
    const auto keep = [&](Tween tween) { tweenerList.push_back(RGUITweens::SetRGUIInfo(tween, rect)); };
    const Vector2 place = rect.GetAnchoredPosition();
    rect.SetAnchoredPosition(GetStart(item, place));
    if (item.isAlpha) {
        CanvasGroup& group = *target.entity->GetOrAddComonentAndCom(ComType::CanvasGroup).As<CanvasGroup>();
        group.SetAlpha(0.0f);
        keep(TweenGroupAlpha(group, 1.0f, item.moveTime).SetEase(item.alphaEase));
    }
    keep(TweenAnchoredPosition(rect, place, item.moveTime).SetEase(item.ease));
}

void RGUITweener::KillTweens(bool complete) {
    for (const Tween& tween : std::exchange(tweenerList, {})) {
        tween.Kill(complete);
    }
}

}  // namespace Lightfoot
