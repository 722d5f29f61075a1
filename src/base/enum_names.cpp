#include "base/enum_names.h"

#include <algorithm>
#include <charconv>

#include "base/errors.h"

namespace Base {
namespace {

/// The members of the EnumInfo that this thread is building.
thread_local std::vector<EnumInfo::Member>* declaredMembers = nullptr;

/// Cuts the text up to the next comma off `list`, and returns its first word.
std::string_view TakeWord(std::string_view& list) {
    const size_t comma = list.find(',');
    std::string_view item = list.substr(0, comma);
    list.remove_prefix(comma == std::string_view::npos ? list.size() : comma + 1);
    item.remove_prefix(std::min(item.find_first_not_of(' '), item.size()));
    return item.substr(0, item.find_first_of(" ="));
}

}  // namespace

Detail::Enumerator::Enumerator() : Enumerator(declaredMembers->empty() ? 0 : declaredMembers->back().value + 1) {}

Detail::Enumerator::Enumerator(int64_t value) : value(value) {
    declaredMembers->push_back({.value = value});
}

EnumInfo::EnumInfo(std::string_view name, bool isFlagSet, std::string_view declaration, void (*declareEnumerators)())
    : name(name), isFlagSet(isFlagSet) {
    declaredMembers = &members;
    declareEnumerators();
    declaredMembers = nullptr;
    for (Member& member : members) {
        member.name = TakeWord(declaration);
    }
    Require(declaration.empty(), "The value of an enumerator must not hold a comma");
}

bool EnumInfo::IsDefined(int64_t value) const {
    return std::ranges::find(members, value, &Member::value) != members.end();
}

std::string EnumInfo::ToText(int64_t value) const {
    if (const auto member = std::ranges::find(members, value, &Member::value); member != members.end()) {
        return std::string(member->name);
    }
    return JoinFlags(value).value_or(std::to_string(value));
}

std::optional<std::string> EnumInfo::JoinFlags(int64_t value) const {
    if (!isFlagSet || value == 0) {
        return std::nullopt;
    }
    // Highest first, so that a name for several bits is preferred to the names of each.
    std::vector<Member> descending = members;
    std::ranges::stable_sort(descending, std::greater(), &Member::value);
    std::string text;
    for (const Member& member : descending) {
        if (member.value != 0 && (value & member.value) == member.value) {
            text = std::string(member.name) + (text.empty() ? "" : ", ") + text;
            value &= ~member.value;
        }
    }
    return value == 0 ? std::optional(text) : std::nullopt;
}

std::optional<int64_t> EnumInfo::Parse(std::string_view text) const {
    std::optional<int64_t> value = ParseOne(TakeWord(text));
    while (value && !text.empty()) {
        const std::optional<int64_t> flag = isFlagSet ? ParseOne(TakeWord(text)) : std::nullopt;
        value = flag ? std::optional(*value | *flag) : std::nullopt;
    }
    return value;
}

std::optional<int64_t> EnumInfo::ParseOne(std::string_view text) const {
    if (const auto member = std::ranges::find(members, text, &Member::name); member != members.end()) {
        return member->value;
    }
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

}  // namespace Base
