#include "engine/ui/fields/dropdown.h"

#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/widgets/graphic_raycaster.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "engine/ui/widgets/toggle.h"

namespace Vellum {
namespace {

Handle<GameObject> CopyBeside(GameObject& original) {
    return Object::Instantiate(Handle<GameObject>(&original), original.GetTransform()->GetParent());
}

void RaiseOnOwnCanvas(GameObject& object, int sortingOrder) {
    const Handle<Canvas> canvas = object.GetOrAddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortingOrder);
    object.GetOrAddComponent<GraphicRaycaster>();
}

}  // namespace

EventKinds Dropdown::GetHandledEvents() const {
    using enum EventTriggerType;
    return Selectable::GetHandledEvents().With({PointerClick, Submit, Cancel});
}

void Dropdown::Awake() {
    Selectable::Awake();
    if (listTemplate) {
        listTemplate->SetActive(false);
    }
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    CloseAtOnce();
    Selectable::OnDisable();
}

void Dropdown::ShowCaption(const std::string& text) {
    if (captionText) {
        captionText->SetText(text);
    }
}

void Dropdown::SetObjectActive(GameObject& object, bool isActive) {
    object.SetActive(isActive);
}

Handle<GameObject> Dropdown::FindItem(GameObject& root, bool includeInactive) const {
    const Handle<Toggle> toggle = root.GetComponentInChildren<Toggle>(includeInactive);
    return toggle ? toggle->GetGameObject() : nullptr;
}

Handle<GameObject> Dropdown::CreateDropdownList(GameObject& source) {
    const Handle<GameObject> copy = CopyBeside(source);
    RaiseOnOwnCanvas(*copy, kListSortingOrder);
    copy->GetOrAddComponent<CanvasGroup>();
    return copy;
}

void Dropdown::DestroyDropdownList(GameObject& doomed) {
    Destroy(&doomed);
}

Handle<GameObject> Dropdown::CreateItem(GameObject& itemTemplate, int index) {
    const Handle<GameObject> item = CopyBeside(itemTemplate);
    if (const Handle<Text> text = item->GetComponentInChildren<Text>(true)) {
        text->SetText(options.at(index));
    }
    const Handle<Toggle> toggle = item->GetComponent<Toggle>();
    toggle->SetIsOn(index == selectedValue);
    toggle->onValueChanged.Add([dropdown = Handle<Dropdown>(this), toggle, index](bool) {
        if (dropdown) {
            dropdown->OnSelectItem(*toggle, index);
        }
    });
    return item;
}

Handle<GameObject> Dropdown::CreateBlocker(Transform& parent, int sortingOrder) {
    const Handle<GameObject> object = GameObject::CreateWithRect("Block");
    object->GetTransform()->SetParent(&parent, false);
    RaiseOnOwnCanvas(*object, sortingOrder);
    object->AddComponent<Image>()->SetColor(Color::kClear);
    object->AddComponent<Button>()->onClick.Add([dropdown = Handle<Dropdown>(this)] {
        if (dropdown) {
            dropdown->Hide();
        }
    });
    return object;
}

void Dropdown::DestroyBlocker(GameObject& doomed) {
    Destroy(&doomed);
}

void Dropdown::Fields(FieldArchive& archive) {
    Selectable::Fields(archive);
    archive.Value("template", listTemplate);
    archive.Value("captionText", captionText);
    archive.Value("options", options);
    archive.Value("value", selectedValue);
    archive.Value("alphaFadeSpeed", alphaFadeSpeed);
}

}  // namespace Vellum
