/*
 * Checks and moves values between a Lua stack and C++. A read tests the slot, then converts it,
 * and a failed test ends in ThrowMismatch with a text built from the expected type and
 * DescribeValue. Matches answers without throwing, but it is stricter than the reads about strings
 * that spell numbers, and looser about dead objects. Enum values are shifted by a code on the way
 * out and back on the way in; objects go through the interpreter's translator, which is asked for
 * a known userdata before a new one is made.
 */
#include "script/script_stack.h"

#include <cmath>
#include <limits>

#include "base/format.h"
#include "script/internal/interpreter.h"
#include "script/internal/native_closure.h"
#include "script/script_class_key.h"
#include "script/script_lifetime.h"

namespace Lightfoot {
namespace {

using Kind = ScriptType::Kind;

/// Takes the code off a number. A number without any code is taken as it is; one with another enum's code is not.
std::optional<int64_t> DecodeEnum(int64_t number, std::optional<int> code) {
    // The interval is open at both ends. With the code 20000, 20003 gives 3 and 19999 gives -1,
    // while 5 is below the code and near zero, so it stays 5. 30000 is a whole interval away and
    // gives nothing.
    const auto isNear = [number](int64_t origin) {
        return number > origin - ScriptState::kEnumValueInterval && number < origin + ScriptState::kEnumValueInterval;
    };
    if (!code || (number < *code && isNear(0))) {
        return number;
    }
    return isNear(*code) ? std::optional(number - *code) : std::nullopt;
}

}  // namespace

int64_t ScriptNumberToInteger(double number) {
    constexpr double kSignedLimit = 0x1p63;
    // Casting a double that the target type cannot hold is undefined, so each cast sits behind a
    // range test. From 2^63 up the way leads through uint64_t: 2^64 - 2048 comes out as -2048. NaN
    // fails both tests and gives the lowest value.
    if (number >= kSignedLimit && number < 2 * kSignedLimit) {
        return static_cast<int64_t>(static_cast<uint64_t>(number));
    }
    return std::abs(number) < kSignedLimit ? static_cast<int64_t>(number) : std::numeric_limits<int64_t>::min();
}

int ScriptStack::GetCount() const {
    return lua_gettop(lua);
}

void ScriptStack::Pop() {
    lua_pop(lua, 1);
}

bool ScriptStack::IsNil(int index) const {
    return lua_isnoneornil(lua, index);
}

bool ScriptStack::Matches(int index, const ScriptType& type) const {
    const int actual = lua_type(lua, index);
    // LUA_TNONE is -1 and LUA_TNIL is 0, so an argument left out and a nil are both settled here,
    // by acceptsNil alone, even for Kind::Any.
    if (actual <= LUA_TNIL) {
        return type.acceptsNil;
    }
    switch (type.kind) {
        case Kind::Any:
            return true;
        case Kind::Boolean:
            return actual == LUA_TBOOLEAN;
        case Kind::Integer:
        case Kind::Number:
            return actual == LUA_TNUMBER;
        case Kind::String:
            return actual == LUA_TSTRING;
        case Kind::Enum:
            // Asks whether a value came out, not whether it is nonzero, so an enumerator of 0
            // matches. The code is what keeps overloads on two enums apart.
            return actual == LUA_TNUMBER && DecodeEnum(ReadInteger(index), interpreter.FindEnumCode(*type.native));
        case Kind::Object: {
            // Liveness is not asked, so a destroyed object still matches its class, and it is
            // ReadObject that refuses it.
            const ObjectBox* box = ObjectBox::At(lua, index);
            return box && box->boundClass->IsA(*type.native);
        }
        case Kind::Class:
            return interpreter.classTables.FindClass(lua, index) != nullptr;
        case Kind::Function:
            return actual == LUA_TFUNCTION;
        case Kind::Table:
        case Kind::Array:
            // A class table is a table to Lua as well; leaving it out keeps it from matching both
            // Kind::Class and Kind::Table. The elements of an array are not looked at.
            return actual == LUA_TTABLE && !interpreter.classTables.FindClass(lua, index);
    }
    return false;
}

void ScriptStack::Expect(int index, const ScriptType& type) const {
    if (!Matches(index, type)) {
        ThrowMismatch(index, type);
    }
}

bool ScriptStack::ReadBoolean(int index) const {
    if (lua_type(lua, index) != LUA_TBOOLEAN) {
        ThrowMismatch(index, {Kind::Boolean});
    }
    return lua_toboolean(lua, index);
}

double ScriptStack::ReadNumber(int index) const {
    // Anything that is not a number gives zero, so only a zero needs a second look.
    const double number = lua_tonumber(lua, index);
    if (number == 0 && !lua_isnumber(lua, index)) [[unlikely]] {
        ThrowMismatch(index, {Kind::Number});
    }
    return number;
}

int64_t ScriptStack::ReadInteger(int index) const {
    return ScriptNumberToInteger(ReadNumber(index));
}

std::string_view ScriptStack::ReadString(int index) const {
    size_t size = 0;
    // A number is converted in place, so the slot itself holds a string afterwards; done to a key
    // during lua_next, that confuses the traversal. The size comes from Lua, so zero bytes inside
    // the text are kept.
    const char* text = lua_tolstring(lua, index, &size);
    if (!text) {
        ThrowMismatch(index, {Kind::String});
    }
    return {text, size};
}

int64_t ScriptStack::ReadEnum(int index, const std::type_info& type, const EnumInfo* names) const {
    const std::optional<int64_t> value = lua_type(lua, index) == LUA_TNUMBER
                                             ? DecodeEnum(ReadInteger(index), interpreter.FindEnumCode(type))
                                             : std::nullopt;
    // A flag set skips the test for a defined value, because a combination such as 1 | 2 need not
    // have a name. Matches makes no such test, so an undefined value can match and still be
    // refused here.
    if (!value || (names && !names->IsFlagSet() && !names->IsDefined(*value))) {
        ThrowMismatch(index, {Kind::Enum, &type});
    }
    return *value;
}

void* ScriptStack::ReadObject(int index, const std::type_info& type) const {
    const ObjectBox* box = ObjectBox::At(lua, index);
    // A value without a box, a dead object and a failed cast all end as null; DescribeValue tells
    // them apart in the message.
    void* object = box && box->IsAlive() ? box->boundClass->Cast(box->object, type) : nullptr;
    if (!object) {
        ThrowMismatch(index, {Kind::Object, &type});
    }
    return object;
}

std::shared_ptr<void> ScriptStack::ReadOwner(int index) const {
    const ObjectBox* box = ObjectBox::At(lua, index);
    const auto* owner = box ? std::get_if<std::shared_ptr<const void>>(&box->keeper) : nullptr;
    if (!owner) {
        throw ScriptException(Format("a shared object expected, got {0}", DescribeValue(index)));
    }
    return std::const_pointer_cast<void>(*owner);
}

const ObjectClass& ScriptStack::ReadClass(int index) const {
    const ScriptClass* boundClass = interpreter.classTables.FindClass(lua, index);
    // A class table may belong to a class without an ObjectClass. It is refused here, while the
    // ScriptClassKey conversion below passes it on with its name.
    if (!boundClass || !boundClass->objectClass) {
        ThrowMismatch(index, {Kind::Class});
    }
    return *boundClass->objectClass;
}

ScriptClassKey ScriptConvert<ScriptClassKey>::Read(ScriptStack& stack, int index) {
    // Must come first, because the result of FindClass is dereferenced below without a test.
    stack.Expect(index, kType);
    const ScriptClass& boundClass = *stack.GetInterpreter().classTables.FindClass(stack.GetLua(), index);
    return {boundClass.name, boundClass.objectClass};
}

int ScriptStack::ReadLength(int index) const {
    Expect(index, {Kind::Table});
    return static_cast<int>(lua_objlen(lua, index));
}

void ScriptStack::PushNil() {
    lua_pushnil(lua);
}

void ScriptStack::PushBoolean(bool value) {
    lua_pushboolean(lua, value);
}

void ScriptStack::PushNumber(double value) {
    lua_pushnumber(lua, value);
}

void ScriptStack::PushString(std::string_view value) {
    lua_pushlstring(lua, value.empty() ? "" : value.data(), value.size());
}

void ScriptStack::PushEnum(int64_t value, const std::type_info& type) {
    const std::optional<int> code = interpreter.FindEnumCode(type);
    if (!code && interpreter.hooks.onMissingEnumCode) {
        interpreter.hooks.onMissingEnumCode(interpreter.registry.DescribeType({Kind::Enum, &type}));
    }
    // DecodeEnum undoes this sum: 3 under the code 20000 travels as 20003.
    PushNumber(static_cast<double>(code.value_or(0) + value));
}

void ScriptStack::PushObject(const ScriptObject& object, const HandleTarget& target) {
    const Handle<HandleTarget> handle = const_cast<HandleTarget*>(&target);
    if (!handle) {
        PushNil();
    } else if (!interpreter.translator.PushKnown(lua, object, handle, objectTable)) {
        interpreter.translator.PushNew(lua, object, handle);
    }
}

void ScriptStack::PushObject(const ScriptObject& object, const Pooled& record) {
    if (!interpreter.translator.PushKnown(lua, object, objectTable)) {
        interpreter.translator.PushNew(lua, object, Ref<Pooled>(const_cast<Pooled*>(&record)));
    }
}

void ScriptStack::PushObject(const ScriptObject& object, std::shared_ptr<const void> owner) {
    if (!interpreter.translator.PushKnown(lua, object, objectTable)) {
        interpreter.translator.PushNew(lua, object, std::move(owner));
    }
}

void ScriptStack::PushCopy(const std::type_info& type, const void* value, size_t size) {
    interpreter.translator.PushCopy(lua, type, value, size);
}

void ScriptStack::PushClosure(ScriptRawFunction function, const DelegateId& id) {
    NativeClosure::Push(lua, {&interpreter, std::move(function), id});
}

void ScriptStack::PushTable(int arrayLength) {
    lua_createtable(lua, arrayLength, 0);
}

void ScriptStack::PushElement(int index, int position) {
    lua_rawgeti(lua, index, position);
}

void ScriptStack::StoreElement(int position) {
    lua_rawseti(lua, -2, position);
}

// Expects the table at -3, the key at -2 and the value at -1, and leaves all three there when it
// throws. NaN is unequal to itself, so comparing the key with itself finds it.
void ScriptStack::StorePair() {
    // Nil and NaN are the keys that the interpreter refuses, with an error that nothing would catch here.
    if (IsNil(-2) || !lua_rawequal(lua, -2, -2)) {
        throw ScriptException("a table key may be neither nil nor NaN");
    }
    lua_rawset(lua, -3);
}

std::string ScriptStack::DescribeValue(int index) const {
    if (const ObjectBox* box = ObjectBox::At(lua, index)) {
        return (box->IsAlive() ? "" : "destroyed ") + box->boundClass->GetDisplayName();
    }
    return luaL_typename(lua, index);
}

void ScriptStack::ThrowMismatch(int index, const ScriptType& expected) const {
    const std::string place = index > 0 ? Format("argument #{0}: ", index) : "";
    throw ScriptException(
        Format("{0}{1} expected, got {2}", place, interpreter.registry.DescribeType(expected), DescribeValue(index)));
}

bool IsDestroyedObject(const ScriptStack& stack, int index) {
    const ObjectBox* box = ObjectBox::At(stack.GetLua(), index);
    return box && !box->IsAlive();
}

}  // namespace Lightfoot
