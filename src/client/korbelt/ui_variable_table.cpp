/*
 * Holds named values and attaches binders to them. Both the waking table and a waking binder call
 * Initialize, and a flag lets only the first call through, so either may wake first. Initialize
 * picks the binder's table and then calls BindVariables, where a derived class can use
 * FindVariable to reach its values.
 */
#include "client/korbelt/ui_variable_table.h"

#include "base/format.h"
#include "client/shell/objects/object_extensions.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace Lightfoot::Korbelt {

// Every value is archived whatever the type says; the two callbacks are not.
static void Fields(FieldArchive& archive, UIVariable& variable) {
    archive.Value("name", variable.name);
    archive.Value("type", variable.type);
    archive.Value("booleanValue", variable.booleanValue);
    archive.Value("integerValue", variable.integerValue);
    archive.Value("floatValue", variable.floatValue);
    archive.Value("stringValue", variable.stringValue);
    archive.Value("assetValue", variable.assetValue);
}

void UIVariableTable::Fields(FieldArchive& archive) {
    archive.Value("variables", variables);
}

const StringMap<UIVariable*>& UIVariableTable::GetLookup() {
    if (!lookup) {
        lookup.emplace();
        for (UIVariable& variable : variables) {
            if (!lookup->emplace(variable.name, &variable).second) {
                throw ContractError(
                    Format("the variable table of {0} lists {1} twice", GetGameObject()->GetName(), variable.name));
            }
        }
    }
    return *lookup;
}

UIVariable* UIVariableTable::FindVariable(std::string_view name) {
    const auto found = GetLookup().find(name);
    return found != lookup->end() ? found->second : nullptr;
}

void UIVariableTable::Awake() {
    // The table's own object is handled here because InitializeBinders returns at once on an
    // object that has a table.
    for (const Handle<UIVariableBind>& binder : GetGameObject()->GetComponents<UIVariableBind>()) {
        binder->Initialize();
    }
    const Handle<Transform> transform = GetGameObject()->GetTransform();
    for (int child = 0; child < transform->GetChildCount(); ++child) {
        InitializeBinders(*transform->GetChild(child)->GetGameObject());
    }
}

void UIVariableTable::InitializeBinders(GameObject& object) const {
    // Ends the descent for this whole branch, so binders below a nested table are not touched from
    // here.
    if (object.GetComponent<UIVariableTable>()) {
        return;
    }
    for (const Handle<UIVariableBind>& binder : object.GetComponents<UIVariableBind>()) {
        binder->Initialize();
    }
    const Handle<Transform> transform = object.GetTransform();
    for (int child = 0; child < transform->GetChildCount(); ++child) {
        InitializeBinders(*transform->GetChild(child)->GetGameObject());
    }
}

void UIVariableBind::Initialize() {
    // The flag is set before the binding starts, so a call made from within BindVariables returns
    // at once.
    if (std::exchange(binded, true)) {
        return;
    }
    // Must come before BindVariables, since FindVariable returns null until currentTable is set.
    RefreshVariableTable();
    BindVariables();
}

UIVariable* UIVariableBind::FindVariable(std::string_view name) {
    return name.empty() || !currentTable ? nullptr : currentTable->FindVariable(name);
}

void UIVariableBind::OnDestroy() {
    // Runs whether or not Initialize did, so an UnbindVariables override must cope with nothing
    // being bound.
    UnbindVariables();
    binded = false;
}

void UIVariableBind::Fields(FieldArchive& archive) {
    archive.Value("variableTable", variableTable);
}

void UIVariableBind::RefreshVariableTable() {
    if (!variableTable) {
        variableTable = ComponentExtensions::GetComponentInParentHard<UIVariableTable>(*this);
    }
    currentTable = variableTable;
}

}  // namespace Lightfoot::Korbelt
