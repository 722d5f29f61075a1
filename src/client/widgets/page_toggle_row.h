#pragma once

#include <vector>

#include "base/event.h"
#include "base/scope_exit.h"
#include "engine/ui/widgets/toggle.h"

namespace Lightfoot {

/// The row of toggles of a paged list, one a page: switching a toggle on turns the list to its page. `List` has the
/// toggles as `pageToggles` and turns with `JumpToPage(int)`. A listener is known by its list and page, so that it can
/// be taken off again. Main thread only.
template <class List>
class PageToggleRow {
public:
    static void Listen(List& list) {
        for (int page = 0; page < CountOf(list.pageToggles); ++page) {
            if (const Handle<Toggle>& toggle = list.pageToggles[page]) {
                toggle->onValueChanged.Add(GetListener(list, page));
            }
        }
    }

    static void StopListening(List& list) {
        for (int page = 0; page < CountOf(list.pageToggles); ++page) {
            if (const Handle<Toggle>& toggle = list.pageToggles[page]) {
                toggle->onValueChanged.Remove(GetListener(list, page).GetId());
            }
        }
    }

    /// Switches the page's toggle on, which must not turn the list once more.
    static void ShowPage(List& list, int page) {
        const Handle<Toggle> toggle = IsIndexOf(page, list.pageToggles) ? list.pageToggles[page] : nullptr;
        if (!toggle) {
            return;
        }
        toggle->onValueChanged.Remove(GetListener(list, page).GetId());
        const ScopeExit listenAgain([&] { toggle->onValueChanged.Add(GetListener(list, page)); });
        toggle->SetIsOn(true);
    }

private:
    static Delegate<void(bool)> GetListener(List& list, int page) {
        const auto choose = [self = Handle<List>(&list), page](bool isOn) {
            if (isOn && self) {
                self->JumpToPage(page);
            }
        };
        return {DelegateId{&list, static_cast<uint64_t>(page)}, choose};
    }
};

}  // namespace Lightfoot
