#pragma once

#include <lua.hpp>
#include <memory>
#include <vector>

#include "script/internal/class_tables.h"
#include "script/internal/object_translator.h"
#include "script/script_registry.h"
#include "script/script_state.h"

namespace Lightfoot {

/// All that lies behind a ScriptState, which owns it. Open scopes keep it while in use; references only watch it.
class Interpreter : public std::enable_shared_from_this<Interpreter> {
    // First, because the members below are built on it.
    lua_State* const mainThread;

public:
    /// Brackets work on the main thread's stack: keeps the interpreter open, and restores the stack afterwards.
    /// An interpreter that is disposed while scopes are open is closed when the last of them ends (see Dispose).
    class Scope {
    public:
        /// Throws ScriptException when scripts and native code have called each other too deeply.
        explicit Scope(Interpreter& entered);

        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

        ScriptStack stack;

    private:
        Interpreter& interpreter;
        int top;
    };

    explicit Interpreter(ScriptHooks hostHooks);
    ~Interpreter();

    lua_State* GetLua() const { return mainThread; }

    /// Makes references inert and lets go of the state's holder. While a scope is open, the interpreter keeps itself
    /// until the last one ends, which spares every call counting the holders up and down.
    static void Dispose(std::shared_ptr<Interpreter> owner);

    /// The one boundary at which a C++ exception becomes a Lua error. A Lua error passes through it, and runs
    /// destructors on its way. `describe` gives the start of the message.
    template <class Body, class Describe>
    int Guard(ScriptStack stack, Body body, Describe describe) {
        try {
            return body(stack);
        } catch (const std::exception& failure) {
            PushNativeFailure(stack.GetLua(), describe() + failure.what());
        }
        return lua_error(stack.GetLua());
    }

    /// Calls the function that lies beneath its arguments on the main thread. Throws ScriptException with a traceback.
    void Call(int argumentCount, int resultCount);

    /// The same, for a function that was pushed right after PushErrorHandler, which spares moving the handler under it.
    /// `handler` is where the handler lies; everything above the function is an argument.
    void PushErrorHandler() const { lua_rawgeti(mainThread, LUA_REGISTRYINDEX, errorHandler); }
    void CallAboveHandler(int handler, int resultCount);

    /// The error on top of a failed thread's stack, with that thread's traceback.
    std::string DescribeFailure(lua_State* thread);
    void ReportCallFailure(std::string_view text) const;
    void Print(LogType type, std::string_view text) const;

    /// Lets go of a registry reference, now or at the next Collect.
    void Release(int reference);
    void Collect();

    std::optional<int> FindEnumCode(const std::type_info& type) const;

    const uint64_t serialNumber = DelegateId::Unique().function;
    const ScriptHooks hooks;
    ScriptRegistry registry;
    ObjectTranslator translator;
    ClassTables classTables;
    bool isDisposed = false;
    bool delaysCollection = true;

private:
    static int AddTraceback(lua_State* lua);
    void PushNativeFailure(lua_State* lua, const std::string& message) const;

    int errorHandler;
    int depth = 0;
    std::shared_ptr<Interpreter> keptUntilScopesEnd;
    std::vector<int> released;
};

}  // namespace Lightfoot
