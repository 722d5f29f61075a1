/*
 * Connects the engine's scroll logic to the node tree. ReadInPool takes the settings and remembers
 * the record, whose link ids OnLinkInNodeTree later turns into content, viewport and scrollbars.
 * While enabled, the view listens to its scrollbars and advances the logic once per late update.
 * The logic reaches back through the private overrides to find and switch scrollbars and to
 * rebuild the content's layout.
 */
#include "client/rgui/controls/scrolling/rgui_scroll_rect.h"

#include "base/log.h"
#include "client/rgui/controls/selectables/rgui_scrollbar.h"
#include "client/rgui/controls/tweens/rgui_tweens.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "engine/scene/time.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, RGUIScrollRectItem& item) {
    ScrollSettings& settings = item.settings;
    archive.Link("content", item.contentLinkId);
    archive.Value("horizontal", settings.horizontal);
    archive.Value("vertical", settings.vertical);
    archive.Value("movementType", settings.movementType);
    archive.Value("elasticity", settings.elasticity);
    archive.Value("inertia", settings.inertia);
    archive.Value("decelerationRate", settings.decelerationRate);
    archive.Value("scrollSensitivity", settings.scrollSensitivity);
    archive.Link("viewport", item.viewPortLinkId);
    archive.Link("horizontalScrollbar", item.horizontalScrollbarLinkId);
    archive.Link("verticalScrollbar", item.verticalScrollbarLinkId);
    archive.Value("horizontalScrollbarVisibility", settings.horizontalScrollbarVisibility);
    archive.Value("verticalScrollbarVisibility", settings.verticalScrollbarVisibility);
}

RGUIScrollRect* RGUIScrollRect::FindBeside(const RGUICom& com) {
    auto* scrollRect = ComAs<RGUIScrollRect>(com.GetCom(ComType::ScrollRect));
    if (!scrollRect || !com.node->rectTransform) {
        Log::Error("[RGUI{0}] \"{1}\" has no scroll rect", com.comType, com.node->GetName());
        return nullptr;
    }
    return scrollRect;
}

RGUINode* RGUIScrollRect::GetContentNode() const {
    return contentNode.Get();
}

// Axis 0 is horizontal and 1 vertical. DoPosition(1, 1.0f, 0.0f, 0.5f, {}) takes the vertical
// position from 1 to 0 over a duration of 0.5.
Tween RGUIScrollRect::DoPosition(int axis, float from, float to, float duration, std::function<void()> complete) {
    const auto move = [axis](RGUIScrollRect& scrollRect, float value) {
        scrollRect.SetNormalizedPosition(value, axis);
    };
    return RGUITweens::FromTo(*this, move, from, to, duration, std::move(complete));
}

void RGUIScrollRect::ReadInPool(int index) {
    // Points into the pooled data, which has to outlive its use in OnLinkInNodeTree.
    record = &GetItem<RGUIScrollRectItem>(index);
    // Assigns the settings base alone, so the rest of the logic's state is untouched.
    ScrollSettings::operator=(record->settings);
}

void RGUIScrollRect::OnLinkInNodeTree() {
    if (!record) {
        return;
    }
    contentNode = node->GetLinkEntityNode(record->contentLinkId);
    content = node->GetLinkRect(record->contentLinkId);
    viewport = node->GetLinkRect(record->viewPortLinkId);
    // The order matters: the index is the axis, horizontal first.
    scrollbars = {node->GetLinkCom<RGUIScrollbar>(record->horizontalScrollbarLinkId, ComType::Scrollbar),
                  node->GetLinkCom<RGUIScrollbar>(record->verticalScrollbarLinkId, ComType::Scrollbar)};
}

void RGUIScrollRect::OnEnableInNodeTree() {
    RGUIRunners::AddLateUpdate(this);
    for (const int axis : {0, 1}) {
        if (scrollbars[axis]) {
            scrollbars[axis]->onValueChanged.Add(GetScrollbarListener(axis));
        }
    }
    RGUINodeTree::OnLayoutChange(node);
}

void RGUIScrollRect::OnDisableInNodeTree() {
    RGUIRunners::RemoveLateUpdate(this);
    for (const int axis : {0, 1}) {
        if (scrollbars[axis]) {
            // Must be given the same listener as on enabling, or the scrollbar would keep calling
            // a disabled view.
            scrollbars[axis]->onValueChanged.Remove(GetScrollbarListener(axis));
        }
    }
    // Keeps a glide from carrying on when the view is enabled again.
    StopMoving();
}

void RGUIScrollRect::OnLateUpdate() {
    // Unscaled time lets the content glide and spring back even while the game's time scale is
    // zero.
    Advance(Time::GetUnscaledDeltaTime());
}

void RGUIScrollRect::OnBeginDrag(PointerEventData& pointer) {
    if (IsActiveAndEnabled()) {
        BeginDrag(pointer);
    }
}

Handle<RectTransform> RGUIScrollRect::GetOwnRect() const {
    return node ? node->rectTransform : nullptr;
}

ScrollRectLogic::Bar RGUIScrollRect::FindScrollbar(int axis) const {
    RGUIScrollbar* bar = scrollbars[axis].Get();
    // A dying scrollbar counts as none, so the logic gets an empty Bar for it.
    return bar && !bar->node->IsDie() ? Bar{bar, bar->node->rectTransform} : Bar();
}

void RGUIScrollRect::SetScrollbarActive(int axis, bool isActive) {
    // Does not check the reference, so call it only for an axis where FindScrollbar gave a
    // scrollbar.
    scrollbars[axis]->node->SetGoActive(isActive);
}

void RGUIScrollRect::RebuildContentLayout() {
    if (content) {
        RGUINodeTree::ForceRebuildLayoutImmediate(content->GetGameObject());
    }
}

}  // namespace Lightfoot
