#include "script/script_looper.h"

#include "base/activity.h"

#include "script/script_registry.h"
#include "script/script_state.h"

namespace Lightfoot {

void ScriptLooper::SetState(ScriptState& state) {
    const Handle<ScriptLooper> looper = this;
    const auto add = [looper](ScriptStack& stack) {
        stack.Expect(1, {ScriptType::Kind::Function});
        const ScriptFunction function = stack.Read<ScriptFunction>(1);
        // Named once here, so that a watchdog can say which callback has not returned at no cost to each beat.
        const std::string name = Format("the looper's function at {0}", function.GetOrigin());
        looper->beat.Add(Beat::Listener(function.GetId(), [function, name](float deltaTime, float unscaledDeltaTime) {
            const Activity::Scope running(name);
            function.Call(deltaTime, unscaledDeltaTime);
        }));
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
