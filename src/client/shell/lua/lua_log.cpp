/*
 * Turns the values that scripts print into text and sends it to WebGLLogs, and links a native
 * failure to the script call that fails because of it. The print functions format the arguments on
 * the script stack, and errors take a traceback along. For failures, the native hook stores a
 * message in a slot shared with the call hook, which empties it and either throws a detailed
 * exception or logs the text. The walk over the Lua stack must leave it balanced, so whatever is
 * pushed here is popped again.
 */
#include "client/shell/lua/lua_log.h"

#include <lua.hpp>
#include <memory>
#include <optional>

#include "client/shell/logs/webgl_logs.h"
#include "engine/scene/guarded_call.h"
#include "script/script_exception.h"
#include "script/script_state.h"

namespace Lightfoot {
namespace {

constexpr int kDeepestPrintedTable = 3;

/// The latest failure of a native function that no failed call has claimed yet.
using DetailedError = std::optional<std::string>;

// Declared early because tables and their values print each other recursively.
std::string PrintVariable(lua_State* lua, int index, int depth);

std::string PrintTable(lua_State* lua, int index, int depth) {
    constexpr int kSlotsForOnePair = 3;
    // Arguments are at depth 0, so tables print down to depth 3 and one at depth 4 becomes {...}.
    // This also ends the walk over a table that contains itself. The three slots are for the key,
    // the value and the copy that PrintText makes.
    if (depth > kDeepestPrintedTable || !lua_checkstack(lua, kSlotsForOnePair)) {
        return "{...}";
    }
    std::string pairs;
    // lua_next takes the key from the top of the stack and pushes the next key and value. Popping
    // just the value leaves the key there for the next step. The index must be absolute, as a
    // relative one would shift with these pushes.
    for (lua_pushnil(lua); lua_next(lua, index) != 0; lua_pop(lua, 1)) {
        const int value = lua_gettop(lua);
        pairs += pairs.empty() ? "" : ", ";
        pairs += Format("{0} = {1}", PrintVariable(lua, value - 1, depth + 1), PrintVariable(lua, value, depth + 1));
    }
    return "{" + pairs + "}";
}

/// Works on a copy, because reading a number as text changes it in place, which would derail a walk over its table.
std::string PrintText(lua_State* lua, int index) {
    lua_pushvalue(lua, index);
    size_t length = 0;
    const char* characters = lua_tolstring(lua, -1, &length);
    // Built with the length, so text with zero bytes inside is not cut short.
    std::string text(characters, length);
    lua_pop(lua, 1);
    return text;
}

/// `index` counts from the bottom of the stack.
std::string PrintVariable(lua_State* lua, int index, int depth) {
    // Also true for numbers, which therefore print through PrintText.
    if (lua_isstring(lua, index)) {
        return PrintText(lua, index);
    }
    if (lua_isboolean(lua, index)) {
        return lua_toboolean(lua, index) ? "true" : "false";
    }
    if (lua_istable(lua, index)) {
        return PrintTable(lua, index, depth);
    }
    // Functions, userdata and threads have an address to print; nil has none.
    const auto address = reinterpret_cast<uintptr_t>(lua_topointer(lua, index));
    return address != 0 ? Format("{0}:0x{1:X}", luaL_typename(lua, index), address) : "nil";
}

std::string FormatPrint(const ScriptStack& stack) {
    std::string text;
    for (int index = 1; index <= stack.GetCount(); ++index) {
        text += index > 1 ? "    " : "";
        text += PrintVariable(stack.GetLua(), index, 0);
    }
    return text;
}

/// Where the script wrote the line, below the writing function itself.
std::string Traceback(lua_State* lua) {
    constexpr int kCallerLevel = 1;
    luaL_traceback(lua, lua, nullptr, kCallerLevel);
    // Copied before the pop, after which Lua may free its string.
    std::string text = lua_tostring(lua, -1);
    lua_pop(lua, 1);
    return text;
}

template <LogType kType>
int Print(ScriptStack& stack) {
    if constexpr (IsError(kType)) {
        const std::string text = FormatPrint(stack);
        // The text serves as its own tag, so repeats of the same line are counted together.
        WebGLLogs::LogLuaError(text, text, false, Traceback(stack.GetLua()));
    } else {
        LuaLog::Write(kType, FormatPrint(stack));
    }
    // Tells Lua that the function returns no values.
    return 0;
}

void OnNativeFailure(DetailedError& lastDetailedError, std::string_view message) {
    // The run's budget is spent when a message is stored, not when it is reported. Past it, later
    // call failures are logged without a cause.
    if (WebGLLogs::IsCanThrowDetailLuaException()) {
        WebGLLogs::IncThrowDetailLuaExceptionCount();
        lastDetailedError = message;
    }
}

void OnCallFailure(DetailedError& lastDetailedError, std::string_view text) {
    // The slot is emptied whichever way the failure is reported, so that an old cause is not
    // attached to a later, unrelated failure.
    const DetailedError cause = std::exchange(lastDetailedError, std::nullopt);
    // The first failure with a given text and a cause is thrown in detail; the same text again
    // goes to the counted log.
    if (!cause || !WebGLLogs::IsCanThrowDetailLuaException(text)) {
        WebGLLogs::LogLuaError(text, text, true);
        return;
    }
    // Caught at once: the service that called the script must go on with its next item.
    const auto exception = std::make_exception_ptr(ScriptException(Format("{0}\nCause: {1}", text, *cause)));
    GuardedCall([&] { WebGLLogs::ThrowLuaException(exception, text); });
}

}  // namespace

void LuaLog::OpenLibs(ScriptState& state) {
    // Each log type has its own instance of Print, so a plain function can be registered with
    // nothing captured.
    state.SetGlobalFunction("print_log", Print<LogType::Log>);
    state.SetGlobalFunction("print_warning", Print<LogType::Warning>);
    state.SetGlobalFunction("print_error", Print<LogType::Error>);
    state.SetGlobalFunction("console_error", Print<LogType::Error>);
    state.SetGlobalFunction("c_print", Print<LogType::Log>);
}

void LuaLog::Write(LogType type, std::string_view text) {
    if (type == LogType::Log) {
        WebGLLogs::Log(text);
    } else if (type == LogType::Warning) {
        WebGLLogs::LogWarning(text);
    } else {
        WebGLLogs::LogLuaError(text, text, false);
    }
}

LuaLog::FailureHooks LuaLog::MakeFailureHooks() {
    // Both hooks hold this one slot, and each call of this method makes a new one, which keeps
    // script states apart.
    const auto lastDetailedError = std::make_shared<DetailedError>();
    return {
        .onNativeFailure =
            [lastDetailedError](std::string_view message) { OnNativeFailure(*lastDetailedError, message); },
        .onCallFailure = [lastDetailedError](std::string_view text) { OnCallFailure(*lastDetailedError, text); },
    };
}

}  // namespace Lightfoot
