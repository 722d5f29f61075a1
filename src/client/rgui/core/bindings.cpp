/*
 * Registers the core RGUI classes with the script registry, together with the descriptions that go
 * with their members. The component base comes first, then a component derived from it, then the
 * order manager and a static class of free calls. Nothing is kept here: each entry forwards to the
 * C++ member or function that it names.
 */
#include "client/rgui/core/bindings.h"

#include "client/rgui/core/components/rgui_node_prefab_list.h"
#include "client/rgui/core/order/rgui_override_order_group_mgr.h"
#include "client/rgui/core/rgui_engine.h"
#include "client/rgui/core/scripts/script_rgui.h"
#include "script/script_registry.h"

namespace Lightfoot {

void BindRGUICore(ScriptRegistry& registry) {
    // The setter of "enabled" is a closure because SetIsEnabled has a second, defaulted parameter,
    // which a member pointer would not fill in. Scripts therefore always change the state with
    // triggerEnable on. The two component calls go through ScriptRGUI, since a class key may name
    // an RGUI component or one of the engine's.
    registry.Class<RGUICom>("RGUICom")
        .Describe(
            "The base of every RGUI component: a pooled record that belongs to one node and is driven by the node "
            "tree, never by the engine.")
        .Property("enabled", &RGUICom::IsEnabled, [](RGUICom& com, bool value) { com.SetIsEnabled(value); })
        .Describe("whether the component is enabled; setting it runs its enabling or disabling.")
        .Property("gameObject", &RGUICom::GetGameObject)
        .Describe("the object of its node.")
        .Property("transform", &RGUICom::GetTransform)
        .Describe("the transform of its node.")
        .Method("GetComponent",
                [](RGUICom& com, ScriptClassKey key) { return ScriptRGUI::GetComponent(*com.GetGameObject(), key); })
        .Describe(
            "the component of a class on its object, an RGUI one where the class names one, else the engine's; nil "
            "when there is none.")
        .Method(
            "GetOrAddComponent",
            [](RGUICom& com, ScriptClassKey key) { return ScriptRGUI::GetOrAddComponent(*com.GetGameObject(), key); })
        .Describe(
            "the component of a class on its object, an RGUI one where the class names one, else the engine's; added "
            "when there is none.");

    // RGUICom is named as the base and is registered above.
    registry.Class<RGUINodePrefabList, RGUICom>("RGUINodePrefabList")
        .Describe("Tells a script when its node is enabled and disabled.")
        .Method("RegisterEnableCallback", &RGUINodePrefabList::RegisterEnableCallback)
        .Describe("sets the functions called when the node is enabled and when it is disabled.")
        .Method("UnRegisterEnableCallback", &RGUINodePrefabList::UnRegisterEnableCallback)
        .Describe("forgets both functions.");

    // The manager is no component, so it has no RGUICom base and is reached through a static
    // property. The property lends the address of the single instance and does not hand over a new
    // object.
    registry.Class<RGUIOverrideOrderGroupMgr>("RGUIOverrideOrderGroupMgr")
        .Describe(
            "Groups the parts of RGUI that take sorting orders by the canvas of their view, and whenever a group "
            "changes hands out the orders above that canvas's in the order of the hierarchy.")
        .StaticProperty("Instance", [] { return ScriptBorrow(&RGUIOverrideOrderGroupMgr::Instance()); })
        .Describe("the one manager.")
        .Method("SetGroupCanvasOrderInterval", &RGUIOverrideOrderGroupMgr::SetGroupCanvasOrderInterval)
        .Describe("sets how many orders a view has, its canvas's own included; values below 1 are ignored.");

    // Calls of two C++ classes, RGUIEngine and ScriptRGUI, are gathered under one script name. The
    // empty transform handle is the default for the parent, so a script may pass the object alone.
    registry.StaticClass("ScriptRGUI")
        .Describe("The calls that work on RGUI objects and on the engine's alike.")
        .Static("IsRGUIEngineOpen", &RGUIEngine::IsOpen)
        .Describe("whether RGUI is on, as the last start chose; a stop does not change it.")
        .Static("GameObjectInstantiate", &ScriptRGUI::GameObjectInstantiate, Handle<Transform>())
        .Describe(
            "a copy of an object below a parent if given, made through RGUI while it is on and by the engine "
            "otherwise.");
}

}  // namespace Lightfoot
