#pragma once

#include <functional>

#include "base/event.h"
#include "script/script_convert.h"

namespace Lightfoot {

/// What a script gets when it reads an event. It looks the event up again at each use, so it fails like any other
/// member once the event's owner is gone.
class ScriptEvent {
public:
    enum class Change { Add, Remove, Clear };

    /// `find` gives the Event, or anything else that has a Listener type, Add, Remove and Clear.
    template <class Find>
    explicit ScriptEvent(Find find)
        : apply([find](Change change, const ScriptFunction& listener) { Apply(find(), change, listener); }) {}

    void AddListener(const ScriptFunction& listener) const { apply(Change::Add, listener); }
    void RemoveListener(const ScriptFunction& listener) const { apply(Change::Remove, listener); }
    void RemoveAllListeners() const { apply(Change::Clear, {}); }

private:
    template <class AnyEvent>
    static void Apply(AnyEvent& event, Change change, const ScriptFunction& listener) {
        if (change == Change::Add) {
            event.Add(listener.As<typename AnyEvent::Listener>());
        } else if (change == Change::Remove) {
            event.Remove(listener.GetId());
        } else {
            event.Clear();
        }
    }

    std::function<void(Change, const ScriptFunction&)> apply;
};

/// A method with which scripts add a function to one of the object's events, for a class that offers them methods
/// rather than the event.
template <class Host, class Owner, class... Args>
auto AddingTo(Event<Args...> Owner::* event) {
    return [event](Host& host, Delegate<void(Args...)> listener) { (host.*event).Add(std::move(listener)); };
}

}  // namespace Lightfoot
