/*
 * Routes the profiler window's listeners and button copies to RGUI while it is open and to the
 * engine's UI otherwise. The listener functions try the RGUI component first and fall back to the
 * engine control when the lookup returns null.
 */
#include "client/devtools/profiling/profile_controls.h"

#include "base/scope_exit.h"
#include "client/rgui/controls/selectables/rgui_button.h"
#include "client/rgui/controls/selectables/rgui_toggle.h"
#include "client/rgui/core/com_type.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "client/rgui/core/rgui_engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/widgets/text.h"
#include "engine/ui/widgets/toggle.h"

namespace Lightfoot {
namespace {

/// The RGUI component of that type on the object, made when absent; null while RGUI is not in use or the object has
/// no node.
template <class T>
T* GetOrAddRGUICom(const Handle<GameObject>& object, ComType type) {
    if (!RGUIEngine::IsOpen()) {
        return nullptr;
    }
    const RGUINode* node = RGUINodeTree::GetNodeInGo(object);
    RGUIEntity* entity = node ? node->entity.Get() : nullptr;
    // The cast is unchecked, so T must be the class that the given ComType creates.
    return entity ? static_cast<T*>(entity->GetOrAddCom(type)) : nullptr;
}

}  // namespace

void ListenButtonClick(const Handle<Button>& button, std::function<void()> listener) {
    if (auto* rguiButton = GetOrAddRGUICom<RGUIButton>(button->GetGameObject(), ComType::Button)) {
        // The listener is moved only inside the branch that uses it, so it is still intact for the
        // engine path below.
        rguiButton->AddListener(std::move(listener));
        return;
    }
    // Clearing first means a second call replaces the earlier listener instead of running both.
    button->onClick.Clear();
    button->onClick.Add(std::move(listener));
}

void ListenToggleValueChange(const Handle<GameObject>& toggleObject, std::function<void(bool isOn)> listener) {
    if (auto* rguiToggle = GetOrAddRGUICom<RGUIToggle>(toggleObject, ComType::Toggle)) {
        rguiToggle->valueChangedEvent.Add(std::move(listener));
        return;
    }
    toggleObject->GetComponent<Toggle>()->onValueChanged.Add(std::move(listener));
}

Handle<Text> FindLabel(const Handle<GameObject>& object) {
    return object->GetComponentInChildren<Text>(true);
}

void SetLabel(const Handle<Text>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

Handle<GameObject> CopyButton(const Handle<GameObject>& buttonTemplate, const Handle<GameObject>& parent) {
    if (!RGUIEngine::IsOpen()) {
        return Object::Instantiate(buttonTemplate, parent->GetTransform());
    }
    RGUINodeTree::SetDonotResetVellumComponent(true);
    // The flag must cover the whole copy, and the guard drops it on every way out, after the
    // return value is made; otherwise later RGUI work would run with it still set.
    const ScopeExit restore([] { RGUINodeTree::SetDonotResetVellumComponent(false); });
    return RGUIGameObjects::Instantiate(buttonTemplate, parent->GetTransform());
}

}  // namespace Lightfoot
