#pragma once

#include <vector>

#include "base/event.h"
#include "engine/ui/fields/dropdown.h"

namespace Lightfoot {

/// A dropdown that tells whether its list is open, and shows some objects while it is and others while it is not.
class DropdownEx final : public Dropdown {
    VELLUM_CLASS(DropdownEx, Dropdown)
public:
    void AddListChangeListener(Delegate<void(bool)> action) { OnShowStatusChange.Add(std::move(action)); }
    void RemoveListChangeListener(const Delegate<void(bool)>& action) { OnShowStatusChange.Remove(action); }

    bool GetListShowStatus() const { return listShowStatus; }
    /// An equal value changes nothing.
    void SetListShowStatus(bool value);

    std::vector<Handle<GameObject>> activeGameObject;
    std::vector<Handle<GameObject>> inactiveGameObject;
    Event<bool> OnShowStatusChange;

private:
    void Fields(FieldArchive& archive) override;
    Handle<GameObject> CreateDropdownList(GameObject& source) override;
    void DestroyDropdownList(GameObject& doomed) override;

    bool listShowStatus = false;
};

}  // namespace Lightfoot
