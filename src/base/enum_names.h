#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/prelude.h"

/// Declares an `enum class` together with its names, at namespace scope:
///
///     LIGHTFOOT_ENUM(Season, uint8_t, Spring, Summer, Winter = 10);
///
/// The list takes no trailing comma. LIGHTFOOT_FLAGS declares a set of bits, which also gets the bit operators.
/// The MEMBER forms do the same inside a class.
#define LIGHTFOOT_ENUM(Name, Underlying, ...) LIGHTFOOT_DECLARE_ENUM(inline, false, Name, Underlying, __VA_ARGS__)
#define LIGHTFOOT_MEMBER_ENUM(Name, Underlying, ...) \
    LIGHTFOOT_DECLARE_ENUM(friend, false, Name, Underlying, __VA_ARGS__)
#define LIGHTFOOT_FLAGS(Name, Underlying, ...)                           \
    LIGHTFOOT_DECLARE_ENUM(inline, true, Name, Underlying, __VA_ARGS__); \
    LIGHTFOOT_DECLARE_BIT_OPERATORS(inline, Name, Underlying)
#define LIGHTFOOT_MEMBER_FLAGS(Name, Underlying, ...)                    \
    LIGHTFOOT_DECLARE_ENUM(friend, true, Name, Underlying, __VA_ARGS__); \
    LIGHTFOOT_DECLARE_BIT_OPERATORS(friend, Name, Underlying)

// The list is read three times: as the enumerators, as text for the names, and as a declaration of variables whose
// constructors note the values, so that the compiler evaluates every initialiser.
#define LIGHTFOOT_DECLARE_ENUM(scope, isFlagSet, Name, Underlying, ...)                                      \
    enum class Name : Underlying { __VA_ARGS__ };                                                            \
    scope const ::Base::EnumInfo& DescribeEnum(Name) {                                                       \
        static const ::Base::EnumInfo info(#Name, isFlagSet, #__VA_ARGS__,                                   \
                                           [] { [[maybe_unused]] ::Base::Detail::Enumerator __VA_ARGS__; }); \
        return info;                                                                                         \
    }                                                                                                        \
    static_assert(true)

// clang-format off
#define LIGHTFOOT_DECLARE_BIT_OPERATORS(scope, Name, Underlying)                                    \
    scope constexpr Name operator|(Name a, Name b) { return Name(Underlying(a) | Underlying(b)); } \
    scope constexpr Name operator&(Name a, Name b) { return Name(Underlying(a) & Underlying(b)); } \
    scope constexpr Name operator^(Name a, Name b) { return Name(Underlying(a) ^ Underlying(b)); } \
    scope constexpr Name operator~(Name a) { return Name(Underlying(~Underlying(a))); }            \
    scope constexpr Name& operator|=(Name& a, Name b) { return a = a | b; }                        \
    scope constexpr Name& operator&=(Name& a, Name b) { return a = a & b; }                        \
    static_assert(true)
// clang-format on

namespace Base {

/// The names and values of one enum, in the order of their declaration.
class EnumInfo {
public:
    struct Member {
        std::string_view name;
        int64_t value = 0;
    };

    EnumInfo(std::string_view name, bool isFlagSet, std::string_view declaration, void (*declareEnumerators)());

    std::string_view GetName() const { return name; }
    bool IsFlagSet() const { return isFlagSet; }
    const std::vector<Member>& GetMembers() const { return members; }
    bool IsDefined(int64_t value) const;

    /// The first name with this value; for a flag set, its names joined by ", "; else the value in decimal.
    std::string ToText(int64_t value) const;

    /// Reads whatever ToText writes.
    std::optional<int64_t> Parse(std::string_view text) const;

private:
    std::optional<std::string> JoinFlags(int64_t value) const;
    std::optional<int64_t> ParseOne(std::string_view text) const;

    std::string_view name;
    bool isFlagSet;
    std::vector<Member> members;
};

namespace Detail {

/// Stands in for an enumerator while an EnumInfo is built, and counts as the compiler does.
class Enumerator {
public:
    Enumerator();
    Enumerator(int64_t value);
    Enumerator(const Enumerator& other) : Enumerator(other.value) {}

    operator int64_t() const { return value; }

private:
    int64_t value;
};

}  // namespace Detail

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(T value) { DescribeEnum(value); };

template <NamedEnum Enum>
const EnumInfo& EnumInfoOf() {
    return DescribeEnum(Enum{});
}

template <NamedEnum Enum>
std::string EnumName(Enum value) {
    return EnumInfoOf<Enum>().ToText(static_cast<int64_t>(value));
}

template <NamedEnum Enum>
std::optional<Enum> ParseEnum(std::string_view text) {
    const std::optional<int64_t> value = EnumInfoOf<Enum>().Parse(text);
    return value ? std::optional(static_cast<Enum>(*value)) : std::nullopt;
}

template <class Enum>
constexpr std::underlying_type_t<Enum> ToUnderlying(Enum value) {
    return static_cast<std::underlying_type_t<Enum>>(value);
}

/// True when the set holds at least one of the flags.
template <class Enum>
constexpr bool HasAny(Enum set, Enum flags) {
    return (ToUnderlying(set) & ToUnderlying(flags)) != 0;
}

template <class Enum>
constexpr bool HasAll(Enum set, Enum flags) {
    return (ToUnderlying(set) & ToUnderlying(flags)) == ToUnderlying(flags);
}

template <class Enum>
constexpr void SetFlags(Enum& set, Enum flags, bool isOn) {
    set = isOn ? set | flags : set & ~flags;
}

}  // namespace Base
