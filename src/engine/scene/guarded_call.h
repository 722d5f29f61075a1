#pragma once

#include <exception>
#include <utility>

#include "base/event.h"

namespace Vellum {

class Object;

void LogUncaught(const std::exception& error, const Object* context);

/// The engine's one way of calling into a behaviour, routine or event: an exception is logged, with the name of the
/// scene object or component if one is given, and the frame goes on. Returns whether the call came back normally.
template <class Callback>
bool GuardedCall(Callback&& callback, const Object* context = nullptr) {
    try {
        std::forward<Callback>(callback)();
        return true;
    } catch (const std::exception& error) {
        LogUncaught(error, context);
        return false;
    }
}

/// Raises an event so that a listener that throws does not keep the later ones from being called.
template <class... Parameters, class... Arguments>
void GuardedInvoke(const Event<Parameters...>& event, const Arguments&... arguments) {
    event.ForEach([&](const auto& listener) { GuardedCall([&] { listener(arguments...); }); });
}

}  // namespace Vellum
