/*
 * Ties the joystick logic to a node. A pooled record gives the settings and link ids, the links
 * give the rects to work on, and the bridge's touch events and the frame updates drive the stick.
 * The touch and scene listeners last from awake to destroy, the frame updates only from enable to
 * disable.
 */
#include "client/rgui/controls/input/rgui_joystick.h"

#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/shell/webgl_bridge.h"
#include "engine/graphics/view/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/events/event_system.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, UIJoystickItem& item) {
    archive.Link("visibleRoot", item.visibleRootLinkId);
    archive.Link("thumb", item.thumbLinkId);
    archive.Link("bg", item.bgLinkId);
    archive.Value("mode", item.settings.mode);
    archive.Value("isRotateBg", item.settings.isRotateBg);
    archive.Value("isAutoFade", item.settings.isAutoFade);
    archive.Value("radius", item.settings.radius);
    archive.Value("eventInterval", item.settings.eventInterval);
    archive.Value("dynamicRange", item.settings.dynamicRange);
    archive.Value("dynamicRangeY", item.settings.dynamicRangeY);
    archive.Value("leftBorder", item.settings.leftBorder);
    archive.Value("downBorder", item.settings.downBorder);
}

bool RGUIUIJoystick::IsRaycastHitAny(float x, float y) const {
    return (WebGLBridge::isWeiXin || WebGLBridge::isMobileWeb) && EventSystem::IsRaycastHitAny({x, y});
}

// Has to run before the links are resolved, since OnLinkInNodeTree takes its ids from the record.
// After this the inherited settings are the ones in use, not the record's.
void RGUIUIJoystick::ReadInPool(int index) {
    record = GetItem<UIJoystickItem>(index);
    settings = record.settings;
}

void RGUIUIJoystick::OnLinkInNodeTree() {
    visibleRootNode = node->GetLinkEntityNode(record.visibleRootLinkId);
    visibleRoot = node->GetLinkRect(record.visibleRootLinkId);
    thumb = node->GetLinkRect(record.thumbLinkId);
    bg = node->GetLinkRect(record.bgLinkId);
}

// These listeners do not follow enable and disable, so a disabled stick still hears touches and
// scene changes. Each Add needs its matching Remove in OnDestroyInNodeTree, or the events would
// keep a listener that is gone.
void RGUIUIJoystick::OnAwakeInNodeTree() {
    HideIfFading();
    WebGLBridge::On_TouchStart.Add(this, &RGUIUIJoystick::OnTouchStart);
    WebGLBridge::On_TouchDown.Add(this, &RGUIUIJoystick::OnTouchHeld);
    WebGLBridge::On_TouchUp.Add(this, &RGUIUIJoystick::OnTouchEnd);
    WebGLBridge::On_TouchCancel.Add(this, &RGUIUIJoystick::OnTouchCancel);
    SceneManager::ActiveSceneChanged().Add(this, &RGUIUIJoystick::OnChangeScene);
}

// The stick goes back to its resting place each time it is enabled, not just the first time.
void RGUIUIJoystick::OnEnableInNodeTree() {
    RGUIRunners::AddUpdate(this);
    RGUIRunners::AddLateUpdate(this);
    TakeRestingPlace();
}

void RGUIUIJoystick::OnDisableInNodeTree() {
    RGUIRunners::RemoveUpdate(this);
    RGUIRunners::RemoveLateUpdate(this);
}

void RGUIUIJoystick::OnDestroyInNodeTree() {
    WebGLBridge::On_TouchStart.Remove(this, &RGUIUIJoystick::OnTouchStart);
    WebGLBridge::On_TouchDown.Remove(this, &RGUIUIJoystick::OnTouchHeld);
    WebGLBridge::On_TouchUp.Remove(this, &RGUIUIJoystick::OnTouchEnd);
    WebGLBridge::On_TouchCancel.Remove(this, &RGUIUIJoystick::OnTouchCancel);
    SceneManager::ActiveSceneChanged().Remove(this, &RGUIUIJoystick::OnChangeScene);
}

// The bridge's touch counter may be unset, and then a touch is assumed. When it is set, a count of
// 0 passes false and a count of 2 passes true.
void RGUIUIJoystick::OnUpdate() {
    UpdateStick(!WebGLBridge::GetTouchCount || WebGLBridge::GetTouchCount() > 0);
}

Handle<Camera> RGUIUIJoystick::GetCanvasCamera() const {
    return node->canvas ? node->canvas->GetEventCamera() : nullptr;
}

// Does nothing unless the link gave both a rect and a node.
void RGUIUIJoystick::ShowVisibleRoot(bool isShown) {
    if (visibleRoot && visibleRootNode) {
        visibleRootNode->SetGoActive(isShown);
    }
}

// Which scenes are involved does not matter. The first call is static and acts on the event system
// as a whole, not just on this stick's touch.
void RGUIUIJoystick::OnChangeScene(Handle<Scene> /*oldScene*/, Handle<Scene> /*newScene*/) {
    EventSystem::ClearAllRaycastStopInSwipe();
    ResetJoystick();
}

}  // namespace Lightfoot
