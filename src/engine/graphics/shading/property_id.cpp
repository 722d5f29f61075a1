#include "engine/graphics/shading/property_id.h"

#include <deque>
#include <unordered_map>

namespace Vellum {
namespace {

struct NameRecord {
    std::string name;
    PropertyId scaleOffsetId;
};

struct NameTable {
    /// A deque, because the map's keys point into the records.
    std::deque<NameRecord> records{NameRecord{}};
    std::unordered_map<std::string_view, int> numbers{{"", 0}};
};

// Made on first use, since other files make ids while their constants are initialised.
NameTable& Names() {
    static NameTable table;
    return table;
}

}  // namespace

PropertyId::PropertyId(std::string_view name) {
    NameTable& table = Names();
    if (auto found = table.numbers.find(name); found != table.numbers.end()) {
        number = found->second;
        return;
    }
    number = static_cast<int>(table.records.size());
    table.records.push_back({std::string(name)});
    table.numbers.emplace(table.records.back().name, number);
}

PropertyId PropertyId::FromNumber(int number) {
    PropertyId id;
    if (number > 0 && static_cast<size_t>(number) < Names().records.size()) {
        id.number = number;
    }
    return id;
}

const std::string& PropertyId::GetName() const {
    return Names().records[number].name;
}

PropertyId PropertyId::GetScaleOffsetId() const {
    NameRecord& record = Names().records[number];
    if (record.scaleOffsetId.IsEmpty()) {
        record.scaleOffsetId = PropertyId(record.name + "_ST");
    }
    return record.scaleOffsetId;
}

}  // namespace Vellum
