#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

#include "base/prelude.h"

/// Gives a class derived from Object its run-time description. It is the first line of the class's body:
///
///     class Lantern : public Behaviour {
///         VELLUM_CLASS(Lantern, Behaviour)
///     public:
#define VELLUM_CLASS(Name, BaseName)                                                                                  \
public:                                                                                                               \
    using DescribedClass = Name;                                                                                      \
    static const ::Vellum::ObjectClass& StaticClass() {                                                               \
        static const ::Vellum::ObjectClass description(#Name, &BaseName::StaticClass(), ::Vellum::FactoryOf<Name>()); \
        return description;                                                                                           \
    }                                                                                                                 \
    const ::Vellum::ObjectClass& GetClass() const override {                                                          \
        return StaticClass();                                                                                         \
    }                                                                                                                 \
                                                                                                                      \
private:

namespace Vellum {

class Object;

/// What is known at run time of a class derived from Object: its name, its bases and how to make one.
/// There is one description for each class, so descriptions are compared by address.
class ObjectClass {
public:
    using Factory = Object* (*)();

    ObjectClass(std::string_view name, const ObjectClass* base, Factory factory);
    ObjectClass(const ObjectClass&) = delete;
    ObjectClass& operator=(const ObjectClass&) = delete;

    std::string_view GetName() const { return name; }

    /// Null for Object itself.
    const ObjectClass* GetBase() const { return depth > 0 ? lineage[depth - 1] : nullptr; }

    /// Whether this is the other class or derives from it.
    bool IsA(const ObjectClass& other) const { return lineage[other.depth] == &other; }

    /// False for a class that is abstract or has no public default constructor.
    bool IsCreatable() const { return factory != nullptr; }

private:
    friend class Object;

    static constexpr size_t kMaxDepth = 12;

    std::string_view name;
    Factory factory;
    size_t depth = 0;
    std::array<const ObjectClass*, kMaxDepth> lineage{};  // From Object down to this class, then null.
};

template <class T>
constexpr ObjectClass::Factory FactoryOf() {
    if constexpr (std::is_default_constructible_v<T>) {
        return []() -> Object* { return new T(); };
    } else {
        return nullptr;
    }
}

/// The description of T. Unlike T::StaticClass(), it refuses a class that would pass for its base.
template <class T>
const ObjectClass& ClassOf() {
    static_assert(std::is_same_v<typename T::DescribedClass, T>, "The class lacks its VELLUM_CLASS line");
    return T::StaticClass();
}

/// The classes that templates, scenes and assets may name. Each module registers its own when it starts;
/// registering a class again does nothing, and classes stay registered for the life of the process.
class ClassRegistry {
public:
    template <class... Classes>
    static void Register() {
        (Register(ClassOf<Classes>()), ...);
    }

    /// Throws when another class has the same name.
    static void Register(const ObjectClass& objectClass);

    /// Null when no class of that name is registered.
    static const ObjectClass* Find(std::string_view name);
};

}  // namespace Vellum
