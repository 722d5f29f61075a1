#include "client/korbelt/bindings.h"

#include "client/korbelt/ui_name_table.h"
#include "engine/scene/game_object.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

using Korbelt::UINameTable;

void BindNameTable(ScriptRegistry& registry) {
    using BindPair = UINameTable::BindPair;
    const auto copyLookup = [](UINameTable& table) {
        return std::map<std::string, Handle<GameObject>>(table.GetLookup().begin(), table.GetLookup().end());
    };
    const auto copyPair = [](UINameTable& table, int index) {
        return std::make_shared<BindPair>(table.GetBindPair(index));
    };
    const auto splitPair = [](UINameTable& table, int index) {
        return std::tuple(table.GetBindPair(index).Name, table.GetBindPair(index).Widget);
    };
    registry.Class<UINameTable, Behaviour>("Korbelt.UINameTable")
        .Property("Lookup", copyLookup)
        .Method("Find", &UINameTable::Find)
        .Method("Add", &UINameTable::Add)
        .Method("GetCount", &UINameTable::GetCount)
        .Method("GetBindPair", copyPair)
        .Method("GetBindPair2", splitPair);
    registry.Class<BindPair>("Korbelt.UINameTable.BindPair")
        .Field("Name", &BindPair::Name)
        .Field("Widget", &BindPair::Widget);
}

}  // namespace

void BindKorbelt(ScriptRegistry& registry) {
    BindNameTable(registry);
}

}  // namespace Lightfoot
