#include "client/actors/interface/bindings.h"

#include "client/actors/interface/rgui_ui_3d_model.h"
#include "client/actors/interface/rgui_ui_followers.h"
#include "engine/graphics/view/camera.h"
#include "engine/ui/canvas/canvas.h"
#include "script/script_registry.h"

namespace Lightfoot {

void BindInterfaceComponents(ScriptRegistry& registry) {
    registry.Class<RGUIUIFollowTarget, RGUICom>("RGUIUIFollowTarget")
        .Method("SetIsFixVisible", &RGUIUIFollowTarget::SetIsFixVisible)
        .Field("Target", &RGUIUIFollowTarget::target)
        .Field("Camera", &RGUIUIFollowTarget::gameCamera)
        .Field("Canvas", &RGUIUIFollowTarget::canvas);
    registry.Class<RGUIUIFollowDistance, RGUICom>("RGUIUIFollowDistance")
        .Property("MaxDistance", &RGUIUIFollowDistance::GetMaxDistance, &RGUIUIFollowDistance::SetMaxDistance)
        .Property("TargetTransform", &RGUIUIFollowDistance::GetTargetTransform,
                  &RGUIUIFollowDistance::SetTargetTransform);
    using Fight = RGUIUIFightSceneFollow;
    registry.Class<Fight, RGUICom>("RGUIUIFightSceneFollow")
        .Static("CalculateScreenPosition", &Fight::CalculateScreenPosition)
        .Field("Target", &Fight::target)
        .Field("Camera", &Fight::gameCamera)
        .Property("Canvas", &Fight::GetCanvas, &Fight::SetCanvas)
        .Method("SetIsFixVisible", &Fight::SetIsFixVisible)
        .Method("SetOffValue", &Fight::SetOffValue)
        .Method("SetSceneSize", &Fight::SetSceneSize)
        .Method("SetDesignScreen", &Fight::SetDesignScreen)
        .Method("FlushCurPos", &Fight::FlushCurPos)
        .Method("Release", &Fight::Release);
    registry.Class<RGUIUI3DModel, RGUICom>("RGUIUI3DModel")
        .Method("SetIsSupportClip", &RGUIUI3DModel::SetIsSupportClip)
        .Method("OnAddGameobject", &RGUIUI3DModel::OnAddGameobject)
        .Method("OnRemoveGameObject", &RGUIUI3DModel::OnRemoveGameObject);
}

}  // namespace Lightfoot
