#include "script/script_value.h"

#include "script/internal/interpreter.h"
#include "script/internal/native_closure.h"

namespace Lightfoot {

/// A registry reference, shared by the copies of a value.
struct ScriptValue::Anchor {
    ~Anchor() {
        if (const std::shared_ptr<Interpreter> open = Lock()) {
            open->Release(reference);
        }
    }

    // Returned as it is, since a copy would count the holders up and down once more, under a lock of the bus.
    std::shared_ptr<Interpreter> Lock() const {
        std::shared_ptr<Interpreter> locked = interpreter.lock();
        if (locked && locked->isDisposed) {
            locked.reset();
        }
        return locked;
    }

    std::weak_ptr<Interpreter> interpreter;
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
    return anchor && anchor->Lock();
}

DelegateId ScriptValue::GetId() const {
    return anchor ? anchor->id : DelegateId();
}

void ScriptValue::PushTo(ScriptStack& stack) const {
    if (anchor && anchor->Lock().get() == &stack.GetInterpreter()) {
        lua_rawgeti(stack.GetLua(), LUA_REGISTRYINDEX, anchor->reference);
    } else {
        stack.PushNil();
    }
}

void ScriptValue::Visit(ScriptStep step) const {
    if (std::shared_ptr<Interpreter> interpreter = anchor ? anchor->Lock() : nullptr) {
        Interpreter::Scope scope(std::move(interpreter));
        lua_rawgeti(scope.stack.GetLua(), LUA_REGISTRYINDEX, anchor->reference);
        step(scope.stack);
    }
}

void ScriptValue::Invoke(ScriptStep pushArguments, int resultCount, ScriptStep readResults) const {
    const std::shared_ptr<Interpreter> interpreter = anchor ? anchor->Lock() : nullptr;
    if (!interpreter) {
        return;
    }
    try {
        Interpreter::Scope scope(*interpreter);
        lua_State* lua = scope.stack.GetLua();
        interpreter->PushErrorHandler();
        lua_rawgeti(lua, LUA_REGISTRYINDEX, anchor->reference);
        const int function = lua_gettop(lua);
        pushArguments(scope.stack);
        interpreter->CallAboveHandler(lua_gettop(lua) - function, resultCount);
        readResults(scope.stack);
    } catch (const ScriptException& failure) {
        interpreter->ReportCallFailure(failure.what());
    }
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
