/*
 * Translates between component types and engine classes, and packs sets of types into an int that
 * has a bit for each. Initialize fills the class table from the registry, and the lookups in both
 * directions depend on it. CalcComponentGroupId and GetComponentGroupId build an id by combining
 * bits; GetComTypes and GetComponentTypes unpack one into lists that are cached by id.
 */
#include "client/rgui/core/rgui_core.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

#include "base/log.h"
#include "base/state_text.h"
#include "client/rgui/core/data/rgui_datas.h"

namespace Lightfoot {
namespace {

struct State {
    Handle<Font> defaultFont;

    bool operator==(const State&) const = default;
};

State state;
const Base::ServiceStates::Entry entry{"RGUICore", state};

/// The registry's classes, looked up again at every start; they are the same for the process.
std::array<const ObjectClass*, kVellumComTypeCount> vellumComponentTypes{};

int GroupBitOfClass(const ObjectClass& componentClass) {
    const std::optional<ComType> type = RGUICore::TryConvertVellumComToRGUICom(componentClass);
    // Zero leaves an id unchanged when it is combined, so foreign classes drop out without a
    // special case.
    return type ? GroupBitOf(*type) : 0;
}

}  // namespace

// Bound to the field itself, so readers see each new font without the reference being set again.
const Handle<Font>& RGUICore::defaultFont = state.defaultFont;

void RGUICore::SetDefaultFont(const Handle<Font>& font) {
    state.defaultFont = font;
}

void RGUICore::Initialize() {
    for (size_t number = 0; number < kVellumComTypeCount; ++number) {
        // The enum's name is the lookup key, so it must match the name under which the class is
        // registered. An entry can be null, and the code below allows for that.
        vellumComponentTypes[number] = ClassRegistry::Find(EnumName(static_cast<ComType>(number)));
    }
}

const ObjectClass& RGUICore::GetVellumComponentType(ComType type) {
    // The range test has to come first, since it keeps the index inside the table.
    Require(IsVellumComType(type) && vellumComponentTypes[ToUnderlying(type)] != nullptr,
            "The component type wraps no engine component");
    return *vellumComponentTypes[ToUnderlying(type)];
}

bool RGUICore::IsVellumComponentType(const ObjectClass& componentClass) {
    return TryConvertVellumComToRGUICom(componentClass).has_value();
}

bool RGUICore::IsVellumComponentTypeOrBase(const ObjectClass& componentClass) {
    // The question runs from the table's class to the given one, which is why a common base class
    // passes and a class derived from a table entry does not.
    return std::ranges::any_of(vellumComponentTypes,
                               [&](const ObjectClass* type) { return type && type->IsA(componentClass); });
}

std::optional<ComType> RGUICore::TryConvertVellumComToRGUICom(const ObjectClass& componentClass) {
    for (size_t number = 0; number < kVellumComTypeCount; ++number) {
        // Compares addresses, so only the exact class matches; a subclass yields nullopt.
        if (vellumComponentTypes[number] == &componentClass) {
            return static_cast<ComType>(number);
        }
    }
    return std::nullopt;
}

int RGUICore::CalcComponentGroupId(std::span<const ObjectClass* const> componentClasses) {
    int groupId = 0;
    for (const ObjectClass* componentClass : componentClasses) {
        // Repeats do no harm: bits 1 and 4 make 5, and a second 4 leaves it at 5.
        groupId |= GroupBitOfClass(*componentClass);
    }
    return groupId;
}

int RGUICore::CalcComponentGroupId(std::span<Component* const> components) {
    int groupId = 0;
    for (const Component* component : components) {
        groupId |= GroupBitOfClass(component->GetClass());
    }
    return groupId;
}

int RGUICore::CalcComponentGroupId(std::span<const ComType> types) {
    int groupId = 0;
    for (const ComType type : types) {
        groupId |= GroupBitOf(type);
    }
    return groupId;
}

int RGUICore::GetComponentGroupId(int rguiDataId, int comblockId) {
    const std::shared_ptr<RGUIData> data = RGUIDatas::GetRGUIData(rguiDataId);
    if (!data) {
        Log::Error("[RGUICore] GetComponentGroupId, rguiData不存在, BigBug!!! {0}, {1}", rguiDataId, comblockId);
        return 0;
    }
    return GetComponentGroupId(*data, comblockId);
}

int RGUICore::GetComponentGroupId(const RGUIData& data, int comblockId) {
    int groupId = 0;
    for (const RGUIData::ComBlockItem::ComItem& item : data.comBlockPool.at(comblockId).comItems) {
        // Stops at the first other type instead of skipping it: in a block of engine, other,
        // engine, only the first one counts.
        if (!IsVellumComType(item.poolType)) {
            break;
        }
        groupId |= GroupBitOf(item.poolType);
    }
    return groupId;
}

std::span<const ObjectClass* const> RGUICore::GetComponentTypes(int componentGroupId, bool isExcludeTransform) {
    // Entries are never erased or changed once filled, and a rehash does not move them, so the
    // spans handed out stay valid.
    static std::unordered_map<int, std::vector<const ObjectClass*>> classesByGroup;
    // Clearing the bit before the lookup lets an id with the transform excluded share its entry
    // with the same id that never had one.
    const int groupId = isExcludeTransform ? componentGroupId & ~GroupBitOf(ComType::Transform) : componentGroupId;
    auto found = classesByGroup.find(groupId);
    if (found == classesByGroup.end()) {
        std::vector<const ObjectClass*> classes;
        for (const ComType type : GetComTypes(groupId)) {
            // Types without a class are left out, so this list can be shorter than that of
            // GetComTypes. The result is cached as it stands, so Initialize must come before the
            // first request.
            if (const ObjectClass* componentClass = vellumComponentTypes[ToUnderlying(type)]) {
                classes.push_back(componentClass);
            }
        }
        found = classesByGroup.emplace(groupId, std::move(classes)).first;
    }
    return found->second;
}

std::span<const ComType> RGUICore::GetComTypes(int componentGroupId) {
    static std::unordered_map<int, std::vector<ComType>> typesByGroup;
    // Only the first request for an id runs the loop. Bits that belong to no engine type are
    // ignored, and an id of 0 caches an empty list.
    const auto [entry, isNew] = typesByGroup.try_emplace(componentGroupId);
    for (size_t number = 0; isNew && number < kVellumComTypeCount; ++number) {
        const auto type = static_cast<ComType>(number);
        if ((componentGroupId & GroupBitOf(type)) != 0) {
            entry->second.push_back(type);
        }
    }
    return entry->second;
}

}  // namespace Lightfoot
