#pragma once

#include <boost/pfr/core.hpp>

#include <array>
#include <concepts>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "base/format.h"
#include "base/service_states.h"

namespace Base {

/// Writes a service's state as text, one line a field, "name = value", so that two states can be compared by eye and
/// a test can say which field differs. A field that is an aggregate writes its own fields under "name.field", and a
/// std::array its elements under "name[i]". Numbers, enums and strings are written by value; what cannot be shown by
/// value or would fill pages is written by what a restart must get right: a container by its size, a pointer, handle
/// or callback by whether it is set, and a class that keeps its fields private by whether it is at rest (`IsAtRest`,
/// `IsBuilt` or `IsEmpty`), else by whether it equals a new one. An iterator is only named. A field of any
/// other kind does not compile.
///
/// Only tests read the text, through ServiceStates::Dump; a service whose state is not one struct writes its parts
/// with Write. Main thread only.
class StateText {
public:
    explicit StateText(std::string& out) : out(out) {}

    /// Writes each field of an aggregate under "name.field"; anything else is one line.
    template <class T>
    void Write(std::string_view name, const T& value) {
        WriteValue(std::string(name), value);
    }

private:
    template <class T>
    void WriteValue(const std::string& name, const T& value);

    template <class T>
    void WriteFields(const std::string& name, const T& value);

    void WriteLine(std::string_view name, std::string_view value);

    std::string& out;
};

namespace Detail {

/// Converts to the type of any field, so that an aggregate can be initialised with it field by field.
struct AnyField {
    template <class Field>
    operator Field() const&& noexcept;
};

template <class T, size_t... index>
constexpr bool IsInitialisedBy(std::index_sequence<index...>) {
    return requires { T{(void(index), AnyField{})...}; };
}

/// How many fields the aggregate has: the most initialisers that it takes. Counted here rather than by the reflection
/// library, because the compiler fails on the library's count for a field that is a std::array of deques.
template <class T, size_t counted = 0>
constexpr size_t CountFields() {
    if constexpr (IsInitialisedBy<T>(std::make_index_sequence<counted + 1>{})) {
        return CountFields<T, counted + 1>();
    } else {
        return counted;
    }
}

template <class T>
constexpr auto TieFields(const T& value) {
    return boost::pfr::detail::tie_as_tuple(value, boost::pfr::detail::size_t_<CountFields<T>()>{});
}

template <size_t index, class T>
constexpr const auto& GetField(const T& value) {
    return boost::pfr::detail::sequence_tuple::get<index>(TieFields(value));
}

// The names of an aggregate's fields are read from the compiler's name of a function instantiated for a pointer to
// each field of an object that is declared and never defined; both compilers that build the project spell such a
// pointer with the field's name last.
template <class T>
struct Declared {
    const T value;
};

#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wundefined-var-template"
#pragma clang diagnostic ignored "-Wundefined-internal"
#endif

template <class T>
extern const Declared<T> declaredObject;

template <auto pointer>
consteval std::string_view SignatureOf() {
    return __PRETTY_FUNCTION__;
}

std::string_view FieldNameIn(std::string_view signature);

template <class T, size_t index>
std::string_view FieldName() {
    return FieldNameIn(SignatureOf<&GetField<index>(declaredObject<T>.value)>());
}

#if defined(__clang__)
#pragma clang diagnostic pop
#endif

template <class T>
concept Text = std::is_convertible_v<const T&, std::string_view> && !std::is_pointer_v<T>;

template <class T>
concept Scalar = std::is_arithmetic_v<T> || std::is_enum_v<T>;

template <class T>
concept Sized = requires(const T& value) {
    { value.size() } -> std::convertible_to<size_t>;
};

template <class T>
concept Counted = requires(const T& value) {
    { value.GetCount() } -> std::convertible_to<size_t>;
} || requires(const T& value) {
    { value.Count() } -> std::convertible_to<size_t>;
};

template <class T>
size_t CountedSize(const T& value) {
    if constexpr (requires { value.GetCount(); }) {
        return static_cast<size_t>(value.GetCount());
    } else {
        return static_cast<size_t>(value.Count());
    }
}

template <class T>
concept Testable = std::is_pointer_v<T> || std::is_member_pointer_v<T> || std::is_constructible_v<bool, const T&>;

template <class T>
struct IsFixedArray : std::false_type {};

template <class T, size_t size>
struct IsFixedArray<std::array<T, size>> : std::true_type {};

template <class T>
struct IsWeakPointer : std::false_type {};

template <class T>
struct IsWeakPointer<std::weak_ptr<T>> : std::true_type {};

template <class T>
concept Resting = requires(const T& value) {
    { value.IsAtRest() } -> std::convertible_to<bool>;
};

template <class T>
concept Built = requires(const T& value) {
    { value.IsBuilt() } -> std::convertible_to<bool>;
};

template <class T>
concept Emptied = requires(const T& value) {
    { value.IsEmpty() } -> std::convertible_to<bool>;
};

template <class T>
concept Reflected = std::is_aggregate_v<T> && !std::is_array_v<T> && std::is_default_constructible_v<T>;

template <class T>
concept Comparable = std::default_initializable<T> && requires(const T& value) {
    { value == value } -> std::convertible_to<bool>;
};

}  // namespace Detail

template <class T>
void StateText::WriteValue(const std::string& name, const T& value) {
    if constexpr (Detail::Text<T>) {
        WriteLine(name, Format("\"{0}\"", std::string_view(value)));
    } else if constexpr (Detail::Scalar<T>) {
        WriteLine(name, ToText(value));
    } else if constexpr (Detail::IsFixedArray<T>::value) {
        for (size_t index = 0; index < value.size(); ++index) {
            WriteValue(Format("{0}[{1}]", name, index), value[index]);
        }
    } else if constexpr (Detail::Sized<T>) {
        WriteLine(name, Format("size {0}", value.size()));
    } else if constexpr (Detail::Counted<T>) {
        WriteLine(name, Format("size {0}", Detail::CountedSize(value)));
    } else if constexpr (Detail::IsWeakPointer<T>::value) {
        WriteLine(name, value.expired() ? "unset" : "set");
    } else if constexpr (Detail::Testable<T>) {
        WriteLine(name, static_cast<bool>(value) ? "set" : "unset");
    } else if constexpr (Detail::Reflected<T>) {
        WriteFields(name, value);
    } else if constexpr (Detail::Resting<T>) {
        WriteLine(name, value.IsAtRest() ? "at rest" : "busy");
    } else if constexpr (Detail::Built<T>) {
        WriteLine(name, value.IsBuilt() ? "built" : "not built");
    } else if constexpr (Detail::Emptied<T>) {
        WriteLine(name, value.IsEmpty() ? "empty" : "not empty");
    } else if constexpr (std::input_or_output_iterator<T>) {
        // Only its container can tell where it points, and comparing it with a new one is undefined.
        WriteLine(name, "iterator");
    } else if constexpr (Detail::Comparable<T>) {
        WriteLine(name, value == T{} ? "initial" : "changed");
    } else {
        static_assert(sizeof(T) == 0, "a state field of a kind that cannot be written");
    }
}

template <class T>
void StateText::WriteFields(const std::string& name, const T& value) {
    [&]<size_t... index>(std::index_sequence<index...>) {
        (WriteValue(name + "." + std::string(Detail::FieldName<T, index>()), Detail::GetField<index>(value)), ...);
    }(std::make_index_sequence<Detail::CountFields<T>()>{});
}

template <class State>
ServiceStates::Entry::Entry(std::string_view owner, const State& state)
    : Entry(owner, [&state] { return state == State{}; }, Writer(state)) {}

template <class State>
ServiceStates::Entry::Entry(std::string_view owner, const State& state, IsInitial isInitial)
    : Entry(owner, isInitial, Writer(state)) {}

template <class State>
ServiceStates::Entry::Write ServiceStates::Entry::Writer(const State& state) {
    return [&state](StateText& text, std::string_view owner) { text.Write(owner, state); };
}

}  // namespace Base
