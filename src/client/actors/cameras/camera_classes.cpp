/*
 * Makes the cameras known by two routes: engine components go to ClassRegistry by type alone,
 * while RGUI components go to RGUIComTable with an item type, a ComType and a string key.
 */
#include "client/actors/cameras/camera_classes.h"

#include "client/actors/cameras/camera_fade_in_and_out.h"
#include "client/actors/cameras/camera_follow.h"
#include "client/actors/cameras/camera_utilities.h"
#include "client/actors/cameras/rgui_camera_follow.h"
#include "client/actors/cameras/rgui_ui_scene_camera_follow.h"
#include "client/actors/cameras/ui_scene_camera_follow.h"
#include "client/rgui/core/components/rgui_com_table.h"

namespace Lightfoot {

void RegisterCameraClasses() {
    ClassRegistry::Register<CameraFollow, CameraFollow2, CameraCullingDistance, UISceneCameraFollow>();
    // The key leaves out the RGUI prefix and so equals the engine counterpart's class name.
    RGUIComTable::Add<RGUICameraFollow, CameraFollowItem>(ComType::CameraFollow).Key("CameraFollow");
    RGUIComTable::Add<RGUIUISceneCameraFollow, UISceneCameraFollowItem>(ComType::UISceneCameraFollow)
        .Key("UISceneCameraFollow");
    ClassRegistry::Register<CameraFadeInAndOut>();
}

}  // namespace Lightfoot
