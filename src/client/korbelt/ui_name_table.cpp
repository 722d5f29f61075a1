/*
 * Maps names to objects through a lookup built from the archived pairs on first use. Add puts a
 * new pair in the lookup and in the list, so counting and indexing see it too.
 */
#include "client/korbelt/ui_name_table.h"

#include "base/format.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"

namespace Lightfoot::Korbelt {

static void Fields(FieldArchive& archive, UINameTable::BindPair& pair) {
    archive.Value("Name", pair.Name);
    archive.Value("Widget", pair.Widget);
}

void UINameTable::Fields(FieldArchive& archive) {
    archive.Value("binds", binds);
}

const StringMap<Handle<GameObject>>& UINameTable::GetLookup() {
    if (!lookup) {
        lookup.emplace();
        for (const BindPair& pair : binds) {
            // With the names A, B, A, C the first call throws at the second A; later calls return
            // a lookup of A and B, without C.
            if (!lookup->emplace(pair.Name, pair.Widget).second) {
                throw ContractError(
                    Format("the name table of {0} lists {1} twice", GetGameObject()->GetName(), pair.Name));
            }
        }
    }
    return *lookup;
}

Handle<GameObject> UINameTable::Find(std::string_view key) {
    const auto found = GetLookup().find(key);
    return found != lookup->end() ? found->second : nullptr;
}

bool UINameTable::Add(const std::string& key, const Handle<GameObject>& widget) {
    if (GetLookup().contains(key)) {
        return false;
    }
    lookup->emplace(key, widget);
    binds.push_back({key, widget});
    return true;
}

}  // namespace Lightfoot::Korbelt
