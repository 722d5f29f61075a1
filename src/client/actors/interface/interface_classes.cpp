#include "client/actors/interface/interface_classes.h"

#include "client/actors/interface/rgui_ui_followers.h"
#include "client/rgui/core/components/rgui_com_table.h"

namespace Lightfoot {

void RegisterInterfaceComponents() {
    RGUIComTable::Add<RGUIUIFollowDistance, UIFollowDistanceItem>(ComType::UIFollowDistance).Key("UIFollowDistance");
    RGUIComTable::Add<RGUIUIFollowTarget, UIFollowTargetItem>(ComType::UIFollowTarget).Key("UIFollowTarget");
    RGUIComTable::Add<RGUIUIFightSceneFollow, UIFightSceneFollowItem>(ComType::UIFightSceneFollow);
}

}  // namespace Lightfoot
