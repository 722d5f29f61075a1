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
    /// Defined here, because every call between C++ and the scripts opens one.
    class Scope {
    public:
        /// Throws ScriptException when scripts and native code have called each other too deeply.
        explicit Scope(Interpreter& entered)
            : stack(entered, entered.mainThread), interpreter(entered), top(lua_gettop(entered.mainThread)) {
            if (interpreter.depth >= kMaxCallDepth) [[unlikely]] {
                ThrowTooDeep();
            }
            ++interpreter.depth;
        }

        ~Scope() {
            --interpreter.depth;
            lua_settop(interpreter.mainThread, top);
            if (interpreter.depth == 0 && interpreter.keptUntilScopesEnd) [[unlikely]] {
                // The interpreter may go here, so nothing of it is touched afterwards.
                const std::shared_ptr<Interpreter> last = std::move(interpreter.keptUntilScopesEnd);
            }
        }

        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

        /// How many values lay on the stack when the scope began; the scope's own begin above them.
        int GetTop() const { return top; }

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
            PushNativeFailure(stack.GetLua(), describe, failure);
        }
        return lua_error(stack.GetLua());
    }

    /// Calls the function that lies beneath its arguments on the main thread. Throws ScriptException with a traceback.
    void Call(int argumentCount, int resultCount);

    /// The same, for a function that was pushed right after PushErrorHandler, which spares moving the handler under it.
    /// `handler` is where the handler lies; everything above the function is an argument.
    void PushErrorHandler() const { lua_rawgeti(mainThread, LUA_REGISTRYINDEX, errorHandler); }
    void CallAboveHandler(int handler, int resultCount) {
        const int argumentCount = lua_gettop(mainThread) - handler - 1;
        if (lua_pcall(mainThread, argumentCount, resultCount, handler) != LUA_OK) [[unlikely]] {
            ThrowCallFailure();
        }
    }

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
    /// The interpreter does not watch the native stack, which calls back and forth would otherwise overflow.
    static constexpr int kMaxCallDepth = 150;

    [[noreturn]] static void ThrowTooDeep();
    /// Throws the error that a call left on top of the main thread's stack.
    [[noreturn]] void ThrowCallFailure() const;

    static int AddTraceback(lua_State* lua);
    void PushNativeFailure(lua_State* lua, const std::string& message) const;

    /// Out of line, so that the strings it builds keep no registers of the fast path busy.
    template <class Describe>
    [[gnu::noinline, gnu::cold]] void PushNativeFailure(lua_State* lua, const Describe& describe,
                                                        const std::exception& failure) const {
        PushNativeFailure(lua, describe() + failure.what());
    }

    int errorHandler;
    int depth = 0;
    std::shared_ptr<Interpreter> keptUntilScopesEnd;
    std::vector<int> released;
};

}  // namespace Lightfoot
