#pragma once

#include <array>
#include <optional>
#include <vector>

#include "base/record_archive.h"
#include "client/loading/memory/webgl_memory.h"

namespace Lightfoot {

inline constexpr int kStealSettingCount = 2;

/// One list of background work as the init-config pack stores it. Both forms are ordered by level.
template <class Item>
struct LevelListRecord {
    std::vector<Item> items;
    std::vector<Item> lowMemoryItems;
};

template <class Archive, class Item>
void Fields(Archive& archive, LevelListRecord<Item>& record) {
    auto count = static_cast<int32_t>(record.items.size());
    auto lowMemoryCount = static_cast<int32_t>(record.lowMemoryItems.size());
    archive.Value("count", count);
    archive.Value("lowMemoryCount", lowMemoryCount);
    archive.Elements("items", record.items, std::max(count, 0));
    archive.Elements("lowMemoryItems", record.lowMemoryItems, std::max(lowMemoryCount, 0));
}

enum class StealState { None, WaitLoad, Loading, Loaded };

/// How long something that was fetched ahead of need is kept.
inline int GetStealKeepSeconds() {
    constexpr std::array kSecondsByCapacity = {480, 180, 60};
    return kSecondsByCapacity.at(ToUnderlying(WebGLMemory::memoryCapacity));
}

/// The lists of one kind of background work, and a walk through the chosen one that stays a few levels ahead of the
/// role.
template <class Item>
class LevelLists {
public:
    /// Keeps the form that suits the device.
    bool Read(ByteSpan section, int settingId) {
        ByteReader reader(section);
        LevelListRecord<Item> record;
        const bool isWhole = ReadRecord(reader, record);
        lists.at(settingId) = std::move(IsLowMemory() ? record.lowMemoryItems : record.items);
        return isWhole;
    }

    void Choose(int settingId) {
        if (settingId >= 0 && settingId < kStealSettingCount) {
            useSettingId = settingId;
        }
    }

    int GetSettingId() const { return useSettingId; }

    /// The next entry to take, and the last that the role's level lets the walk take, for the statistics display.
    int GetIndex() const { return static_cast<int>(index); }
    int GetTargetIndex() const { return static_cast<int>(targetIndex); }
    bool HasList() const { return lists[useSettingId].has_value(); }
    std::span<const Item> GetAll() const { return HasList() ? *lists[useSettingId] : std::span<const Item>(); }
    std::span<const Item> GetRest() const { return GetAll().subspan(std::min(index, GetAll().size())); }

    /// Begins at the role's level, unless the role has outgrown the list.
    void Start(int roleLevel) {
        const std::span<const Item> items = GetAll();
        if (items.empty() || items.back().level < roleLevel) {
            return;
        }
        index = std::ranges::find_if(items, [&](const Item& item) { return item.level >= roleLevel; }) - items.begin();
        state = StealState::WaitLoad;
        FollowRole(roleLevel);
    }

    /// Lets the walk go on to the entries that the role will soon need.
    void FollowRole(int roleLevel) {
        if (state != StealState::WaitLoad && state != StealState::Loading) {
            return;
        }
        const bool isSparing = IsLowMemory() && roleLevel >= kSparingFromLevel;
        const int64_t limit = int64_t{roleLevel} + (isSparing ? 1 : kLevelsAhead);
        const std::span<const Item> items = GetAll();
        for (size_t next = index; next < items.size() && items[next].level <= limit; ++next) {
            targetIndex = next;
        }
    }

    /// The entry whose turn it is; null while one is loading, or the next is too far ahead.
    const Item* Peek() const {
        return state == StealState::WaitLoad && index <= targetIndex && !GetRest().empty() ? &GetAll()[index] : nullptr;
    }

    void Advance() { ++index; }

    /// The list is freed after its last entry.
    void OnEntryComplete() {
        state = GetRest().empty() ? StealState::Loaded : StealState::WaitLoad;
        if (state == StealState::Loaded) {
            lists[useSettingId].reset();
        }
    }

    StealState state = StealState::None;

    bool operator==(const LevelLists&) const = default;

private:
    static constexpr int kLevelsAhead = 4;
    static constexpr int kSparingFromLevel = 50;

    static bool IsLowMemory() { return WebGLMemory::memoryCapacity == WebGLMemory::MemoryCapacity::Low; }

    std::array<std::optional<std::vector<Item>>, kStealSettingCount> lists;
    int useSettingId = 0;
    size_t index = 0;
    size_t targetIndex = 0;
};

}  // namespace Lightfoot
