/*
 * Keeps two registries, filled as rows are added: an array of rows indexed by the number of the
 * type, and a map from script class names to the types they stand for. The chained setters write
 * to the row or, under the row's own type, to the map, so they need a row that ResetRow has given
 * its type.
 */
#include "client/rgui/core/components/rgui_com_table.h"

#include <array>

#include "base/format.h"
#include "base/ordered_map.h"

namespace Lightfoot {
namespace {

std::array<RGUIComRow, kComTypeCount> rows;
OrderedMap<std::string, RGUIComTable::KeyTypes> keys;

}  // namespace

RGUIComRow& RGUIComRow::Tag(std::string_view value) {
    tag = value;
    return *this;
}

RGUIComRow& RGUIComRow::Key(std::string_view className) {
    keys[className].primary = type;
    return *this;
}

RGUIComRow& RGUIComRow::FallbackKey(std::string_view className) {
    keys[className].fallback = type;
    return *this;
}

const RGUIComRow* RGUIComTable::Find(ComType type) {
    const RGUIComRow* row = type < ComType::Max ? &rows[ToUnderlying(type)] : nullptr;
    // The array has a row for every number below Max, so a type that was never added is told by
    // its missing acquire.
    return row && row->acquire ? row : nullptr;
}

RGUIComTable::KeyTypes RGUIComTable::FindKey(std::string_view className) {
    return keys.GetOr(className);
}

std::vector<std::string_view> RGUIComTable::GetKeyNames() {
    std::vector<std::string_view> names;
    for (const auto& [name, types] : keys) {
        names.push_back(name);
    }
    return names;
}

RGUIComRow& RGUIComTable::ResetRow(ComType type) {
    RGUIComRow& row = rows.at(ToUnderlying(type));
    row = {.type = type, .tag = Format("RGUI{0}ComDataPool", type)};
    return row;
}

}  // namespace Lightfoot
