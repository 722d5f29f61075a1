#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/prelude.h"

namespace Base {

class StateText;

/// Every service that keeps its state in one `State` struct registers it here, so that a restart can be checked in one
/// place: after a stop, every registered state must equal the value it began with, and the text of all states after
/// one boot can be held against the text after another. The entries are made by static objects in the services' own
/// files and live for the process.
class ServiceStates {
public:
    using IsInitial = bool (*)();

    /// One service's entry; declare one at namespace scope beside the service's `State`. The state is only referred
    /// to, so it may be declared after the entry, or constructed later, in the same file. The file that declares it
    /// includes base/state_text.h, which defines the constructors that take a state, so that the reflection that
    /// writes a state stays out of the headers that merely name an entry.
    class Entry {
    public:
        /// For a state that is at rest when it equals a value-initialised one.
        template <class State>
        Entry(std::string_view owner, const State& state);

        /// For a state that tests its own rest, because a stop keeps some of its fields or its fields have no `==`.
        template <class State>
        Entry(std::string_view owner, const State& state, IsInitial isInitial);

        /// For a state that is not one value: the service writes its parts under the owner's name itself.
        Entry(std::string_view owner, IsInitial isInitial, void (*write)(StateText& text, std::string_view owner))
            : Entry(owner, std::function<bool()>(isInitial), Write(write)) {}

    private:
        using Write = std::function<void(StateText&, std::string_view owner)>;

        Entry(std::string_view owner, std::function<bool()> isInitial, Write write);

        template <class State>
        static Write Writer(const State& state);
    };

    /// The owners whose state differs from its initial value, in registration order; empty when all are at rest.
    static std::vector<std::string> NotInitial();

    /// Every registered state as text, in registration order, one line a field (see StateText). For tests: a restart
    /// that leaves a line different from a cold boot's has forgotten to reset that field.
    static std::string Dump();

    /// How many services registered, so that a test can see that the entries were linked in.
    static int Count();
};

}  // namespace Base
