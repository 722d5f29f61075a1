#pragma once

#include <vector>

#include "base/prelude.h"

namespace Vellum {

class ToggleGroupLogic;

struct ToggleSetOptions {
    bool sendCallback = true;
};

/// A toggle's state and its part in a group. The host shows the state, raises the event, and is a member of its group
/// exactly while it is enabled.
class ToggleLogic {
public:
    bool GetIsOn() const { return isOn; }

    /// A toggle that its group keeps on still reports a change, to true.
    void SetIsOn(bool value, ToggleSetOptions options = {});

protected:
    ~ToggleLogic() = default;

    virtual ToggleGroupLogic* FindGroup() const = 0;

    /// Whether both the toggle and its group are active and enabled.
    virtual bool IsRuledByGroup() const = 0;
    virtual void OnSwitched(bool sendCallback) = 0;

    /// One that joins while on switches the others off.
    void JoinGroup();
    void LeaveGroup();

    bool isOn = false;
};

/// Keeps at most one of its toggles on.
class ToggleGroupLogic {
public:
    void RegisterToggle(ToggleLogic& toggle);
    void UnregisterToggle(ToggleLogic& toggle);
    bool AnyTogglesOn() const { return FindFirstOn() != nullptr; }

    /// Switches all others off.
    void OnToggleOn(const ToggleLogic* toggle, bool sendCallback);

    /// Switches the first toggle on when one must be, and leaves only the first of several on.
    void EnsureValidState(bool announcesDefault);

    bool allowSwitchOff = false;

protected:
    ~ToggleGroupLogic() = default;

private:
    ToggleLogic* FindFirstOn() const;
    bool Contains(const ToggleLogic* toggle) const;

    std::vector<ToggleLogic*> toggles;
};

}  // namespace Vellum
