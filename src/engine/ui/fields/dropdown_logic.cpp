#include "engine/ui/fields/dropdown_logic.h"

#include "base/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/guarded_call.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/controls/toggle_logic.h"

namespace Vellum {
namespace {

/// The nearest one that is sorted by itself.
Handle<Canvas> FindRootCanvas(const GameObject& object) {
    const std::vector<Handle<Canvas>> canvases = object.GetComponentsInParent<Canvas>();
    for (const Handle<Canvas>& canvas : canvases) {
        if (canvas->IsRootCanvas() || canvas->IsOverrideSorting()) {
            return canvas;
        }
    }
    return canvases.empty() ? nullptr : canvases.back();
}

Handle<RectTransform> GetParentRect(const GameObject& object) {
    const Handle<Transform> parent = object.GetTransform()->GetParent();
    return parent ? parent->GetGameObject()->GetRectTransform() : nullptr;
}

bool IsAbsentOrWithin(const Handle<GameObject>& part, const GameObject& item) {
    return !part || part->GetTransform()->IsChildOf(*item.GetTransform());
}

bool SticksOut(const RectTransform& rect, const RectTransform& frame, int axis) {
    const float low = frame.GetRect().Min()[axis];
    const float high = frame.GetRect().Max()[axis];
    return std::ranges::any_of(rect.GetWorldCorners(), [&](const Vector3& corner) {
        const float place = frame.InverseTransformPoint(corner)[axis];
        return (place < low && !Approximately(place, low)) || (place > high && !Approximately(place, high));
    });
}

Vector2 With(Vector2 vector, int axis, float value) {
    vector[axis] = value;
    return vector;
}

/// Mirrors the rectangle's place in its parent.
void FlipLayoutOnAxis(RectTransform& rect, int axis) {
    const Vector2 anchorMin = rect.GetAnchorMin();
    const Vector2 anchorMax = rect.GetAnchorMax();
    rect.SetPivot(With(rect.GetPivot(), axis, 1.0f - rect.GetPivot()[axis]));
    rect.SetAnchoredPosition(With(rect.GetAnchoredPosition(), axis, -rect.GetAnchoredPosition()[axis]));
    rect.SetAnchorMin(With(anchorMin, axis, 1.0f - anchorMax[axis]));
    rect.SetAnchorMax(With(anchorMax, axis, 1.0f - anchorMin[axis]));
}

void PlaceItem(RectTransform& item, float bottom, float height) {
    item.SetAnchorMin({item.GetAnchorMin().x, 0.0f});
    item.SetAnchorMax({item.GetAnchorMax().x, 0.0f});
    item.SetAnchoredPosition({item.GetAnchoredPosition().x, bottom + height * item.GetPivot().y});
    item.SetSizeDelta({item.GetSizeDelta().x, height});
}

}  // namespace

void DropdownLogic::SetValue(int value, bool sendCallback) {
    if (value == selectedValue || options.empty()) {
        return;
    }
    selectedValue = Clamp(value, 0, CountOf(options) - 1);
    RefreshShownValue();
    if (sendCallback) {
        // A listener may hand the dropdown another event, which must not free this one under the call.
        const std::shared_ptr<DropdownEvent> event = onValueChanged;
        GuardedInvoke(*event, GetValue());
    }
}

void DropdownLogic::SetOnValueChangedEvent(std::shared_ptr<DropdownEvent> event) {
    Require(event != nullptr, "a dropdown needs an event to raise");
    onValueChanged = std::move(event);
}

void DropdownLogic::AddOptions(const std::vector<std::string>& texts) {
    options.insert(options.end(), texts.begin(), texts.end());
    RefreshShownValue();
}

void DropdownLogic::ClearOptions() {
    options.clear();
    selectedValue = 0;
    RefreshShownValue();
}

void DropdownLogic::RefreshShownValue() {
    ShowCaption(options.empty() ? std::string() : options[Clamp(selectedValue, 0, CountOf(options) - 1)]);
}

void DropdownLogic::Show() {
    if (!CanOpen() || list) {
        return;
    }
    const Handle<Canvas> rootCanvas = FindRootCanvas(*GetHostBehaviour().GetGameObject());
    const TemplateParts parts = GetTemplateParts();
    if (!rootCanvas || !SetupTemplate(parts)) {
        return;
    }
    list = CreateDropdownList(*parts.root);
    isClosing = false;
    FillList(*rootCanvas->GetGameObject()->GetRectTransform());
    StartFade(AlphaFadeList(0.0f, 1.0f));
    SetObjectActive(*parts.root, false);
    OpenBlocker(*rootCanvas);
}

bool DropdownLogic::SetupTemplate(const TemplateParts& parts) {
    if (!parts.root) {
        Log::Error("The template of the dropdown {0} is not assigned. It must have a child with a toggle as the item",
                   GetHostBehaviour().GetGameObject()->GetName());
        return false;
    }
    SetObjectActive(*parts.root, true);
    const char* fault = validTemplate ? nullptr : FindTemplateFault(parts);
    validTemplate = !fault;
    if (fault) {
        Log::Error("The dropdown template {0} is not valid: {1}", parts.root->GetName(), std::string_view(fault));
        SetObjectActive(*parts.root, false);
    }
    return validTemplate;
}

const char* DropdownLogic::FindTemplateFault(const TemplateParts& parts) const {
    const Handle<GameObject> item = FindItem(*parts.root, false);
    if (!item || item == parts.root) {
        return "it must have a child with a toggle as the item";
    }
    if (!parts.root->GetRectTransform() || !item->GetRectTransform() || !GetParentRect(*item)) {
        return "it, the item and the item's parent must have rect transforms";
    }
    if (!IsAbsentOrWithin(parts.itemText, *item)) {
        return "the item text must be on the item or below it";
    }
    return IsAbsentOrWithin(parts.itemImage, *item) ? nullptr : "the item image must be on the item or below it";
}

void DropdownLogic::FillList(const RectTransform& rootCanvas) {
    GameObject& itemTemplate = *FindItem(*list, true);
    SetObjectActive(itemTemplate, true);
    RectTransform& content = *GetParentRect(itemTemplate);
    const RectTransform& model = *itemTemplate.GetRectTransform();

    // The margins that the template leaves below and above its one item are kept around them all.
    const float marginBelow = model.GetRect().YMin() - content.GetRect().YMin() + model.GetLocalPosition().y;
    const float marginAbove = content.GetRect().YMax() - model.GetRect().YMax() - model.GetLocalPosition().y;
    const float itemHeight = model.GetRect().height;
    const int count = CountOf(options);
    for (int index = 0; index < count; ++index) {
        const float bottom = marginBelow + itemHeight * static_cast<float>(count - 1 - index);
        PlaceItem(*CreateItem(itemTemplate, index)->GetRectTransform(), bottom, itemHeight);
    }
    SetObjectActive(itemTemplate, false);
    content.SetSizeDelta(
        {content.GetSizeDelta().x, marginBelow + itemHeight * static_cast<float>(count) + marginAbove});

    RectTransform& frame = *list->GetRectTransform();
    const float spareHeight = std::max(frame.GetRect().height - content.GetRect().height, 0.0f);
    frame.SetSizeDelta(frame.GetSizeDelta() - Vector2{0.0f, spareHeight});
    for (const int axis : {0, 1}) {
        if (SticksOut(frame, rootCanvas, axis)) {
            FlipLayoutOnAxis(frame, axis);
        }
    }
}

void DropdownLogic::OpenBlocker(Canvas& rootCanvas) {
    const Handle<Canvas> listCanvas = list->GetComponent<Canvas>();
    blocker = CreateBlocker(*rootCanvas.GetTransform(), listCanvas->GetSortingOrder() - 1);
    blocker->SetLayer(rootCanvas.GetGameObject()->GetLayer());
    blocker->GetComponent<Canvas>()->SetSortingLayerID(listCanvas->GetSortingLayerID());

    RectTransform& rect = *blocker->GetRectTransform();
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetAnchoredPosition({});
    rect.SetSizeDelta({});
}

void DropdownLogic::CloseBlocker() {
    if (const Handle<GameObject> doomed = std::exchange(blocker, nullptr)) {
        DestroyBlocker(*doomed);
    }
}

void DropdownLogic::OnSelectItem(ToggleLogic& toggle, int index) {
    // A click on the chosen item has just switched it off.
    toggle.SetIsOn(true, {.sendCallback = false});
    SetValue(index);
    Hide();
}

void DropdownLogic::Hide() {
    if (list && !std::exchange(isClosing, true)) {
        StartFade(FadeOutAndDestroy());
    }
    CloseBlocker();
}

void DropdownLogic::CloseAtOnce() {
    Behaviour::StopRoutine(fade);
    ImmediateDestroyDropdownList();
    CloseBlocker();
}

void DropdownLogic::StartFade(Routine routine) {
    Behaviour::StopRoutine(fade);
    fade = GetHostBehaviour().StartRoutine(std::move(routine));
}

Routine DropdownLogic::AlphaFadeList(float start, float end) {
    const Handle<CanvasGroup> group = list->GetComponent<CanvasGroup>();
    for (float elapsed = 0.0f; group && elapsed < alphaFadeSpeed; elapsed += Time::GetUnscaledDeltaTime()) {
        group->SetAlpha(Lerp(start, end, elapsed / alphaFadeSpeed));
        co_await Wait::NextFrame();
    }
    if (group) {
        group->SetAlpha(end);
    }
}

Routine DropdownLogic::FadeOutAndDestroy() {
    const float alpha = list->GetComponent<CanvasGroup>()->GetAlpha();
    co_await AlphaFadeList(alpha, 0.0f);
    ImmediateDestroyDropdownList();
}

void DropdownLogic::ImmediateDestroyDropdownList() {
    if (const Handle<GameObject> doomed = std::exchange(list, nullptr)) {
        DestroyDropdownList(*doomed);
    }
}

}  // namespace Vellum
