#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/prelude.h"

namespace Base {

/// Every service that keeps its state in one `State` struct registers a test of that struct here, so that a restart
/// can be checked in one place: after a stop, every registered state must equal the value it began with. The entries
/// are made by static objects in the services' own files and live for the process.
class ServiceStates {
public:
    using IsInitial = bool (*)();

    /// One service's entry; declare one at namespace scope beside the service's `State`.
    class Entry {
    public:
        Entry(std::string_view owner, IsInitial isInitial);
    };

    /// The owners whose state differs from its initial value, in registration order; empty when all are at rest.
    static std::vector<std::string> NotInitial();

    /// How many services registered, so that a test can see that the entries were linked in.
    static int Count();
};

/// The test that most services register: the state compares equal to a value-initialised one.
template <class State>
bool IsValueInitial(const State& state) {
    return state == State{};
}

}  // namespace Base
