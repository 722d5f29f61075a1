/*
 * Builds the descriptors of classes, members and overloads from the calls that a binding makes.
 * Declare decides whether a name adds to a member of the same binding or replaces one from an
 * earlier binding, and ToOverload turns a thunk into the lists and counts that describe a call.
 * The registry owns classes and members in deques, and the other lists hold pointers into them.
 * Defaults and descriptions go to what was declared last, so the order of calls matters.
 */
#include "script/script_registry.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "base/numbers.h"
#include "base/strings.h"

namespace Lightfoot {
namespace {

constexpr int kAnyCount = std::numeric_limits<int>::max();

// Works the counts out afresh, so it can run again after each added default. With inputs (object,
// string, optional number) and no defaults, minCount starts at 3 and drops to 2; it stops at the
// first input from the end that is not optional.
void CountArguments(ScriptOverload& overload) {
    const std::vector<const ScriptType*>& inputs = overload.inputs;
    overload.minCount = CountOf(inputs) - CountOf(overload.defaults);
    while (overload.minCount > 0 && inputs[overload.minCount - 1]->isOptional) {
        --overload.minCount;
    }
    overload.maxCount = !inputs.empty() && inputs.back()->isRepeated ? kAnyCount : CountOf(inputs);
}

ScriptOverload ToOverload(const ScriptThunk& thunk) {
    ScriptOverload overload{.call = thunk.call, .takesSelf = thunk.self != nullptr};
    // An empty thunk gives an overload without a call, which is how a property without a setter
    // shows that it is read-only.
    if (!thunk.call) {
        return overload;
    }
    std::memcpy(overload.target.data(), thunk.target, thunk.targetSize);
    if (thunk.self) {
        overload.inputs.push_back(thunk.self);
    }
    for (const ScriptType* const* result = thunk.results; *result; ++result) {
        overload.results.push_back(*result);
    }
    // Out parameters become further results, after the returned ones, and scripts do not pass
    // them. A null type ends the list.
    for (const ScriptParameter* parameter = thunk.parameters; parameter->type; ++parameter) {
        (parameter->isOut ? overload.results : overload.inputs).push_back(parameter->type);
    }
    CountArguments(overload);
    return overload;
}

/// The first description given holds.
void DescribeOnce(std::string& description, std::string_view text) {
    Require(!text.empty() && text.find('\n') == std::string_view::npos, "A description is one line of text");
    if (description.empty()) {
        description = text;
    }
}

}  // namespace

ScriptBindingBase::ScriptBindingBase(ScriptRegistry& registry, ScriptClass& target)
    : registry(registry), target(target) {}

void ScriptBindingBase::AddDescription(std::string_view text) {
    if (!latestMember) {
        DescribeOnce(target.description, text);
        return;
    }
    if (std::ranges::find(described, latestMember) == described.end()) {
        // Replaces what a replaced member left behind.
        latestMember->description.clear();
        DescribeOnce(latestMember->description, text);
        described.push_back(latestMember);
    }
}

void ScriptBindingBase::AddOverload(std::string_view name, const ScriptThunk& thunk) {
    // This points into a vector that may move when it grows, so defaults must be added before the
    // member gets another overload.
    latest = &Declare(name).overloads.emplace_back(ToOverload(thunk));
}

void ScriptBindingBase::AddDefault(std::function<void(ScriptStack&)> push) {
    Require(latest->defaults.size() < latest->inputs.size(), "A bound function has more defaults than parameters");
    latest->defaults.push_back(std::move(push));
    CountArguments(*latest);
}

void ScriptBindingBase::AddRaw(std::string_view name, ScriptRawFunction function) {
    Declare(name).overloads.push_back({.maxCount = kAnyCount, .raw = std::move(function)});
}

void ScriptBindingBase::AddProperty(std::string_view name, const ScriptThunk& getter, const ScriptThunk& setter) {
    ScriptMember& member = Declare(name);
    member.getter = ToOverload(getter);
    member.setter = ToOverload(setter);
}

// Two uses of "Add" in one binding give one member with two overloads. The first use in a later
// binding starts an empty member instead, so none of the earlier overloads remain in the class.
ScriptMember& ScriptBindingBase::Declare(std::string_view name) {
    const auto hasName = [name](const ScriptMember* member) { return member->name == name; };
    if (const auto found = std::ranges::find_if(declared, hasName); found != declared.end()) {
        latestMember = *found;
        return **found;
    }
    // Growing a deque at its end does not move its elements, so pointers to earlier members stay
    // valid.
    ScriptMember& member = registry.members.emplace_back(ScriptMember{.name = std::string(name)});
    // A replacement does the same job in another way, so it keeps the description unless it is given its own.
    if (const auto replaced = std::ranges::find_if(target.members, hasName); replaced != target.members.end()) {
        member.description = (*replaced)->description;
    }
    std::erase_if(target.members, hasName);
    target.members.push_back(&member);
    declared.push_back(&member);
    latestMember = &member;
    return member;
}

ScriptBinding<void> ScriptRegistry::StaticClass(std::string_view name) {
    // There is no C++ type to look up here, so the name alone identifies the class, and a class
    // added here is not reachable through Find.
    const auto found = std::ranges::find(classes, name, &ScriptClass::name);
    ScriptClass& declared = found == classes.end() ? AddClass() : *found;
    declared.name = name;
    return {*this, declared};
}

const ScriptClass* ScriptRegistry::Find(const std::type_info& type) const {
    const auto found = classesByType.find(&type);
    return found == classesByType.end() ? nullptr : found->second;
}

ScriptClass& ScriptRegistry::Mention(const std::type_info& type) {
    // A type mentioned first as a base gets a nameless descriptor, and its own declaration later
    // fills in that same one. The reference into the map stays valid because AddClass does not
    // touch the map.
    ScriptClass*& mentioned = classesByType[&type];
    if (!mentioned) {
        mentioned = &AddClass();
        mentioned->native = &type;
    }
    return *mentioned;
}

std::string ScriptRegistry::DescribeType(const ScriptType& type) const {
    // The order must match the values of ScriptType::Kind, which index this array.
    constexpr std::string_view kKindNames[] = {"any",  "boolean", "integer", "number",   "string",
                                               "enum", "object",  "class",   "function", "table"};
    if (type.element) {
        return DescribeType(*type.element) + "[]";
    }
    if (type.native) {
        const ScriptClass* described = Find(*type.native);
        return described ? described->GetDisplayName() : GetNativeTypeName(*type.native);
    }
    return std::string(kKindNames[ToUnderlying(type.kind)]);
}

std::string ScriptRegistry::DescribeInputs(const ScriptOverload& overload) const {
    std::vector<std::string> inputs;
    for (int index = overload.takesSelf ? 1 : 0; index < CountOf(overload.inputs); ++index) {
        const ScriptType& type = *overload.inputs[index];
        // Both index and minCount count the object. With inputs (object, string, boolean) and
        // minCount 2, the string at 1 is required and the boolean at 2 gets the "?".
        inputs.push_back(DescribeType(type) + (type.isRepeated ? "..." : index >= overload.minCount ? "?" : ""));
    }
    return overload.raw ? "(...)" : "(" + Join(inputs, ", ") + ")";
}

ScriptClass& ScriptRegistry::AddClass() {
    ScriptClass& added = classes.emplace_back();
    // The index stays equal to the position in the deque, as classes are only ever added at the
    // end.
    added.index = classes.size() - 1;
    return added;
}

void ScriptRegistry::AddBase(ScriptClass& derived, const std::type_info& base, ScriptBase::Cast toBase,
                             ScriptBase::Cast toDerived) {
    // A base that IsA already accepts is not added again. Mention may add a class, which leaves
    // the reference to derived valid.
    if (!derived.IsA(base)) {
        derived.bases.push_back({&Mention(base), toBase, toDerived});
    }
}

ScriptEnumBinding& ScriptEnumBinding::Describe(std::string_view text) {
    DescribeOnce(target.description, text);
    return *this;
}

ScriptClass& ScriptRegistry::AddEnum(std::string_view name, const std::type_info& type, const EnumInfo& info) {
    ScriptClass& declared = Mention(type);
    declared.name = name;
    // Only the address is kept, so the info must outlive the registry's use of it.
    declared.enumInfo = &info;
    return declared;
}

}  // namespace Lightfoot
