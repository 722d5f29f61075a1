#include "client/korbelt/bindings.h"

#include <lua.hpp>

#include "client/korbelt/ui_name_table.h"
#include "engine/scene/game_object.h"
#include "script/script_registry.h"

namespace Lightfoot {

using Korbelt::UINameTable;

/// A name table's lookup reaches the scripts as a table of their own.
template <>
struct ScriptConvert<StringMap<Handle<GameObject>>> {
    static constexpr ScriptType kType{ScriptType::Kind::Table};

    static void Push(ScriptStack& stack, const StringMap<Handle<GameObject>>& lookup) {
        stack.PushTable(0);
        for (const auto& [name, widget] : lookup) {
            stack.Push(name);
            stack.Push(widget);
            lua_rawset(stack.GetLua(), -3);
        }
    }
};

namespace {

using BindPair = UINameTable::BindPair;

constexpr std::string_view kNameTableClass = "Korbelt.UINameTable";

void BindNameTable(ScriptRegistry& registry) {
    const auto copyPair = [](UINameTable& table, int index) {
        return std::make_shared<BindPair>(table.GetBindPair(index));
    };
    const auto splitPair = [](UINameTable& table, int index) {
        return std::tuple(table.GetBindPair(index).Name, table.GetBindPair(index).Widget);
    };
    registry.Class<UINameTable, Behaviour>(kNameTableClass)
        .Property("Lookup", &UINameTable::GetLookup)
        .Method("Add", &UINameTable::Add)
        .Method("GetCount", &UINameTable::GetCount)
        .Method("GetBindPair", copyPair)
        .Method("GetBindPair2", splitPair);
    registry.Extend<BindPair>().Field("Widget", &BindPair::Widget);
}

}  // namespace

void BindNameLookup(ScriptRegistry& registry) {
    registry.Class<UINameTable>(kNameTableClass).Method("Find", &UINameTable::Find);
    registry.Class<BindPair>("Korbelt.UINameTable.BindPair").Field("Name", &BindPair::Name);
}

void BindKorbelt(ScriptRegistry& registry) {
    BindNameLookup(registry);
    BindNameTable(registry);
    BindKorbeltListViews(registry);
    BindKorbeltInterface(registry);
}

}  // namespace Lightfoot
