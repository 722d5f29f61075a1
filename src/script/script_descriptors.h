#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "script/script_stack.h"

// What bindings are turned into: plain tables, from which a state is filled and the reference is written.

namespace Lightfoot {

struct ScriptParameter {
    const ScriptType* type = nullptr;
    bool isOut = false;
};

/// One C++ function that scripts can call.
struct ScriptOverload {
    static constexpr size_t kTargetSize = 2 * sizeof(void*);

    /// Reads the arguments, calls the target, pushes the results and returns their number.
    int (*call)(ScriptStack& stack, const void* target) = nullptr;

    /// The function pointer, member pointer or lambda.
    alignas(void*) std::array<std::byte, kTargetSize> target{};

    /// What the script passes, beginning with the object for a member of one.
    std::vector<const ScriptType*> inputs;
    std::vector<const ScriptType*> results;

    /// Pushes the value of one of the last inputs when it is left out.
    std::vector<std::function<void(ScriptStack&)>> defaults;

    int minCount = 0;
    int maxCount = 0;
    bool takesSelf = false;

    /// Set in place of all the above for a function that checks its own arguments.
    ScriptRawFunction raw;
};

/// A function, which has overloads, or a property, which has a getter and perhaps a setter.
struct ScriptMember {
    std::string name;

    /// One line for the reference: what the member does or holds. Empty when undescribed.
    std::string description;

    std::vector<ScriptOverload> overloads;
    ScriptOverload getter;
    ScriptOverload setter;

    bool IsProperty() const { return getter.call != nullptr; }
};

struct ScriptClass;

/// The step from a class to one of its bases, and back.
struct ScriptBase {
    using Cast = void* (*)(void*);

    const ScriptClass* base = nullptr;
    Cast toBase = nullptr;

    /// Gives null for an object of another class. Itself null when the base has no virtual functions.
    Cast toDerived = nullptr;
};

/// A class, a static class or an enum.
struct ScriptClass {
    /// Its place in the registry.
    size_t index = 0;

    /// The dotted path of its table. Empty for a class that is mentioned but not declared: its objects still travel.
    std::string name;

    const std::type_info* native = nullptr;
    const ObjectClass* objectClass = nullptr;
    const EnumInfo* enumInfo = nullptr;
    std::vector<ScriptBase> bases;
    std::vector<const ScriptMember*> members;

    /// One line for the reference. Empty when undescribed.
    std::string description;

    /// The name, or that of the C++ type when there is none.
    std::string GetDisplayName() const;

    bool IsA(const std::type_info& type) const;

    /// The object as `type`, which must be this class or one of its bases; else null.
    void* Cast(void* object, const std::type_info& type) const {
        if (firstCast.type == &type) {
            return static_cast<char*>(object) + firstCast.offset;
        }
        for (const KnownCast& cast : otherCasts) {
            if (cast.type == &type) {
                return static_cast<char*>(object) + cast.offset;
            }
        }
        return FindCast(object, type);
    }

private:
    /// Bases are never virtual, so a cast that was made once is the same step for every object.
    struct KnownCast {
        const std::type_info* type = nullptr;
        ptrdiff_t offset = 0;
    };

    void* FindCast(void* object, const std::type_info& type) const;

    /// Most classes are read as one type only. Kept in the class, that cast is found a load sooner than in the list.
    mutable KnownCast firstCast;
    mutable std::vector<KnownCast> otherCasts;
};

/// The name of a C++ type, without its scope.
std::string GetNativeTypeName(const std::type_info& type);

}  // namespace Lightfoot
