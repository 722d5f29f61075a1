#include "script/internal/interpreter.h"

#include <cstdlib>
#include <new>

#include "engine/platform/application.h"

namespace Lightfoot {
namespace {

/// A member of a standard library that a script may not have.
struct Withheld {
    const char* library;
    const char* member;
};

/// Scripts come from the server, and the client's own calls hold the paths that they give to the client's folders.
/// These would pass those calls by: they open files by name, run programs or load native code.
constexpr Withheld kWithheld[] = {
    {"io", "open"},    {"io", "lines"},  {"io", "input"},  {"io", "output"},  {"io", "popen"},
    {"os", "execute"}, {"os", "remove"}, {"os", "rename"}, {"os", "tmpname"}, {"package", "loadlib"},
};

void WithholdWaysOut(lua_State* lua) {
    for (const Withheld& withheld : kWithheld) {
        lua_getglobal(lua, withheld.library);
        lua_pushnil(lua);
        lua_setfield(lua, -2, withheld.member);
        lua_pop(lua, 1);
    }
    // The foreign-function library reaches all native code; it waits in the preloaded modules until required.
    lua_getglobal(lua, "package");
    lua_getfield(lua, -1, "preload");
    lua_pushnil(lua);
    lua_setfield(lua, -2, "ffi");
    lua_pop(lua, 2);
}

/// `load` and `loadstring`, for text only: the interpreter trusts compiled code, and a compiled chunk changed by a
/// byte or two crashes it. The packs' compiled scripts come through the file loader instead. Upvalue: the built-in.
int LoadText(lua_State* lua) {
    constexpr int kArgumentCount = 4;
    constexpr int kModeArgument = 3;
    lua_settop(lua, kArgumentCount);
    lua_pushliteral(lua, "t");
    lua_replace(lua, kModeArgument);
    lua_pushvalue(lua, lua_upvalueindex(1));
    lua_insert(lua, 1);
    lua_call(lua, kArgumentCount, LUA_MULTRET);
    return lua_gettop(lua);
}

void LoadOnlyText(lua_State* lua) {
    lua_getglobal(lua, "load");
    lua_pushcclosure(lua, LoadText, 1);
    lua_pushvalue(lua, -1);
    lua_setglobal(lua, "load");
    lua_setglobal(lua, "loadstring");
}

/// `debug.setupvalue`, for functions written in Lua: a native function trusts its upvalues to be what it was made with
/// (the interpreter's own iterators as much as the bindings' accessors), and any other value crashes it. Checking
/// here costs their calls nothing. Upvalue: the built-in.
int SetUpvalue(lua_State* lua) {
    if (lua_iscfunction(lua, 1)) {
        return luaL_argerror(lua, 1, "a native function's upvalues are its own");
    }
    lua_pushvalue(lua, lua_upvalueindex(1));
    lua_insert(lua, 1);
    lua_call(lua, lua_gettop(lua) - 1, LUA_MULTRET);
    return lua_gettop(lua);
}

void KeepNativeUpvalues(lua_State* lua) {
    lua_getglobal(lua, "debug");
    lua_getfield(lua, -1, "setupvalue");
    lua_pushcclosure(lua, SetUpvalue, 1);
    lua_setfield(lua, -2, "setupvalue");
    lua_pop(lua, 1);
}

/// `os.exit([code])` ends the program as its own quit does, after this frame, so that what the end saves is saved.
/// As the built-in, it takes true for success and false for failure.
int Exit(lua_State* lua) {
    if (lua_isboolean(lua, 1)) {
        Application::Quit(lua_toboolean(lua, 1) ? EXIT_SUCCESS : EXIT_FAILURE);
    } else {
        Application::Quit(static_cast<int>(luaL_optinteger(lua, 1, EXIT_SUCCESS)));
    }
    return 0;
}

void ExitThroughTheQuit(lua_State* lua) {
    lua_getglobal(lua, "os");
    lua_pushcfunction(lua, Exit);
    lua_setfield(lua, -2, "exit");
    lua_pop(lua, 1);
}

lua_State* NewMainThread() {
    lua_State* lua = luaL_newstate();
    if (!lua) {
        throw std::bad_alloc();
    }
    luaL_openlibs(lua);
    WithholdWaysOut(lua);
    LoadOnlyText(lua);
    KeepNativeUpvalues(lua);
    ExitThroughTheQuit(lua);
    return lua;
}

const char* GetErrorText(lua_State* lua) {
    return lua_isstring(lua, -1) ? lua_tostring(lua, -1) : "(the error is not a string)";
}

/// An error may quote a server's answer of any length, and a logged failure is cut after kMaxTracebackLength bytes.
/// Cutting the error's own text first leaves room for the traceback behind it.
constexpr size_t kMaxTracedErrorLength = Log::kMaxTracebackLength / 2;

std::string GetTracedErrorText(lua_State* lua) {
    const std::string_view text = GetErrorText(lua);
    return FormatArguments("{0}", std::initializer_list<FormatArgument>{FormatArgument(text)}, kMaxTracedErrorLength);
}

}  // namespace

Interpreter::Interpreter(ScriptHooks hostHooks)
    : mainThread(NewMainThread()), hooks(std::move(hostHooks)), translator(*this), classTables(*this) {
    lua_pushcfunction(mainThread, AddTraceback);
    errorHandler = luaL_ref(mainThread, LUA_REGISTRYINDEX);
}

Interpreter::~Interpreter() {
    lua_close(mainThread);
}

void Interpreter::Dispose(std::shared_ptr<Interpreter> owner) {
    Interpreter& disposed = *owner;
    disposed.isDisposed = true;
    if (disposed.depth > 0) {
        disposed.keptUntilScopesEnd = std::move(owner);
    }
}

void Interpreter::Call(int argumentCount, int resultCount) {
    const int function = lua_gettop(mainThread) - argumentCount;
    PushErrorHandler();
    lua_insert(mainThread, function);
    CallAboveHandler(function, resultCount);
}

void Interpreter::ThrowTooDeep() {
    throw ScriptException("stack overflow in calls between scripts and native code");
}

void Interpreter::ThrowCallFailure() const {
    throw ScriptException(GetErrorText(mainThread));
}

int Interpreter::AddTraceback(lua_State* lua) {
    luaL_callmeta(lua, 1, "__tostring");
    luaL_traceback(lua, lua, GetTracedErrorText(lua).c_str(), 1);
    return 1;
}

std::string Interpreter::DescribeFailure(lua_State* thread) {
    luaL_traceback(mainThread, thread, GetTracedErrorText(thread).c_str(), 0);
    std::string text = lua_tostring(mainThread, -1);
    lua_pop(mainThread, 1);
    return text;
}

void Interpreter::ReportCallFailure(std::string_view text) const {
    if (hooks.onCallFailure) {
        hooks.onCallFailure(text);
    } else {
        Log::Write(LogType::Error, text);
    }
}

void Interpreter::Print(LogType type, std::string_view text) const {
    if (hooks.print) {
        hooks.print(type, text);
    } else {
        Log::Write(type, text);
    }
}

void Interpreter::PushNativeFailure(lua_State* lua, const std::string& message) const {
    if (hooks.onNativeFailure) {
        hooks.onNativeFailure(message);
    }
    luaL_where(lua, 1);
    lua_pushlstring(lua, message.data(), message.size());
    lua_concat(lua, 2);
}

void Interpreter::Release(int reference) {
    released.push_back(reference);
    if (!delaysCollection) {
        Collect();
    }
}

void Interpreter::Collect() {
    for (const int reference : released) {
        luaL_unref(mainThread, LUA_REGISTRYINDEX, reference);
    }
    released.clear();
}

std::optional<int> Interpreter::FindEnumCode(const std::type_info& type) const {
    return hooks.findEnumCode ? hooks.findEnumCode(type) : std::nullopt;
}

}  // namespace Lightfoot
