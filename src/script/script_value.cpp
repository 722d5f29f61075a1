#include "script/script_value.h"

#include "script/internal/interpreter.h"
#include "script/internal/native_closure.h"

namespace Lightfoot {

/// A registry reference, shared by the copies of a value.
struct ScriptValue::Anchor {
    ~Anchor() {
        if (Interpreter* open = Find()) {
            open->Release(reference);
        }
    }

    /// Null once the state is disposed. Everything runs on the main thread, so an interpreter that is there now stays
    /// for the caller's scope: a disposed one keeps itself while scopes are open. Nothing is locked, since taking a
    /// holder would count it up and down under a lock of the bus at every call.
    Interpreter* Find() const {
        if (interpreter.expired() || address->isDisposed) {
            return nullptr;
        }
        return address;
    }

    std::weak_ptr<Interpreter> interpreter;
    Interpreter* address = nullptr;
    int reference = LUA_NOREF;
    DelegateId id;
};

ScriptValue::ScriptValue(ScriptStack& stack, int index) {
    if (stack.IsNil(index)) {
        return;
    }
    lua_State* lua = stack.GetLua();
    auto made = std::make_shared<Anchor>();
    made->interpreter = stack.GetInterpreter().weak_from_this();
    made->address = &stack.GetInterpreter();
    if (const NativeClosure* closure = NativeClosure::At(lua, index)) {
        made->id = closure->id;
    } else if (const void* address = lua_topointer(lua, index)) {
        // A later state may well put a function at the same address while a stale listener still has this id.
        made->id = {address, stack.GetInterpreter().serialNumber};
    } else {
        made->id = DelegateId::Unique();
    }
    lua_pushvalue(lua, index);
    made->reference = luaL_ref(lua, LUA_REGISTRYINDEX);
    anchor = std::move(made);
}

ScriptValue::operator bool() const {
    return anchor && anchor->Find();
}

DelegateId ScriptValue::GetId() const {
    return anchor ? anchor->id : DelegateId();
}

void ScriptValue::PushTo(ScriptStack& stack) const {
    if (anchor && anchor->Find() == &stack.GetInterpreter()) {
        lua_rawgeti(stack.GetLua(), LUA_REGISTRYINDEX, anchor->reference);
    } else {
        stack.PushNil();
    }
}

void ScriptValue::Visit(ScriptStep step) const {
    if (Interpreter* interpreter = anchor ? anchor->Find() : nullptr) {
        Interpreter::Scope scope(*interpreter);
        lua_rawgeti(scope.stack.GetLua(), LUA_REGISTRYINDEX, anchor->reference);
        step(scope.stack);
    }
}

bool ScriptValue::Invoke(ScriptStep pushArguments, int resultCount, ScriptStep readResults) const {
    Interpreter* interpreter = anchor ? anchor->Find() : nullptr;
    if (!interpreter) {
        return false;
    }
    try {
        Interpreter::Scope scope(*interpreter);
        // A failure is reported inside the scope: if the call disposed of the state, the scope is what keeps it.
        try {
            lua_State* lua = scope.stack.GetLua();
            interpreter->PushErrorHandler();
            const int handler = scope.GetTop() + 1;
            lua_rawgeti(lua, LUA_REGISTRYINDEX, anchor->reference);
            pushArguments(scope.stack);
            interpreter->CallAboveHandler(handler, resultCount);
            readResults(scope.stack);
            return true;
        } catch (const ScriptException& failure) {
            interpreter->ReportCallFailure(failure.what());
        }
    } catch (const ScriptException& tooDeep) {
        interpreter->ReportCallFailure(tooDeep.what());
    }
    return false;
}

std::string ScriptFunction::GetOrigin() const {
    std::string origin;
    Visit([&](ScriptStack& stack) {
        lua_State* lua = stack.GetLua();
        lua_Debug info{};
        // Asking with ">" takes the function off the stack, which belongs to the visit.
        lua_pushvalue(lua, -1);
        lua_getinfo(lua, ">S", &info);
        origin = info.linedefined > 0 ? Format("{0}:{1}", info.short_src, info.linedefined) : info.short_src;
    });
    return origin;
}

int ScriptTable::GetLength() const {
    int length = 0;
    Visit([&](ScriptStack& stack) { length = stack.ReadLength(-1); });
    return length;
}

void ScriptTable::LookUp(ScriptStack& stack) {
    lua_rawget(stack.GetLua(), -2);
}

}  // namespace Lightfoot
