/*
 * Enters the four component classes in the RGUI component table under their ComType, the three
 * followers together with the item type that holds their record.
 */
#include "client/actors/interface/interface_classes.h"

#include "client/actors/interface/rgui_ui_3d_model.h"
#include "client/actors/interface/rgui_ui_followers.h"
#include "client/rgui/core/components/rgui_com_table.h"

namespace Lightfoot {

void RegisterInterfaceComponents() {
    RGUIComTable::Add<RGUIUIFollowDistance, UIFollowDistanceItem>(ComType::UIFollowDistance).Key("UIFollowDistance");
    RGUIComTable::Add<RGUIUIFollowTarget, UIFollowTargetItem>(ComType::UIFollowTarget).Key("UIFollowTarget");
    RGUIComTable::Add<RGUIUIFightSceneFollow, UIFightSceneFollowItem>(ComType::UIFightSceneFollow);
    // No item type here, since the model reads no record.
    RGUIComTable::Add<RGUIUI3DModel>(ComType::UI3DModel).Key("UI3DModel");
}

}  // namespace Lightfoot
