/*
 * Ties two sets of objects to the opening and closing of the dropdown's list. Both overrides go
 * through SetListShowStatus, which tells the listeners, switches the two sets in opposite
 * directions and ignores repeats.
 */
#include "client/widgets/controls/dropdown_ex.h"

#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {

void DropdownEx::Fields(FieldArchive& archive) {
    Dropdown::Fields(archive);
    archive.Value("activeGameObject", activeGameObject);
    archive.Value("inactiveGameObject", inactiveGameObject);
}

void DropdownEx::SetListShowStatus(bool value) {
    if (value == listShowStatus) {
        return;
    }
    // Listeners run first: during this call the objects and GetListShowStatus still show the old
    // state.
    OnShowStatusChange.Invoke(value);
    for (const Handle<GameObject>& shown : activeGameObject) {
        if (shown) {
            shown->SetActive(value);
        }
    }
    for (const Handle<GameObject>& hidden : inactiveGameObject) {
        if (hidden) {
            hidden->SetActive(!value);
        }
    }
    listShowStatus = value;
}

Handle<GameObject> DropdownEx::CreateDropdownList(GameObject& source) {
    Handle<GameObject> list = Dropdown::CreateDropdownList(source);
    SetListShowStatus(true);
    return list;
}

void DropdownEx::DestroyDropdownList(GameObject& doomed) {
    // Mirrors the creation: the status falls while the list still exists.
    SetListShowStatus(false);
    Dropdown::DestroyDropdownList(doomed);
}

}  // namespace Lightfoot
