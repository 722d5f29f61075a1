#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/scene/behaviour.h"

namespace Vellum {

class Canvas;
class RectTransform;
class ToggleLogic;

/// Raised with a dropdown's new value. It is an object of its own, because a script may give a dropdown another one,
/// which silences the listeners of the first.
class DropdownEvent : public Event<int> {};

/// An option picker: the options, the choice, and the opening, placing and fading of the list. Its host makes and
/// destroys the objects. The list is a copy of a template, which holds one toggle that is copied for each option.
class DropdownLogic {
public:
    int GetValue() const { return selectedValue; }

    /// Clamps the value. Does nothing while there are no options.
    void SetValue(int value, bool sendCallback = true);

    const std::vector<std::string>& GetOptions() const { return options; }
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();

    /// Does nothing while a list exists, also one that is fading out.
    void Show();
    void Hide();

    DropdownEvent& GetOnValueChanged() { return *onValueChanged; }
    const std::shared_ptr<DropdownEvent>& GetOnValueChangedEvent() const { return onValueChanged; }

    /// Throws for none.
    void SetOnValueChangedEvent(std::shared_ptr<DropdownEvent> event);

    /// How long each fade takes, in seconds.
    float alphaFadeSpeed = 0.15f;

protected:
    static constexpr int kListSortingOrder = 30000;

    /// The objects that the host links to. The last two are optional.
    struct TemplateParts {
        Handle<GameObject> root;
        Handle<GameObject> itemText;
        Handle<GameObject> itemImage;
    };

    ~DropdownLogic() = default;

    /// Runs the fades. It lies on the dropdown's object.
    virtual Behaviour& GetHostBehaviour() = 0;
    virtual bool CanOpen() const = 0;
    virtual TemplateParts GetTemplateParts() const = 0;
    virtual void ShowCaption(const std::string& text) = 0;
    virtual void SetObjectActive(GameObject& object, bool isActive) = 0;

    /// The object of the first toggle on or below the root.
    virtual Handle<GameObject> FindItem(GameObject& root, bool includeInactive) const = 0;

    /// An active copy beside the template, with a canvas of the list's sorting order and a canvas group.
    virtual Handle<GameObject> CreateDropdownList(GameObject& listTemplate) = 0;

    /// Takes the items with it.
    virtual void DestroyDropdownList(GameObject& doomed) = 0;

    /// An active copy beside the item template, whose toggle calls OnSelectItem at every change.
    virtual Handle<GameObject> CreateItem(GameObject& itemTemplate, int index) = 0;

    /// An invisible button on a canvas of that sorting order, which calls Hide.
    virtual Handle<GameObject> CreateBlocker(Transform& parent, int sortingOrder) = 0;
    virtual void DestroyBlocker(GameObject& doomed) = 0;

    void OnSelectItem(ToggleLogic& toggle, int index);

    /// Removes the list and the blocker without a fade.
    void CloseAtOnce();

    std::vector<std::string> options;
    int selectedValue = 0;

private:
    std::shared_ptr<DropdownEvent> onValueChanged = std::make_shared<DropdownEvent>();

    bool SetupTemplate(const TemplateParts& parts);
    const char* FindTemplateFault(const TemplateParts& parts) const;
    void FillList(const RectTransform& rootCanvas);
    void OpenBlocker(Canvas& rootCanvas);
    void CloseBlocker();
    void StartFade(Routine routine);
    Routine AlphaFadeList(float start, float end);
    Routine FadeOutAndDestroy();
    void ImmediateDestroyDropdownList();

    Handle<GameObject> list;
    Handle<GameObject> blocker;
    RoutineId fade = RoutineId::None;
    bool isClosing = false;
    bool validTemplate = false;
};

}  // namespace Vellum
