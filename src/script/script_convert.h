/*
 * Translates values between Lua and C++ for bound functions, with the rules chosen at compile time
 * from the C++ type. ScriptConvert handles one value, ScriptResults the results of a function, and
 * ScriptArguments a whole call: it reads the inputs into its ScriptArgument bases, calls the
 * target, then pushes the result and after it the out parameters. What Read returns is stored
 * there until the call ends, so a parameter may be a view or a reference. Functions travel both
 * ways: one from a script becomes a ScriptCallback, and one from C++ becomes a closure that runs
 * through ScriptArguments.
 */
#pragma once

#include <array>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/bytes.h"
#include "base/utf.h"
#include "engine/scene/object.h"
#include "script/script_value.h"

// One ScriptConvert for each family of C++ types. It has the type as scripts see it (kType), Read and Push.
// A binding file may add its own for a type that should travel as something else.

namespace Lightfoot {

/// As the last parameter of a bound function: all remaining arguments.
template <class T>
struct ScriptRest : std::vector<T> {};

/// Shows scripts an object that is neither an engine object, nor pooled, nor shared. It must outlive the state.
template <class T>
std::shared_ptr<T> ScriptBorrow(T* object) {
    // The aliasing constructor with an empty owner gives a pointer that is not null but has no
    // reference count. It passes the null test in Push and never deletes the object.
    return {std::shared_ptr<void>(), object};
}

// Decides three things: Push hands such an object over with its identity, a plain pointer to it
// may be pushed, and a non-const reference to it is an input, not a result.
template <class T>
concept ScriptChecked = std::derived_from<T, HandleTarget> || std::derived_from<T, Pooled>;

// Holds for classes derived from std::enable_shared_from_this.
template <class T>
concept ScriptSelfSharing = requires(T& object) { object.shared_from_this(); };

/// Any class. Engine objects, pooled records and shared objects keep their identity; all others are copied.
template <class T>
struct ScriptConvert {
    // Types that match no specialization land here, and a non-class among them stops the build.
    static_assert(std::is_class_v<T>, "Scripts cannot take this type");
    using BoundClass = T;
    static constexpr ScriptType kType{ScriptType::Kind::Object, &typeid(T)};

    static T& Read(ScriptStack& stack, int index) { return *static_cast<T*>(stack.ReadObject(index, typeid(T))); }

    static void Push(ScriptStack& stack, const T& object) {
        // The first branch that fits wins, so identity comes before copying. A trivially copyable
        // pooled record would also fit the copy branch and lose its identity there.
        if constexpr (std::derived_from<T, Object>) {
            stack.PushObject(ScriptObject::Of<Object>(object), static_cast<const HandleTarget&>(object));
        } else if constexpr (ScriptChecked<T>) {
            stack.PushObject(ScriptObject::Of(object), object);
        } else if constexpr (ScriptSelfSharing<T>) {
            // shared_from_this() throws std::bad_weak_ptr unless a shared_ptr already owns the
            // object.
            stack.PushObject(ScriptObject::Of(object), object.shared_from_this());
        } else if constexpr (std::is_trivially_copyable_v<T>) {
            // ObjectTranslator::PushCopy puts the bytes directly behind an ObjectBox, where
            // pointer alignment is all that can be relied on.
            static_assert(alignof(T) <= alignof(void*));
            stack.PushCopy(typeid(T), &object, sizeof(T));
        } else {
            // The script gets an object of its own, so later changes to the original do not reach
            // it.
            stack.Push(std::make_shared<T>(object));
        }
    }
};

/// Anything that points at an object, or at nothing, which is nil.
template <class T>
struct ScriptPointerConvert {
    static constexpr ScriptType kType = ScriptConvert<T>::kType.With(&ScriptType::acceptsNil);

    static T* Read(ScriptStack& stack, int index) {
        // Nil must be caught first, since the Read for T returns a reference and cannot express
        // null.
        return stack.IsNil(index) ? nullptr : &ScriptConvert<T>::Read(stack, index);
    }

    static void Push(ScriptStack& stack, const T* object) {
        static_assert(ScriptChecked<T> || ScriptSelfSharing<T>,
                      "A script could outlive this object: return a value, a shared_ptr or ScriptBorrow(object)");
        if (object) {
            ScriptConvert<T>::Push(stack, *object);
        } else {
            stack.PushNil();
        }
    }
};

// T* and const T* share one conversion. const char* has a specialization of its own, which is
// text.
template <class T>
struct ScriptConvert<T*> : ScriptPointerConvert<std::remove_const_t<T>> {};

template <class Pointer, class T>
struct ScriptCheckedPointerConvert {
    static constexpr ScriptType kType = ScriptConvert<T*>::kType;
    static Pointer Read(ScriptStack& stack, int index) { return ScriptConvert<T*>::Read(stack, index); }
    // Get() resolves the pointer at the time of the push, and null reaches the script as nil.
    static void Push(ScriptStack& stack, const Pointer& object) { ScriptConvert<T*>::Push(stack, object.Get()); }
};

template <class T>
struct ScriptConvert<Handle<T>> : ScriptCheckedPointerConvert<Handle<T>, T> {};

template <class T>
struct ScriptConvert<Ref<T>> : ScriptCheckedPointerConvert<Ref<T>, T> {};

template <class T>
struct ScriptConvert<std::shared_ptr<T>> {
    static constexpr ScriptType kType = ScriptConvert<T*>::kType;

    static std::shared_ptr<T> Read(ScriptStack& stack, int index) {
        T* object = ScriptConvert<T*>::Read(stack, index);
        // Shares ownership with the owner but points at the T part, which may lie at an offset
        // within what the owner was made for. Nil gives an empty pointer without asking for an
        // owner.
        return object ? std::shared_ptr<T>(stack.ReadOwner(index), object) : nullptr;
    }

    static void Push(ScriptStack& stack, const std::shared_ptr<T>& object) {
        if (object) {
            stack.PushObject(ScriptObject::Of(*object), object);
        } else {
            stack.PushNil();
        }
    }
};

template <>
struct ScriptConvert<ObjectClass> {
    static constexpr ScriptType kType{ScriptType::Kind::Class};
    static const ObjectClass& Read(ScriptStack& stack, int index) { return stack.ReadClass(index); }
};

template <>
struct ScriptConvert<std::nullptr_t> {
    static void Push(ScriptStack& stack, std::nullptr_t) { stack.PushNil(); }
};

template <>
struct ScriptConvert<bool> {
    static constexpr ScriptType kType{ScriptType::Kind::Boolean};
    static bool Read(ScriptStack& stack, int index) { return stack.ReadBoolean(index); }
    static void Push(ScriptStack& stack, bool value) { stack.PushBoolean(value); }
};

template <std::integral T>
struct ScriptConvert<T> {
    static constexpr ScriptType kType{ScriptType::Kind::Integer};
    static T Read(ScriptStack& stack, int index) { return static_cast<T>(stack.ReadInteger(index)); }
    // A double holds whole numbers exactly up to 2^53. Beyond that they are rounded: 2^53 + 1
    // arrives as 2^53.
    static void Push(ScriptStack& stack, T value) { stack.PushNumber(static_cast<double>(value)); }
};

template <std::floating_point T>
struct ScriptConvert<T> {
    static constexpr ScriptType kType{ScriptType::Kind::Number};
    static T Read(ScriptStack& stack, int index) { return static_cast<T>(stack.ReadNumber(index)); }
    static void Push(ScriptStack& stack, T value) { stack.PushNumber(value); }
};

template <class T>
    requires std::is_enum_v<T>
struct ScriptConvert<T> {
    static constexpr ScriptType kType{ScriptType::Kind::Enum, &typeid(T)};

    static T Read(ScriptStack& stack, int index) {
        if constexpr (NamedEnum<T>) {
            return static_cast<T>(stack.ReadEnum(index, typeid(T), &EnumInfoOf<T>()));
        } else {
            return static_cast<T>(stack.ReadEnum(index, typeid(T), nullptr));
        }
    }

    static void Push(ScriptStack& stack, T value) { stack.PushEnum(static_cast<int64_t>(value), typeid(T)); }
};

template <>
struct ScriptConvert<std::string_view> {
    static constexpr ScriptType kType{ScriptType::Kind::String};
    // The view owns nothing, so a function that keeps the text should take std::string, whose Read
    // copies it.
    static std::string_view Read(ScriptStack& stack, int index) { return stack.ReadString(index); }
    static void Push(ScriptStack& stack, std::string_view text) { stack.PushString(text); }
};

template <>
struct ScriptConvert<std::string> : ScriptConvert<std::string_view> {
    static std::string Read(ScriptStack& stack, int index) { return std::string(stack.ReadString(index)); }
};

template <>
struct ScriptConvert<const char*> : ScriptConvert<std::string_view> {
    // Relies on the zero that Lua puts after every string. Text with a zero inside appears to end
    // there.
    static const char* Read(ScriptStack& stack, int index) { return stack.ReadString(index).data(); }
};

template <>
struct ScriptConvert<std::u16string> : ScriptConvert<std::string_view> {
    static std::u16string Read(ScriptStack& stack, int index) { return ToUtf16(stack.ReadString(index)); }
    static void Push(ScriptStack& stack, std::u16string_view text) { stack.PushString(ToUtf8(text)); }
};

// The inherited Read returns a std::u16string, not a view. ScriptArgument stores that string, so
// the view that the function receives has something to point at until the call ends.
template <>
struct ScriptConvert<std::u16string_view> : ScriptConvert<std::u16string> {};

template <>
struct ScriptConvert<ByteSpan> : ScriptConvert<std::string_view> {
    static ByteSpan Read(ScriptStack& stack, int index) { return AsBytes(stack.ReadString(index)); }
    static void Push(ScriptStack& stack, ByteSpan bytes) { stack.PushString(AsText(bytes)); }
};

template <>
struct ScriptConvert<Bytes> : ScriptConvert<ByteSpan> {
    static Bytes Read(ScriptStack& stack, int index) { return ToBytes(stack.ReadString(index)); }
};

template <class T>
struct ScriptConvert<std::optional<T>> {
    // A pointer type accepts nil too, but only isOptional marks this one as optional.
    static constexpr ScriptType kType =
        ScriptConvert<T>::kType.With(&ScriptType::acceptsNil).With(&ScriptType::isOptional);

    static std::optional<T> Read(ScriptStack& stack, int index) {
        return stack.IsNil(index) ? std::optional<T>() : std::optional<T>(stack.Read<T>(index));
    }

    static void Push(ScriptStack& stack, const std::optional<T>& value) {
        if (value) {
            stack.Push(*value);
        } else {
            stack.PushNil();
        }
    }
};

template <class T>
struct ScriptConvert<std::vector<T>> {
    static constexpr ScriptType kType{ScriptType::Kind::Array, nullptr, &ScriptConvert<T>::kType};

    static std::vector<T> Read(ScriptStack& stack, int index) {
        std::vector<T> elements;
        // Lua arrays start at 1. Each round pops the element it pushed, so a relative index stays
        // right: an inner vector is read at -1 and finds its table there again in the next round.
        for (int position = 1, length = stack.ReadLength(index); position <= length; ++position) {
            stack.PushElement(index, position);
            elements.push_back(stack.Read<T>(-1));
            stack.Pop();
        }
        return elements;
    }

    // A template, so that std::span and std::array, which inherit it, are pushed without becoming
    // a vector first.
    template <class Range>
    static void Push(ScriptStack& stack, const Range& elements) {
        stack.PushTable(static_cast<int>(elements.size()));
        int position = 0;
        for (const T& element : elements) {
            stack.Push(element);
            stack.StoreElement(++position);
        }
    }
};

// Read gives a vector, which ScriptArgument holds during the call while the function sees a span
// of it.
template <class T>
struct ScriptConvert<std::span<T>> : ScriptConvert<std::vector<std::remove_const_t<T>>> {};

/// Only from C++ to scripts.
template <class T, size_t kLength>
struct ScriptConvert<std::array<T, kLength>> : ScriptConvert<std::vector<T>> {};

template <class T>
struct ScriptConvert<ScriptRest<T>> {
    static constexpr ScriptType kType =
        ScriptConvert<T>::kType.With(&ScriptType::isOptional).With(&ScriptType::isRepeated);

    static ScriptRest<T> Read(ScriptStack& stack, int index) {
        ScriptRest<T> rest;
        // Runs to the top of the stack: from index 2 with 4 arguments it takes three. With none
        // left, the result is empty.
        for (; index <= stack.GetCount(); ++index) {
            rest.push_back(stack.Read<T>(index));
        }
        return rest;
    }
};

template <class T, ScriptType::Kind kKind>
struct ScriptValueConvert {
    static constexpr ScriptType kType{.kind = kKind, .acceptsNil = true};

    static T Read(ScriptStack& stack, int index) {
        // Nil passes this check as well, which is why the Read of a Delegate tests its function
        // before using it.
        stack.Expect(index, kType);
        return {stack, index};
    }

    static void Push(ScriptStack& stack, const T& value) { value.PushTo(stack); }
};

template <>
struct ScriptConvert<ScriptValue> : ScriptValueConvert<ScriptValue, ScriptType::Kind::Any> {};

template <>
struct ScriptConvert<ScriptFunction> : ScriptValueConvert<ScriptFunction, ScriptType::Kind::Function> {};

template <>
struct ScriptConvert<ScriptTable> : ScriptValueConvert<ScriptTable, ScriptType::Kind::Table> {};

template <class T>
struct ScriptResults {
    static constexpr int kCount = 1;
    // The null ends the list. For void it is also the only element, as an array cannot have none.
    static constexpr const ScriptType* kTypes[] = {&ScriptConvert<T>::kType, nullptr};

    static void Push(ScriptStack& stack, const T& value) { stack.Push(value); }

    /// Reads the results that end at `last`. Nil leaves a result as it is.
    static void Read(ScriptStack& stack, int last, T& value) {
        if (!stack.IsNil(last)) {
            value = stack.Read<T>(last);
        }
    }
};

template <class... T>
struct ScriptResults<std::tuple<T...>> {
    static constexpr int kCount = sizeof...(T);
    static constexpr const ScriptType* kTypes[] = {&ScriptConvert<T>::kType..., nullptr};

    static void Push(ScriptStack& stack, const std::tuple<T...>& values) {
        std::apply([&](const T&... value) { (stack.Push(value), ...); }, values);
    }

    static void Read(ScriptStack& stack, int last, std::tuple<T...>& values) {
        // Starts one before the first result, as the index is raised before each read: three
        // results that end at 7 start from 4 and are read at 5, 6 and 7.
        int index = last - kCount;
        std::apply([&](T&... value) { (ScriptResults<T>::Read(stack, ++index, value), ...); }, values);
    }
};

template <>
struct ScriptResults<void> {
    static constexpr int kCount = 0;
    static constexpr const ScriptType* kTypes[] = {nullptr};
};

/// A non-const reference is an extra result, unless it names an object with an identity that the script passes in.
template <class Parameter>
consteval bool IsScriptOut() {
    using T = std::remove_reference_t<Parameter>;
    // So int& is a result, while const int& and int&& are inputs.
    if constexpr (!std::is_lvalue_reference_v<Parameter> || std::is_const_v<T>) {
        return false;
    } else if constexpr (requires { typename ScriptConvert<T>::BoundClass; }) {
        // Only a class that Push would copy by its bytes is a result. A reference to any other
        // bound class must name the script's own object, so that changes reach it.
        return std::is_trivially_copyable_v<T> && !ScriptChecked<T>;
    } else {
        return true;
    }
}

/// Holds one argument of a bound function for the length of the call.
template <size_t kPosition, class Parameter, bool kIsOut = IsScriptOut<Parameter>()>
struct ScriptArgument {
    using Convert = ScriptConvert<std::remove_cvref_t<Parameter>>;
    using Value = decltype(Convert::Read(std::declval<ScriptStack&>(), 0));

    ScriptArgument(ScriptStack& stack, int& nextIndex) : value(Convert::Read(stack, nextIndex++)) {}

    // Of the type that Read returns: a reference for a bound class, so that the function works on
    // the script's object itself, else a value held here.
    Value value;
};

template <size_t kPosition, class Parameter>
struct ScriptArgument<kPosition, Parameter, true> {
    using Value = Parameter;

    // Takes nothing from the script and leaves nextIndex alone: for f(int a, int& b, int c), a is
    // read at 1 and c at 2.
    ScriptArgument(ScriptStack&, int&) {}

    // Value-initialized, so a number starts at 0 if the function never writes it. Value is the
    // reference type here, so Call passes this very member.
    std::remove_reference_t<Parameter> value{};
};

/// All arguments of one call, read from left to right.
template <class Positions, class... Parameters>
struct ScriptArgumentList;

template <size_t... kPositions, class... Parameters>
struct ScriptArgumentList<std::index_sequence<kPositions...>, Parameters...>
    : ScriptArgument<kPositions, Parameters>... {
    // Base classes are constructed in the order of their declaration, which makes the reading go
    // from left to right. The position in each base's type keeps two parameters of the same type
    // apart.
    ScriptArgumentList([[maybe_unused]] ScriptStack& stack, [[maybe_unused]] int nextIndex)
        : ScriptArgument<kPositions, Parameters>(stack, nextIndex)... {}

    /// Calls the function, on the object if one is given. Pushes all results and returns their number.
    template <class Result, class Function, class... Self>
    int Apply([[maybe_unused]] ScriptStack& stack, const Function& function, Self&... self) {
        using Results = ScriptResults<std::remove_cvref_t<Result>>;
        if constexpr (std::is_void_v<Result>) {
            Call<Result>(function, self...);
        } else {
            Results::Push(stack, Call<Result>(function, self...));
        }
        if constexpr ((IsScriptOut<Parameters>() || ...)) {
            (PushIfOut(stack, static_cast<ScriptArgument<kPositions, Parameters>&>(*this)), ...);
        }
        // For bool f(int, float&, int&) this is 1 + 0 + 1 + 1 = 3.
        return (Results::kCount + ... + IsScriptOut<Parameters>());
    }

private:
    template <class Result, class Function, class... Self>
    Result Call(const Function& function, Self&... self) {
        if constexpr (std::is_member_function_pointer_v<Function>) {
            // The fold over self names the one object. The cast turns a stored value into an
            // rvalue, so it can be moved into the parameter; where Value is an lvalue reference,
            // && collapses to & and the object itself is passed.
            return ((self, ...).*function)(static_cast<typename ScriptArgument<kPositions, Parameters>::Value&&>(
                ScriptArgument<kPositions, Parameters>::value)...);
        } else {
            return function(self..., static_cast<typename ScriptArgument<kPositions, Parameters>::Value&&>(
                                         ScriptArgument<kPositions, Parameters>::value)...);
        }
    }

    template <size_t kPosition, class Parameter, bool kIsOut>
    static void PushIfOut(ScriptStack& stack, const ScriptArgument<kPosition, Parameter, kIsOut>& argument) {
        if constexpr (kIsOut) {
            stack.Push(argument.value);
        }
    }
};

template <class... Parameters>
using ScriptArguments = ScriptArgumentList<std::index_sequence_for<Parameters...>, Parameters...>;

/// A script's function in the shape of a C++ callback.
template <class Result, class... Parameters>
struct ScriptCallback {
    ScriptFunction function;

    /// The script may well replace the callback that holds this object, which a call allows for.
    Result operator()(Parameters... arguments) const { return function.Call<Result>(arguments...); }
};

template <class Result, class... Parameters>
struct ScriptConvert<std::function<Result(Parameters...)>> {
    using Function = std::function<Result(Parameters...)>;
    using Callback = ScriptCallback<Result, Parameters...>;
    static constexpr ScriptType kType = ScriptConvert<ScriptFunction>::kType;

    static Function Read(ScriptStack& stack, int index) {
        return stack.IsNil(index) ? Function() : Function(Callback{stack.Read<ScriptFunction>(index)});
    }

    static void Push(ScriptStack& stack, const Function& function, const DelegateId& id = DelegateId::Unique()) {
        // A function that came from a script with this same signature goes back as the script's
        // own function, not wrapped a second time.
        if (const Callback* callback = function.template target<Callback>()) {
            callback->function.PushTo(stack);
        } else if (function) {
            // The closure keeps its own copy of the function. Its arguments begin at 1, as no
            // object precedes them.
            stack.PushClosure(
                [function](ScriptStack& call) {
                    return ScriptArguments<Parameters...>(call, 1).template Apply<Result>(call, function);
                },
                id);
        } else {
            stack.PushNil();
        }
    }
};

/// A delegate keeps its identity both ways, so that whatever was added to an event can be removed from it.
template <class Signature>
struct ScriptConvert<Delegate<Signature>> {
    using FunctionConvert = ScriptConvert<std::function<Signature>>;
    static constexpr ScriptType kType = FunctionConvert::kType;

    static Delegate<Signature> Read(ScriptStack& stack, int index) {
        const ScriptFunction function = stack.Read<ScriptFunction>(index);
        // Nil is tested here because a Callback around an empty function would make a delegate
        // that looks callable.
        return function ? Delegate<Signature>(function.GetId(), typename FunctionConvert::Callback{function}) : nullptr;
    }

    static void Push(ScriptStack& stack, const Delegate<Signature>& delegate) {
        // Without the delegate's id, each push would make a fresh one by default.
        FunctionConvert::Push(stack, delegate.GetFunction(), delegate.GetId());
    }
};

}  // namespace Lightfoot
