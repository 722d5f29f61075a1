/*
 * Calls the members of the named bound classes with arguments spoiled on purpose, and records each
 * checked call whose error lacks the "Class.member:" label. MisuseAllBindings walks the registry
 * with one Misuser, whose TryClass sets the class table, member and label that the later steps
 * read. The Try methods then choose an argument count and a flaw, ExpectError pushes the callee
 * and its arguments, and Call runs them protected and restores the stack height. Raw overloads
 * take the same way through Call, but their errors are not judged.
 */
#include "tests/support/script_misuse.h"

#include <algorithm>
#include <memory>

#include "base/numbers.h"
#include "base/strings.h"
#include "script/internal/interpreter.h"

namespace Lightfoot {
namespace {

using Kind = ScriptType::Kind;

enum class Flaw { None, Wrong, Foreign, Dead };

/// Which argument of a call is spoiled, and how.
struct Spoil {
    Flaw flaw = Flaw::None;
    // Counted from zero. The default -1 matches no argument, so an empty Spoil leaves the whole
    // call unspoiled.
    int position = -1;
};

class Misuser {
public:
    explicit Misuser(ScriptState& state)
        : state(state),
          stack(state.GetStack()),
          lua(stack.GetLua()),
          read(state.DoString("return function(key, object) return object[key] end")),
          write(state.DoString("return function(key, object, value) object[key] = value end")) {}

    void TryClass(const ScriptClass& boundClass) {
        classTable = state.DoString("return " + boundClass.name);
        for (const ScriptMember* tried : boundClass.members) {
            member = tried;
            label = boundClass.name + "." + member->name;
            if (member->IsProperty()) {
                // Accessors are tried with spoiled arguments but not with wrong counts. One
                // without inputs gives the loop in TryArguments nothing to do.
                TryArguments(member->getter);
                TryArguments(member->setter);
            }
            for (const ScriptOverload& overload : member->overloads) {
                TryOverload(overload);
            }
        }
    }

    MisuseReport report;

private:
    // Names with two leading underscores are Lua's metamethods. They keep their names in
    // PushCallee and get no surplus argument in TryOverload.
    bool IsOperator() const { return member->name.starts_with("__"); }

    template <class Predicate>
    bool AnyOverload(Predicate predicate) const {
        return std::ranges::any_of(member->overloads, predicate);
    }

    void TryOverload(const ScriptOverload& overload) {
        if (overload.raw) {
            TryRaw(overload);
            return;
        }
        // The interpreter itself hands some operators an operand too many.
        const int mostArguments = CountOf(overload.inputs) + (IsOperator() ? 0 : 1);
        // An overload with two inputs, of which one is optional, is tried with 0 to 3 arguments: 0
        // and 3 must fail, while 1 and 2 are skipped. A count that any sibling overload takes is
        // skipped too, because such a call is valid.
        for (int count = 0; count <= mostArguments; ++count) {
            if (!AnyOverload([&](const auto& other) { return count >= other.minCount && count <= other.maxCount; })) {
                ExpectError(overload, count, {});
            }
        }
        TryArguments(overload);
    }

    // Spoils one position at a time and keeps the others plausible, so that an error can be put
    // down to that position.
    void TryArguments(const ScriptOverload& overload) {
        const int count = CountOf(overload.inputs);
        for (int position = 0; position < count; ++position) {
            const auto takesAnything = [&](const ScriptOverload& other) {
                return other.raw || (IsIndexOf(position, other.inputs) && other.inputs[position]->kind == Kind::Any);
            };
            // A position where some overload takes any value cannot prove a fault, since the
            // spoiled value may be valid there. The overload is also asked by itself, because a
            // getter or setter is a field of its own beside the member's overloads.
            if (takesAnything(overload) || AnyOverload(takesAnything)) {
                continue;
            }
            // Only an object of the class leads to the class's properties.
            if (!(member->IsProperty() && overload.takesSelf && position == 0)) {
                ExpectError(overload, count, {Flaw::Wrong, position});
                ExpectError(overload, count, {Flaw::Foreign, position});
            }
            if (overload.inputs[position]->kind == Kind::Object) {
                ExpectError(overload, count, {Flaw::Dead, position});
            }
        }
    }

    void TryRaw(const ScriptOverload& overload) {
        constexpr int kMostArguments = 4;
        for (int count = 1; count <= kMostArguments; ++count) {
            const int top = stack.GetCount();
            PushCallee(overload);
            for (int position = 0; position < count; ++position) {
                lua_newuserdata(lua, 0);
            }
            // The returned error is dropped: failing and succeeding are both fine here, and only
            // the attempt is counted.
            Call(top);
        }
    }

    void ExpectError(const ScriptOverload& overload, int count, Spoil spoil) {
        const int top = stack.GetCount();
        PushCallee(overload);
        for (int position = 0; position < count; ++position) {
            // A surplus argument has no declared type, so a default one decides what is pushed.
            const ScriptType type = IsIndexOf(position, overload.inputs) ? *overload.inputs[position] : ScriptType{};
            PushArgument(type, position == spoil.position ? spoil.flaw : Flaw::None);
        }
        const std::string error = Call(top);
        // The colon keeps a label from matching a longer member name: "Lamp.Flick:" is not in
        // "Lamp.Flicker: ...". A call that succeeds returns an empty text, which never holds the
        // label, so it is reported as well.
        if (!Contains(error, label + ":")) {
            // Positions are reported from one, so 0 stands for a call without a spoiled argument.
            report.faults.push_back(Format("{0} with {1} arguments, flaw {2} at {3}: {4}", label, count, spoil.flaw,
                                           spoil.position + 1, error.empty() ? "accepted" : error));
        }
    }

    // Leaves the function on the stack, and for a property also the arguments that come before the
    // declared inputs: the key and, when the accessor takes no self, the class table as the
    // object.
    void PushCallee(const ScriptOverload& overload) {
        const auto& rename = stack.GetInterpreter().hooks.rename;
        // Scripts see the renamed member, while the label keeps the bound name. Lua looks
        // metamethods up by fixed names, so those are not renamed.
        const std::string name = rename && !IsOperator() ? rename(member->name) : member->name;
        if (!member->IsProperty()) {
            stack.Push(classTable);
            lua_getfield(lua, -1, name.c_str());
            // The table has to go from under the function, because Call takes the first slot above
            // `top` for the callee.
            lua_remove(lua, -2);
            return;
        }
        stack.Push(&overload == &member->getter ? read : write);
        stack.Push(name);
        if (!overload.takesSelf) {
            stack.Push(classTable);
        }
    }

    // The flaw is looked at before the type, so a dead object is pushed even where nil would be
    // accepted.
    void PushArgument(const ScriptType& type, Flaw flaw) {
        if (flaw == Flaw::Wrong) {
            lua_newthread(lua);
        } else if (flaw == Flaw::Foreign) {
            lua_newuserdata(lua, 0);
        } else if (type.kind == Kind::Object) {
            PushStandIn(*type.native, flaw == Flaw::Dead);
        } else {
            PushPlain(type);
        }
    }

    void PushStandIn(const std::type_info& type, bool isDead) {
        // Room for the largest bound class, placed at the strictest alignment that one asks for (a transform keeps
        // to cache lines), which a copy in the interpreter's memory does not have by itself.
        constexpr size_t kStandInSize = 1024;
        constexpr size_t kStrictestAlignment = 64;
        // The extra 64 bytes pay for the alignment, which skips 63 at most. A copy that starts 16
        // bytes past a boundary loses 48 of its 1088 bytes, and the 1040 left still hold the 1024.
        constexpr std::array<std::byte, kStandInSize + kStrictestAlignment> kBlank{};
        stack.PushCopy(type, kBlank.data(), kBlank.size());
        ObjectBox& box = *ObjectBox::At(lua, -1);
        size_t room = kBlank.size();
        box.object = isDead ? nullptr : std::align(kStrictestAlignment, kStandInSize, box.object, room);
    }

    // Pushes a value meant to pass the check of its type, so that it does not raise the error in
    // place of the spoiled argument.
    void PushPlain(const ScriptType& type) {
        const ScriptClass* enumClass = type.kind == Kind::Enum ? state.GetRegistry().Find(*type.native) : nullptr;
        if (type.acceptsNil) {
            stack.PushNil();
        } else if (enumClass && enumClass->enumInfo) {
            // Zero need not be a member of the enum, so its first member is used; the list must
            // not be empty.
            stack.Push(enumClass->enumInfo->GetMembers().front().value);
        } else if (type.kind == Kind::Boolean) {
            stack.Push(false);
        } else if (type.kind == Kind::String) {
            stack.Push("text");
        } else if (type.kind == Kind::Class) {
            stack.Push(state.GetGlobals().Get<ScriptTable>("Vellum").Get<ScriptValue>("Transform"));
        } else if (type.kind == Kind::Array) {
            stack.PushTable();
        } else {
            stack.Push(0);
        }
    }

    /// Calls what lies above `top` and returns the error.
    std::string Call(int top) {
        ++report.attempts;
        // All that lies above `top`, less the function, is an argument. A setter without self has
        // the function, key, class table and value there: 4 slots, so 3 arguments.
        const bool hasFailed = lua_pcall(lua, stack.GetCount() - top - 1, 0, 0) != LUA_OK;
        const std::string error = hasFailed ? stack.Read<std::string>(-1) : "";
        // This drops the error message too, so the text must have been copied before. The height
        // is then the same after success and failure.
        lua_settop(lua, top);
        return error;
    }

    // The order of these fields matters: the stack is built from the state and `lua` from the
    // stack, and members are initialised as declared.
    ScriptState& state;
    ScriptStack stack;
    lua_State* lua;
    ScriptValue read;
    ScriptValue write;
    ScriptValue classTable;
    const ScriptMember* member = nullptr;
    std::string label;
};

}  // namespace

MisuseReport MisuseAllBindings(ScriptState& state) {
    Misuser misuser(state);
    // By index, because a stand-in of an undeclared class adds that class.
    const std::deque<ScriptClass>& classes = state.GetRegistry().GetClasses();
    // The size is read again in each round, so classes added on the way get their turn. A deque
    // that grows at its end leaves references to its elements valid, and TryClass holds one
    // meanwhile.
    for (size_t index = 0; index < classes.size(); ++index) {
        // TryClass finds the class table by evaluating the name, so a class without one cannot be
        // tried.
        if (!classes[index].name.empty()) {
            misuser.TryClass(classes[index]);
        }
    }
    return misuser.report;
}

}  // namespace Lightfoot
