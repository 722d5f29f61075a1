#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/rgui/core/components/rgui_com.h"

namespace Lightfoot {

/// All that the core and the cooker know of one component type.
struct RGUIComRow {
    /// The word in the data pool's reports, where that is not "RGUI" + type + "ComDataPool".
    RGUIComRow& Tag(std::string_view value);

    /// The script name of a class by which GetComponent and its kin find this type, such as "Korbelt.UINameTable".
    /// Scripts get a table of that name even while no class is bound to it.
    RGUIComRow& Key(std::string_view className);

    /// The same for searches that have found nothing of the key's own type.
    RGUIComRow& FallbackKey(std::string_view className);

    ComType type = ComType::Max;
    RGUICom* (*acquire)() = nullptr;
    void (*recycle)(RGUICom*) = nullptr;

    // Both are null for a type without a record.
    std::unique_ptr<IRGUIComDataPool> (*createDataPool)() = nullptr;

    /// Shows an archive the fields of a record that has its defaults.
    void (*visitNewRecord)(RGUIArchive&) = nullptr;

    /// False for NoFields, whose records take no bytes, not even a length.
    bool storesRecords = false;
    std::string tag;
};

/// The one table of component types. Each folder adds its own rows when classes are registered, and they stay for the
/// life of the process:
///
///     RGUIComTable::Add<RGUILantern, LanternItem>(ComType::Lantern).Key("Lantern");
class RGUIComTable {
public:
    /// The component types that a script class stands for.
    struct KeyTypes {
        std::optional<ComType> primary;
        std::optional<ComType> fallback;
    };

    /// Leave Item out for a type that has no data pool. A later row of the same type replaces the earlier.
    template <class Com, class Item = void>
    static RGUIComRow& Add(ComType type) {
        RGUIComRow& row = ResetRow(type);
        row.acquire = []() -> RGUICom* { return ArenaOf<Com>().Acquire(); };
        row.recycle = [](RGUICom* com) { ArenaOf<Com>().RebuildAndRelease(static_cast<Com*>(com)); };
        if constexpr (!std::is_void_v<Item>) {
            row.createDataPool = []() -> std::unique_ptr<IRGUIComDataPool> {
                return std::make_unique<RGUIComDataPool<Item>>();
            };
            row.visitNewRecord = [](RGUIArchive& archive) {
                Item item{};
                Fields(archive, item);
            };
            row.storesRecords = !std::is_same_v<Item, NoFields>;
        }
        return row;
    }

    /// Null for a number that has no component.
    static const RGUIComRow* Find(ComType type);

    static KeyTypes FindKey(std::string_view className);
    static std::vector<std::string_view> GetKeyNames();

private:
    static RGUIComRow& ResetRow(ComType type);

    /// Never destroyed: a stop leaves components alive, and what they hold must not be let go among dying statics.
    template <class Com>
    static Arena<Com>& ArenaOf() {
        static auto* arena = new Arena<Com>();
        return *arena;
    }
};

}  // namespace Lightfoot
