#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot::Korbelt {

/// Lets code and scripts find the objects of an interface template by name, wherever they lie in its tree.
class UINameTable final : public Behaviour {
    VELLUM_CLASS(UINameTable, Behaviour)
public:
    struct BindPair {
        std::string Name;
        Handle<GameObject> Widget;
    };

    /// Built on first use. A name that the template repeats throws then, and the names before it stay in use.
    const StringMap<Handle<GameObject>>& GetLookup();

    /// Empty for an unknown name. Case counts.
    Handle<GameObject> Find(std::string_view key);

    /// False, and no change, when the name is taken.
    bool Add(const std::string& key, const Handle<GameObject>& widget);

    int GetCount() const { return static_cast<int>(binds.size()); }

    /// Throws outside the list.
    const BindPair& GetBindPair(int index) const { return binds.at(static_cast<size_t>(index)); }

private:
    void Fields(FieldArchive& archive) override;

    std::vector<BindPair> binds;
    std::optional<StringMap<Handle<GameObject>>> lookup;
};

}  // namespace Lightfoot::Korbelt
