#include "script/script_reference.h"

#include <algorithm>

#include "base/format.h"
#include "base/strings.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

constexpr std::string_view kHeading = R"(# Script reference

Generated from the bindings by `./run reference`; do not edit. [scripting.md](scripting.md) explains the rules.
A member that begins with a colon or a dot belongs to an object, any other to the class. `?` marks an argument that
may be left out.
)";

std::string DescribeResults(const ScriptRegistry& registry, const ScriptOverload& overload) {
    std::vector<std::string> results;
    for (const ScriptType* result : overload.results) {
        results.push_back(registry.DescribeType(*result));
    }
    return Join(results, ", ");
}

/// ": text", or nothing for a member that is not described.
std::string Explanation(const ScriptMember& member) {
    return member.description.empty() ? "" : ": " + member.description;
}

std::string DescribeMember(const ScriptRegistry& registry, const ScriptMember& member) {
    if (member.IsProperty()) {
        return Format("- `{0}{1}: {2}`{3}{4}\n", member.getter.takesSelf ? "." : "", member.name,
                      DescribeResults(registry, member.getter), member.setter.call ? "" : " (read-only)",
                      Explanation(member));
    }
    // The description follows the first overload; the others are further ways to call the same member.
    std::string text;
    for (const ScriptOverload& overload : member.overloads) {
        text += Format("- `{0}{1}{2}{3}{4}`{5}\n", overload.takesSelf ? ":" : "", member.name,
                       registry.DescribeInputs(overload), overload.results.empty() ? "" : " -> ",
                       DescribeResults(registry, overload),
                       &overload == &member.overloads.front() ? Explanation(member) : "");
    }
    return text;
}

std::string DescribeEnum(const EnumInfo& info) {
    std::vector<std::string_view> names;
    for (const EnumInfo::Member& member : info.GetMembers()) {
        names.push_back(member.name);
    }
    return Format("Enum: {0}\n", Join(names, ", "));
}

std::string DescribeClass(const ScriptRegistry& registry, const ScriptClass& boundClass) {
    std::string text = "\n## " + boundClass.name;
    for (const ScriptBase& step : boundClass.bases) {
        text += " : " + step.base->GetDisplayName();
    }
    text += "\n";
    if (!boundClass.description.empty()) {
        text += boundClass.description + "\n";
    }
    if (boundClass.enumInfo) {
        // A blank line, so that the description and the list of values stay apart.
        text += (boundClass.description.empty() ? "" : "\n") + DescribeEnum(*boundClass.enumInfo);
    }

    std::vector<const ScriptMember*> members = boundClass.members;
    std::ranges::sort(members, {}, &ScriptMember::name);
    for (const ScriptMember* member : members) {
        text += DescribeMember(registry, *member);
    }
    return text;
}

}  // namespace

std::string WriteScriptReference(const ScriptRegistry& registry) {
    std::vector<const ScriptClass*> named;
    for (const ScriptClass& boundClass : registry.GetClasses()) {
        if (!boundClass.name.empty()) {
            named.push_back(&boundClass);
        }
    }
    std::ranges::sort(named, {}, &ScriptClass::name);

    std::string text(kHeading);
    for (const ScriptClass* boundClass : named) {
        text += DescribeClass(registry, *boundClass);
    }
    return text;
}

}  // namespace Lightfoot
