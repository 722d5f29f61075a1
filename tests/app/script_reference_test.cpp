// The script reference is a game team's only map of the bindings, so every class and member that a started game's
// scripts see says what it is.

#include <gmock/gmock.h>

#include "app/client.h"
#include "app/script_interface.h"
#include "script/script_registry.h"
#include "script/script_routines.h"
#include "script/script_state.h"

namespace Lightfoot {
namespace {

/// The classes and members of a state opened as the game opens it, with its routines, that carry no description. The
/// client's classes are registered first, as a start registers them, since some of them give scripts names of their
/// own.
std::vector<std::string> FindUndescribed() {
    Client::RegisterClasses();
    const std::unique_ptr<ScriptState> state = ScriptInterface::CreateState();
    ScriptInterface::Open(*state);
    state->Bind([](ScriptRegistry& registry) { DeclareScriptRoutines(registry, {}); });
    std::vector<std::string> undescribed;
    for (const ScriptClass& boundClass : state->GetRegistry().GetClasses()) {
        // A class without a name is only mentioned: the reference does not list it.
        if (boundClass.name.empty()) {
            continue;
        }
        if (boundClass.description.empty()) {
            undescribed.push_back(boundClass.name);
        }
        for (const ScriptMember* member : boundClass.members) {
            if (member->description.empty()) {
                undescribed.push_back(boundClass.name + "." + member->name);
            }
        }
    }
    return undescribed;
}

TEST(ScriptReferenceTest, EveryClassAndMemberThatScriptsSeeIsDescribed) {
    EXPECT_THAT(FindUndescribed(), testing::IsEmpty());
}

}  // namespace
}  // namespace Lightfoot
