/*
 * Keeps one process-wide list of entries, each with callbacks that test and write a service's
 * state, and walks it to check or print them. No result is cached, so each call reports the states
 * as they are at that moment.
 */
#include "base/service_states.h"

#include "base/state_text.h"

namespace Base {
namespace {

struct Registered {
    std::string owner;
    std::function<bool()> isInitial;
    std::function<void(StateText&, std::string_view)> write;
};

/// Built on first use, because the entries are made during static initialisation in any order.
std::vector<Registered>& Entries() {
    static std::vector<Registered> entries;
    return entries;
}

}  // namespace

ServiceStates::Entry::Entry(std::string_view owner, std::function<bool()> isInitial, Write write) {
    // The owner's name is copied, so the caller's text need not outlive the constructor.
    Entries().push_back({std::string(owner), std::move(isInitial), std::move(write)});
}

std::vector<std::string> ServiceStates::NotInitial() {
    std::vector<std::string> owners;
    for (const Registered& entry : Entries()) {
        if (!entry.isInitial()) {
            owners.push_back(entry.owner);
        }
    }
    return owners;
}

std::string ServiceStates::Dump() {
    std::string out;
    StateText text(out);
    for (const Registered& entry : Entries()) {
        entry.write(text, entry.owner);
    }
    return out;
}

int ServiceStates::Count() {
    return static_cast<int>(Entries().size());
}

}  // namespace Base
