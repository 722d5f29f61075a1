#include "client/rgui/core/bindings.h"

#include "client/rgui/core/components/rgui_node_prefab_list.h"
#include "client/rgui/core/order/rgui_override_order_group_mgr.h"
#include "client/rgui/core/rgui_engine.h"
#include "client/rgui/core/scripts/script_rgui.h"
#include "script/script_registry.h"

namespace Lightfoot {

void BindRGUICore(ScriptRegistry& registry) {
    registry.Class<RGUICom>("RGUICom")
        .Property("enabled", &RGUICom::IsEnabled, [](RGUICom& com, bool value) { com.SetIsEnabled(value); })
        .Property("gameObject", &RGUICom::GetGameObject)
        .Property("transform", &RGUICom::GetTransform)
        .Method("GetComponent",
                [](RGUICom& com, ScriptClassKey key) { return ScriptRGUI::GetComponent(*com.GetGameObject(), key); })
        .Method("GetOrAddComponent", [](RGUICom& com, ScriptClassKey key) {
            return ScriptRGUI::GetOrAddComponent(*com.GetGameObject(), key);
        });

    registry.Class<RGUINodePrefabList, RGUICom>("RGUINodePrefabList")
        .Method("RegisterEnableCallback", &RGUINodePrefabList::RegisterEnableCallback)
        .Method("UnRegisterEnableCallback", &RGUINodePrefabList::UnRegisterEnableCallback);

    registry.Class<RGUIOverrideOrderGroupMgr>("RGUIOverrideOrderGroupMgr")
        .StaticProperty("Instance", [] { return ScriptBorrow(&RGUIOverrideOrderGroupMgr::Instance()); })
        .Method("SetGroupCanvasOrderInterval", &RGUIOverrideOrderGroupMgr::SetGroupCanvasOrderInterval);

    registry.StaticClass("ScriptRGUI")
        .Static("IsRGUIEngineOpen", &RGUIEngine::IsOpen)
        .Static("GameObjectInstantiate", &ScriptRGUI::GameObjectInstantiate, Handle<Transform>());
}

}  // namespace Lightfoot
