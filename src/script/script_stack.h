#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "base/arena.h"
#include "base/enum_names.h"
#include "base/event.h"
#include "base/handle.h"
#include "script/script_exception.h"

struct lua_State;

namespace Vellum {
class ObjectClass;
}

namespace Lightfoot {

class Interpreter;
class ScriptStack;

/// A native function that reads its own arguments, pushes its results and returns their number.
using ScriptRawFunction = std::function<int(ScriptStack&)>;

/// How a C++ type travels to and from scripts; see script_convert.h.
template <class T>
struct ScriptConvert;

/// What a C++ type looks like to a script. Overloads are chosen by it, and the reference is written from it.
struct ScriptType {
    enum class Kind : uint8_t { Any, Boolean, Integer, Number, String, Enum, Object, Class, Function, Table, Array };

    Kind kind = Kind::Any;
    const std::type_info* native = nullptr;  ///< Of an object or an enum.
    const ScriptType* element = nullptr;     ///< Of an array.
    bool acceptsNil = false;
    bool isOptional = false;  ///< May be left out at the end of a call.
    bool isRepeated = false;  ///< Stands for all remaining arguments.

    constexpr ScriptType With(bool ScriptType::* flag) const {
        ScriptType type = *this;
        type.*flag = true;
        return type;
    }
};

/// A C++ object, both as the class by which it is known and as the class that it really is.
struct ScriptObject {
    const std::type_info* knownType;
    void* known;
    const std::type_info* wholeType;
    void* whole;

    template <class T>
    static ScriptObject Of(const T& object) {
        T* known = const_cast<T*>(&object);
        if constexpr (std::is_polymorphic_v<T>) {
            return {&typeid(T), known, &typeid(object), dynamic_cast<void*>(known)};
        } else {
            return {&typeid(T), known, &typeid(T), known};
        }
    }
};

/// Truncates. What does not fit gives the lowest value, except that the unsigned range wraps around.
int64_t ScriptNumberToInteger(double number);

/// The values of one call between a script and C++. Arguments count from 1, and -1 is the value pushed last.
/// Every Read throws ScriptException when the value is of another type, or is an object that is gone.
class ScriptStack {
public:
    /// `objectTable` is where the running function has the table of all userdata at hand, or 0.
    ScriptStack(Interpreter& interpreter, lua_State* lua, int objectTable = 0)
        : interpreter(interpreter), lua(lua), objectTable(objectTable) {}

    /// These two take any type that ScriptConvert knows, and need script_convert.h.
    template <class T>
    decltype(auto) Read(int index) {
        return ScriptConvert<T>::Read(*this, index);
    }

    template <class T>
    void Push(const T& value) {
        ScriptConvert<std::decay_t<const T>>::Push(*this, value);
    }

    /// For code that works with the interpreter's own interface.
    lua_State* GetLua() const { return lua; }
    Interpreter& GetInterpreter() const { return interpreter; }

    int GetCount() const;
    void Pop();

    /// Also true of an argument that was left out.
    bool IsNil(int index) const;
    bool Matches(int index, const ScriptType& type) const;
    void Expect(int index, const ScriptType& type) const;

    bool ReadBoolean(int index) const;

    /// Both also take a string that spells a number.
    double ReadNumber(int index) const;
    int64_t ReadInteger(int index) const;

    /// Also takes a number. The text ends in a zero byte, and lives as long as the value is on the stack.
    std::string_view ReadString(int index) const;
    int64_t ReadEnum(int index, const std::type_info& type, const EnumInfo* names) const;
    void* ReadObject(int index, const std::type_info& type) const;

    /// What keeps a shared object alive.
    std::shared_ptr<void> ReadOwner(int index) const;
    const ObjectClass& ReadClass(int index) const;

    /// The length of the array at `index`.
    int ReadLength(int index) const;

    void PushNil();
    void PushBoolean(bool value);
    void PushNumber(double value);
    void PushString(std::string_view value);
    void PushEnum(int64_t value, const std::type_info& type);

    /// Each gives the userdata that the object already has, if it has one.
    void PushObject(const ScriptObject& object, const HandleTarget& target);
    void PushObject(const ScriptObject& object, const Pooled& record);
    void PushObject(const ScriptObject& object, std::shared_ptr<const void> owner);

    /// Pushes a userdata with a copy of a trivially copyable value.
    void PushCopy(const std::type_info& type, const void* value, size_t size);

    /// Pushes a C++ callback. Read back as a delegate, it has the given identity.
    void PushClosure(ScriptRawFunction function, const DelegateId& id = DelegateId::Unique());

    void PushTable(int arrayLength = 0);
    void PushElement(int index, int position);

    /// Pops a value, or a key and a value, into the table beneath.
    void StoreElement(int position);
    void StorePair();

    /// "nil", "number", "Vellum.Transform", "destroyed Vellum.Transform" and so on.
    std::string DescribeValue(int index) const;

private:
    [[noreturn]] void ThrowMismatch(int index, const ScriptType& expected) const;

    Interpreter& interpreter;
    lua_State* lua;
    int objectTable;
};

}  // namespace Lightfoot
