/*
 * Carries a script's call to a bound native member: Run finds the BoundMember, then calls the code
 * for a function, a property read or a property write inside the interpreter's exception boundary.
 * Functions keep their member in an upvalue, while property accessors receive it as their last
 * argument. Native code reads its arguments from stack index 1 upwards, so whatever is pushed or
 * removed before the call decides what it sees. The metamethods for objects work on the box alone.
 */
#include "script/internal/dispatch.h"

#include <new>

#include "base/format.h"
#include "base/strings.h"
#include "script/internal/interpreter.h"
#include "script/internal/own_userdata.h"

namespace Lightfoot {
namespace {

/// Where a script may hand over something else: the debug library hands the accessors' own functions to scripts,
/// which may call them with any value. A member's function keeps its own in an upvalue, which `debug.setupvalue`
/// refuses to change.
[[gnu::always_inline]] inline const BoundMember& ReadBoundMember(lua_State* lua, int index, const char* where) {
    const BoundMember* bound = FindOwnUserdata<const BoundMember>(lua, index);
    if (!bound) [[unlikely]] {
        RaiseNotOwnUserdata(lua, index, where, "a bound member");
    }
    return *bound;
}

/// Runs `body(member, stack)` inside the exception boundary.
template <class Body>
int Run(lua_State* lua, int memberIndex, const char* where, Body body) {
    // The interpreter is known only through the bound member, so a wrong value here raises its
    // error outside Guard.
    const BoundMember& bound = ReadBoundMember(lua, memberIndex, where);
    return bound.interpreter->Guard(
        {*bound.interpreter, lua, lua_upvalueindex(1)}, [&](ScriptStack& stack) { return body(*bound.member, stack); },
        [&] { return Format("{0}.{1}: ", bound.owner->GetDisplayName(), bound.member->name); });
}

bool TakesCount(const ScriptOverload& overload, int count) {
    return count >= overload.minCount && count <= overload.maxCount;
}

// Arguments beyond the last input are matched against that input: with two inputs and four
// arguments, the third and fourth are both held to the second input. A raw overload accepts any
// values.
bool TakesValues(const ScriptOverload& overload, const ScriptStack& stack, int count) {
    for (int index = 1; index <= count && !overload.raw; ++index) {
        const size_t input = std::min<size_t>(index, overload.inputs.size()) - 1;
        if (!stack.Matches(index, *overload.inputs[input])) {
            return false;
        }
    }
    return true;
}

// Runs before any defaults are pushed, so the values listed are the script's own.
[[noreturn]] void ThrowInvalidArguments(const ScriptMember& member, const ScriptStack& stack) {
    std::vector<std::string> given;
    for (int index = 1; index <= stack.GetCount(); ++index) {
        given.push_back(stack.DescribeValue(index));
    }
    std::vector<std::string> expected;
    for (const ScriptOverload& overload : member.overloads) {
        const std::string inputs = stack.GetInterpreter().registry.DescribeInputs(overload);
        expected.push_back(overload.takesSelf ? "the object and " + inputs : inputs);
    }
    throw ScriptException(Format("invalid arguments ({0}), expected {1}", Join(given, ", "), Join(expected, " or ")));
}

// The values are examined only when several overloads take the count. The first match in the
// member's order wins, so a narrower overload has to stand before a wider one.
const ScriptOverload& ChooseOverload(const ScriptMember& member, const ScriptStack& stack, int count) {
    if (member.overloads.size() == 1 && TakesCount(member.overloads.front(), count)) [[likely]] {
        return member.overloads.front();
    }
    // Where the count alone decides, reading the arguments is check enough, and its errors are the more exact.
    const ScriptOverload* last = nullptr;
    int candidates = 0;
    for (const ScriptOverload& overload : member.overloads) {
        if (TakesCount(overload, count)) {
            last = &overload;
            ++candidates;
        }
    }
    if (candidates == 1) {
        return *last;
    }
    for (const ScriptOverload& overload : member.overloads) {
        if (TakesCount(overload, count) && TakesValues(overload, stack, count)) {
            return overload;
        }
    }
    ThrowInvalidArguments(member, stack);
}

// Defaults belong to the last inputs, and skipped inputs before them become nil. With four inputs,
// two defaults and one argument, input 1 gets nil, and inputs 2 and 3 get defaults 0 and 1. Each
// push lands on the next argument's index, so the order matters.
void PushDefaults(const ScriptOverload& overload, ScriptStack& stack, size_t count) {
    const size_t firstDefault = overload.inputs.size() - overload.defaults.size();
    for (size_t input = count; input < overload.inputs.size(); ++input) {
        if (input < firstDefault) {
            stack.PushNil();
        } else {
            overload.defaults[input - firstDefault](stack);
        }
    }
}

int Call(const ScriptOverload& overload, ScriptStack& stack) {
    return overload.call(stack, overload.target.data());
}

}  // namespace

// Lua frees this memory without running a destructor, which suffices while BoundMember holds
// nothing but plain pointers.
void PushBoundMember(lua_State* lua, const BoundMember& bound) {
    new (lua_newuserdata(lua, sizeof(BoundMember))) BoundMember(bound);
}

int CallMember(lua_State* lua) {
    return Run(lua, lua_upvalueindex(2), "bound function: upvalue #2",
               [lua](const ScriptMember& member, ScriptStack& stack) {
                   // Taken before the defaults are pushed, because they would raise the count by
                   // which the overload is chosen.
                   const int count = lua_gettop(lua);
                   const ScriptOverload& overload = ChooseOverload(member, stack, count);
                   if (!overload.defaults.empty()) {
                       PushDefaults(overload, stack, count);
                   }
                   return overload.raw ? overload.raw(stack) : Call(overload, stack);
               });
}

int CallUnaryOperator(lua_State* lua) {
    // With the second operand left in place the count would be 2, and an overload for the object
    // alone would not be found.
    lua_settop(lua, 1);
    return CallMember(lua);
}

int ReadProperty(lua_State* lua) {
    return Run(lua, 2, "property read: argument #2",
               [](const ScriptMember& member, ScriptStack& stack) { return Call(member.getter, stack); });
}

int WriteProperty(lua_State* lua) {
    return Run(lua, 3, "property write: argument #3", [lua](const ScriptMember& member, ScriptStack& stack) {
        if (!member.setter.call) {
            throw ScriptException("the property is read-only");
        }
        if (!member.setter.takesSelf) {
            // A setter without an object expects the value at index 1. The BoundMember moves from
            // 3 to 2 but stays on the stack, which keeps it from being collected during the call.
            lua_remove(lua, 1);
        }
        return Call(member.setter, stack);
    });
}

int DescribeObject(lua_State* lua) {
    const ObjectBox* box = ObjectBox::At(lua, 1);
    if (box && box->IsAlive()) {
        lua_pushfstring(lua, "%s: %p", box->boundClass->GetDisplayName().c_str(), box->object);
    } else {
        lua_pushliteral(lua, "null");
    }
    return 1;
}

int FinalizeObject(lua_State* lua) {
    // A script's own finalizer may still come across the box, so it is left dead rather than destroyed.
    if (ObjectBox* box = ObjectBox::At(lua, 1); box && box->wholeType) {
        // Cleared first, so that the box already counts as dead if letting go of the keeper
        // destroys the object.
        box->object = nullptr;
        box->keeper = {};
    }
    return 0;
}

}  // namespace Lightfoot
