#include "script/script_looper.h"

#include "script/script_registry.h"
#include "script/script_state.h"

namespace Lightfoot {

void ScriptLooper::SetState(ScriptState& state) {
    const Handle<ScriptLooper> looper = this;
    const auto add = [looper](ScriptStack& stack) {
        stack.Expect(1, {ScriptType::Kind::Function});
        looper->beat.Add(stack.Read<Beat::Listener>(1));
        return 0;
    };
    const auto remove = [looper](ScriptStack& stack) {
        looper->beat.Remove(stack.Read<ScriptFunction>(1).GetId());
        return 0;
    };
    state.Bind(
        [&](ScriptRegistry& registry) { registry.StaticClass("Vellum.Looper").Raw("Add", add).Raw("Remove", remove); });
}

}  // namespace Lightfoot
