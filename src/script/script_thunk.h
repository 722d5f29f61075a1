/*
 * Turns bound functions, fields and events into ScriptThunk records, and holds the functions that
 * those records call. When a member is bound, the builders work out its parameter and result types
 * and pass them to Describe with the member pointer or lambda as the target. When a script calls
 * it, CallFunction, GetField, SetField or GetEvent casts the target back to its type and takes the
 * object from slot 1, unless the member is static. Construct and the two casts between bases and
 * derived classes complete the bindings.
 */
#pragma once

#include <functional>
#include <type_traits>

#include "script/script_convert.h"
#include "script/script_descriptors.h"
#include "script/script_event.h"

// The code between a script's call and a C++ member. The member itself is data, so all members of a class that have
// one signature share one thunk. `Self` is the bound class, or void for a static member.

namespace Lightfoot {

/// An overload as the templates hand it to the registry.
struct ScriptThunk {
    // Returns the number of results pushed. The target must be of the very type that the function
    // was instantiated with, as it is cast back unchecked.
    int (*call)(ScriptStack& stack, const void* target) = nullptr;
    // Points at the object given to Describe, so its bytes must be copied before that object goes
    // away.
    const void* target = nullptr;
    size_t targetSize = 0;
    const ScriptType* self = nullptr;

    /// Both end in an entry without a type.
    const ScriptParameter* parameters = nullptr;
    const ScriptType* const* results = nullptr;
};

namespace ScriptDetail {

template <class Result, class... Parameters>
struct Signature {};

// These are declared for decltype and have no bodies. A lambda goes through its operator(), which
// may therefore be neither overloaded nor a template.
template <class Result, class... Parameters>
Signature<Result, Parameters...> SignatureOf(Result (*)(Parameters...));
template <class Result, class Owner, class... Parameters>
Signature<Result, Parameters...> SignatureOf(Result (Owner::*)(Parameters...));
template <class Result, class Owner, class... Parameters>
Signature<Result, Parameters...> SignatureOf(Result (Owner::*)(Parameters...) const);
template <class Lambda>
auto SignatureOf(Lambda) -> decltype(SignatureOf(&Lambda::operator()));

template <class Result, class First, class... Parameters>
Signature<Result, Parameters...> WithoutFirst(Signature<Result, First, Parameters...>);

// The closing {} is the end mark, and also keeps the array from being empty. The arrays have
// static storage, so a thunk may hold pointers to them.
template <class... Parameters>
inline constexpr ScriptParameter kParameters[] = {
    {&ScriptConvert<std::remove_cvref_t<Parameters>>::kType, IsScriptOut<Parameters>()}..., {}};

template <class Self>
inline constexpr const ScriptType* kSelf = &ScriptConvert<Self>::kType;
template <>
inline constexpr const ScriptType* kSelf<void> = nullptr;

template <class Self, class Target, class Result, class... Parameters>
ScriptThunk Describe(int (*call)(ScriptStack&, const void*), const Target& target) {
    // The target travels as plain bytes, so a lambda that captures something with its own copying
    // or destructor, such as a std::string, is refused.
    static_assert(std::is_trivially_copyable_v<Target> && sizeof(Target) <= ScriptOverload::kTargetSize,
                  "A bound lambda may capture two pointers at most");
    return {call,
            &target,
            sizeof(Target),
            kSelf<Self>,
            kParameters<Parameters...>,
            ScriptResults<std::remove_cvref_t<Result>>::kTypes};
}

template <class Self, class Function, class Result, class... Parameters>
int CallFunction(ScriptStack& stack, const void* target) {
    const Function& function = *static_cast<const Function*>(target);
    if constexpr (std::is_void_v<Self>) {
        return ScriptArguments<Parameters...>(stack, 1).template Apply<Result>(stack, function);
    } else {
        // The object takes slot 1, so the arguments start at 2. It is read first, so a wrong
        // object is reported before a wrong argument.
        Self& self = ScriptConvert<Self>::Read(stack, 1);
        return ScriptArguments<Parameters...>(stack, 2).template Apply<Result>(stack, function, self);
    }
}

template <class Self, class Function, class Result, class... Parameters>
ScriptThunk DescribeFunction(const Function& function, Signature<Result, Parameters...>) {
    return Describe<Self, Function, Result, Parameters...>(CallFunction<Self, Function, Result, Parameters...>,
                                                           function);
}

/// For a member function, or a function or lambda that takes the object first, or a static function.
template <class Self, class Function>
ScriptThunk FunctionThunk(const Function& function) {
    using Declared = decltype(SignatureOf(function));
    // A member function pointer does not list its object among the parameters. A free function or
    // lambda bound to a class does, as the first one, which has to be dropped or scripts would see
    // it as an argument.
    if constexpr (std::is_void_v<Self> || std::is_member_function_pointer_v<Function>) {
        return DescribeFunction<Self>(function, Declared());
    } else {
        return DescribeFunction<Self>(function, decltype(WithoutFirst(Declared()))());
    }
}

template <class Self, class Pointer>
auto& FindField(ScriptStack& stack, const void* target) {
    const Pointer pointer = *static_cast<const Pointer*>(target);
    if constexpr (std::is_void_v<Self>) {
        return *pointer;
    } else {
        return ScriptConvert<Self>::Read(stack, 1).*pointer;
    }
}

template <class Self, class Pointer>
int GetField(ScriptStack& stack, const void* target) {
    stack.Push(FindField<Self, Pointer>(stack, target));
    return 1;
}

template <class Self, class Pointer, class T>
int SetField(ScriptStack& stack, const void* target) {
    T& field = FindField<Self, Pointer>(stack, target);
    field = stack.Read<T>(std::is_void_v<Self> ? 1 : 2);
    return 0;
}

template <class Self, class T, class Pointer>
ScriptThunk GetterThunk(const Pointer& pointer) {
    return Describe<Self, Pointer, T>(GetField<Self, Pointer>, pointer);
}

template <class Self, class T, class Pointer>
ScriptThunk SetterThunk(const Pointer& pointer) {
    // A const field gives an empty thunk with a null call, since the assignment in SetField would
    // not compile.
    if constexpr (std::is_const_v<T>) {
        return {};
    } else {
        return Describe<Self, Pointer, void, T>(SetField<Self, Pointer, T>, pointer);
    }
}

template <class Self, class Access>
int GetEvent(ScriptStack& stack, const void* target) {
    const Access access = *static_cast<const Access*>(target);
    if constexpr (!std::is_void_v<Self>) {
        // Read only for its check, so that a wrong object fails here and not at the first use of
        // the event.
        ScriptConvert<Self>::Read(stack, 1);
        // Captures the script value rather than a C++ pointer, and asks it for the object again at
        // each use.
        stack.Push(ScriptEvent(
            [access, owner = ScriptValue(stack, 1)]() -> auto& { return std::invoke(access, *owner.As<Self*>()); }));
    } else if constexpr (std::is_invocable_v<Access>) {
        stack.Push(ScriptEvent(access));
    } else {
        stack.Push(ScriptEvent([access]() -> auto& { return *access; }));
    }
    return 1;
}

template <class Self, class Access>
ScriptThunk EventThunk(const Access& access) {
    return Describe<Self, Access, ScriptEvent>(GetEvent<Self, Access>, access);
}

template <class T, class... Parameters>
auto Construct(Parameters... arguments) {
    // The type decides who owns the result: Object::Create, the value itself, or a shared_ptr. The
    // braces for values also take aggregates, but refuse narrowing arguments.
    if constexpr (std::derived_from<T, Object>) {
        return Object::Create<T>(std::forward<Parameters>(arguments)...);
    } else if constexpr (std::is_trivially_copyable_v<T>) {
        return T{std::forward<Parameters>(arguments)...};
    } else {
        return std::make_shared<T>(std::forward<Parameters>(arguments)...);
    }
}

template <class Derived, class BaseClass>
void* ToBase(void* object) {
    static_assert(requires(BaseClass* base) { static_cast<Derived*>(base); }, "A bound base may not be virtual");
    // The address must be that of a Derived. Going through that type adds the offset of the base,
    // which is not zero for, say, a second base with data.
    return static_cast<BaseClass*>(static_cast<Derived*>(object));
}

template <class Derived, class BaseClass>
constexpr ScriptBase::Cast ToDerived() {
    // A dynamic_cast down needs a polymorphic source, so other bases get null instead of a cast.
    // The lambda itself gives null for an object that is not a Derived.
    if constexpr (std::is_polymorphic_v<BaseClass>) {
        return [](void* object) -> void* { return dynamic_cast<Derived*>(static_cast<BaseClass*>(object)); };
    } else {
        return nullptr;
    }
}

}  // namespace ScriptDetail
}  // namespace Lightfoot
