#include "base/service_states.h"

namespace Base {
namespace {

struct Registered {
    std::string owner;
    ServiceStates::IsInitial isInitial;
};

/// Built on first use, because the entries are made during static initialisation in any order.
std::vector<Registered>& Entries() {
    static std::vector<Registered> entries;
    return entries;
}

}  // namespace

ServiceStates::Entry::Entry(std::string_view owner, IsInitial isInitial) {
    Entries().push_back({std::string(owner), isInitial});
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

int ServiceStates::Count() {
    return static_cast<int>(Entries().size());
}

}  // namespace Base
