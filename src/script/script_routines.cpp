#include "script/script_routines.h"

#include "engine/scene/behaviour.h"
#include "script/internal/interpreter.h"

namespace Lightfoot {
namespace {

/// What a script holds of a routine that it has started.
struct StartedRoutine {
    RoutineId id = RoutineId::None;
};

/// The Lua thread on which a routine's function runs. It yields what it waits for.
class RoutineThread : public ScriptValue {
public:
    using ScriptValue::ScriptValue;

    /// Gives nothing when the function has returned or failed, or the state is gone.
    std::optional<Wait> Resume() const {
        std::optional<Wait> wait;
        Visit([&](ScriptStack& stack) { wait = Resume(stack.GetInterpreter(), lua_tothread(stack.GetLua(), -1)); });
        return wait;
    }

private:
    static std::optional<Wait> Resume(Interpreter& interpreter, lua_State* thread) {
        // Before its first step the thread holds the function and its arguments. A script that has resumed it by
        // itself may have run it to its end.
        const bool hasStarted = lua_status(thread) != LUA_OK;
        if (!hasStarted && lua_gettop(thread) == 0) {
            return std::nullopt;
        }
        const int status = lua_resume(thread, hasStarted ? 0 : lua_gettop(thread) - 1);
        if (status == LUA_YIELD) {
            return TakeWait(ScriptStack(interpreter, thread));
        }
        if (status != LUA_OK) {
            interpreter.ReportCallFailure(interpreter.DescribeFailure(thread));
        }
        return std::nullopt;
    }

    /// A plain `coroutine.yield()` waits for the next frame.
    static Wait TakeWait(ScriptStack yielded) {
        Wait wait = yielded.Matches(1, ScriptConvert<Wait>::kType) ? yielded.Read<Wait>(1) : Wait::NextFrame();
        lua_settop(yielded.GetLua(), 0);
        return wait;
    }
};

Routine Drive(RoutineThread thread) {
    while (std::optional<Wait> wait = thread.Resume()) {
        co_await *wait;
    }
}

int Start(ScriptStack& stack, Behaviour& host) {
    stack.Expect(1, {ScriptType::Kind::Function});
    lua_State* lua = stack.GetLua();
    lua_State* thread = lua_newthread(lua);
    lua_insert(lua, 1);
    lua_xmove(lua, thread, stack.GetCount() - 1);
    stack.Push(StartedRoutine{host.StartRoutine(Drive(RoutineThread(stack, 1)))});
    return 1;
}

int Yield(ScriptStack& stack, const Wait& wait) {
    stack.Push(wait);
    return lua_yield(stack.GetLua(), 1);
}

int WaitFrames(ScriptStack& stack) {
    return Yield(stack, Wait::Frames(stack.Read<std::optional<int>>(1).value_or(1)));
}

int WaitSeconds(ScriptStack& stack) {
    return Yield(stack, Wait::Seconds(stack.ReadNumber(1)));
}

int WaitForRoutine(ScriptStack& stack) {
    const RoutineId id = stack.Read<StartedRoutine>(1).id;
    return Yield(stack, Wait::Until([id] { return !Behaviour::IsRoutineRunning(id); }));
}

}  // namespace

void DeclareScriptRoutines(ScriptRegistry& registry, const Handle<Behaviour>& host) {
    registry.Class<StartedRoutine>("Vellum.Routine")
        .Describe(
            "A function that runs over several frames, waiting for frames, seconds or other routines. It ends "
            "silently with the game root or the state.")
        .Raw("Start", [host](ScriptStack& stack) { return Start(stack, *host); })
        .Describe(
            "starts a function with the arguments that follow it as a routine, which runs to its first wait at "
            "once; returns the routine.")
        .Method("Stop", [](StartedRoutine& routine) { Behaviour::StopRoutine(routine.id); })
        .Describe("stops the routine; one that stops itself runs on to its next wait.")
        .Raw("WaitFrames", WaitFrames)
        .Describe(
            "inside a routine, waits for a number of frames (default 1); a plain coroutine.yield() waits for one "
            "too.")
        .Raw("WaitSeconds", WaitSeconds)
        .Describe("inside a routine, waits for a number of seconds of scaled time.")
        .Raw("Wait", WaitForRoutine)
        .Describe("inside a routine, waits until another routine has ended.");
}

void BindScriptRoutines(ScriptState& state, Behaviour& host) {
    state.Bind([host = Handle<Behaviour>(&host)](ScriptRegistry& registry) { DeclareScriptRoutines(registry, host); });
}

}  // namespace Lightfoot
