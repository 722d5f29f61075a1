#pragma once

#include "engine/ui/fields/dropdown_logic.h"
#include "engine/ui/widgets/selectable.h"

namespace Vellum {

class Text;

/// A control that shows one of its options, and opens a list of them all when it is clicked.
class Dropdown : public Selectable, public DropdownLogic {
    VELLUM_CLASS(Dropdown, Selectable)
public:
    using DropdownLogic::Show;

    EventKinds GetHandledEvents() const override;
    void OnPointerClick(PointerEventData&) override { Show(); }
    void OnSubmit(BaseEventData&) override { Show(); }
    void OnCancel(BaseEventData&) override { Hide(); }

    /// The first text of each item shows its option.
    Handle<GameObject> listTemplate;
    Handle<Text> captionText;

protected:
    void Awake() override;
    void OnDisable() override;
    void Fields(FieldArchive& archive) override;

    Handle<GameObject> CreateDropdownList(GameObject& source) override;
    void DestroyDropdownList(GameObject& doomed) override;

private:
    Behaviour& GetHostBehaviour() override { return *this; }
    bool CanOpen() const override { return IsActiveAndEnabled() && IsInteractable(); }
    TemplateParts GetTemplateParts() const override { return {.root = listTemplate}; }
    void ShowCaption(const std::string& text) override;
    void SetObjectActive(GameObject& object, bool isActive) override;
    Handle<GameObject> FindItem(GameObject& root, bool includeInactive) const override;
    Handle<GameObject> CreateItem(GameObject& itemTemplate, int index) override;
    Handle<GameObject> CreateBlocker(Transform& parent, int sortingOrder) override;
    void DestroyBlocker(GameObject& doomed) override;
};

}  // namespace Vellum
