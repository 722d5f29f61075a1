#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/enum_names.h"
#include "base/ordered_map.h"
#include "client/shell/objects/asset_id.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot::Korbelt {

LIGHTFOOT_ENUM(UIVariableType, int, Boolean, Integer, Float, String, Asset);

/// A named value of an interface template. The type says which of the values applies.
struct UIVariable {
    const std::string& GetName() const { return name; }

    std::string name;
    UIVariableType type = UIVariableType::Boolean;
    bool booleanValue = false;
    int64_t integerValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    AssetID assetValue;

    /// For binders; the table raises neither.
    std::function<void()> OnValueChanged;
    std::function<void()> OnValueInitialized;
};

/// The named values of an interface, for the binders below it. When it wakes it binds those of its own subtree,
/// leaving any subtree with a table of its own to that one.
class UIVariableTable final : public Behaviour {
    VELLUM_CLASS(UIVariableTable, Behaviour)
public:
    /// Built on first use. A name that the template repeats throws then, and the names before it stay in use.
    const StringMap<UIVariable*>& GetLookup();

    /// Null for an unknown name. Case counts.
    UIVariable* FindVariable(std::string_view name);

private:
    void Awake() override;
    void Fields(FieldArchive& archive) override;
    void InitializeBinders(GameObject& object) const;

    /// Not changed after the lookup is built, which points into it.
    std::vector<UIVariable> variables;
    std::optional<StringMap<UIVariable*>> lookup;
};

/// The base of the components that attach to the variables of the nearest table above them, once each, whichever of
/// the two wakes first.
class UIVariableBind : public Behaviour {
    VELLUM_CLASS(UIVariableBind, Behaviour)
public:
    /// Once until the binder is destroyed.
    void Initialize();

    /// Null for an empty name, or without a table.
    UIVariable* FindVariable(std::string_view name);

    const Handle<UIVariableTable>& GetVariableTable() const { return currentTable; }
    void SetVariableTable(const Handle<UIVariableTable>& value) { currentTable = value; }

protected:
    UIVariableBind() = default;

    virtual void BindVariables() = 0;
    virtual void UnbindVariables() = 0;

    void Awake() override { Initialize(); }
    void OnDestroy() override;
    void Fields(FieldArchive& archive) override;

private:
    /// Takes the nearest table on the object or above it, unless the template names one.
    void RefreshVariableTable();

    Handle<UIVariableTable> variableTable;
    bool binded = false;
    Handle<UIVariableTable> currentTable;
};

}  // namespace Lightfoot::Korbelt
