/*
 * Runs the interface scene camera on an RGUI node. Awakening finds the node's camera and
 * subscribes to taps, while enabling and disabling only join and leave the frame updates, so a
 * disabled component still hears taps.
 */
#include "client/actors/cameras/rgui_ui_scene_camera_follow.h"

#include "client/rgui/controls/input/rgui_clickables.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/core/records/rgui_archive.h"
#include "client/shell/webgl_bridge.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, UISceneCameraFollowItem& item) {
    archive.Indexed("OriginAngle", item.OriginAngle);
    archive.Indexed("RotationSensitivity", item.RotationSensitivity);
    archive.Value("MaxDistance", item.MaxDistance);
    archive.Value("MinDistance", item.MinDistance);
    archive.Value("MinPitchAngle", item.MinPitchAngle);
    archive.Value("MaxPitchAngle", item.MaxPitchAngle);
    archive.Value("MinYawAngle", item.MinYawAngle);
    archive.Value("MaxYawAngle", item.MaxYawAngle);
    archive.Value("RotationSmoothing", item.RotationSmoothing);
}

// The zoom distance is not among the stored settings, so applying a record leaves it as it was.
void RGUIUISceneCameraFollow::Apply(const UISceneCameraFollowItem& item) {
    OriginAngle = item.OriginAngle;
    RotationSensitivity = item.RotationSensitivity;
    MaxDistance = item.MaxDistance;
    MinDistance = item.MinDistance;
    MinPitchAngle = item.MinPitchAngle;
    MaxPitchAngle = item.MaxPitchAngle;
    MinYawAngle = item.MinYawAngle;
    MaxYawAngle = item.MaxYawAngle;
    RotationSmoothing = item.RotationSmoothing;
}

void RGUIUISceneCameraFollow::Release() {
    StopHearingTaps();
    // The distance too: the next use must not start from the zoom that this one left.
    static_cast<UISceneCameraData&>(*this) = UISceneCameraData{};
    lookCamera = {};
}

// A node without a camera wrapper, an empty wrapper or a component of another type all end in an
// empty handle, and HandleOnTap then ignores taps.
void RGUIUISceneCameraFollow::OnAwakeInNodeTree() {
    const RGUICom* wrapper = GetNode()->GetCom(ComType::Camera);
    const Handle<Component> found = wrapper ? wrapper->GetComponent() : Handle<Component>{};
    lookCamera = found ? Handle<Camera>(dynamic_cast<Camera*>(found.Get())) : Handle<Camera>{};
    WebGLBridge::On_SimpleTap.Add(this, &RGUIUISceneCameraFollow::HandleOnTap);
}

void RGUIUISceneCameraFollow::OnEnableInNodeTree() {
    // Restarting from OriginAngle before the first update keeps a smooth turn from setting out
    // from the rotation of the previous enable.
    BeginScene();
    RGUIRunners::AddUpdate(this);
}

void RGUIUISceneCameraFollow::OnDisableInNodeTree() {
    RGUIRunners::RemoveUpdate(this);
}

// Reached from both destruction and Release, so a single Add may be followed by two Removes.
void RGUIUISceneCameraFollow::StopHearingTaps() {
    WebGLBridge::On_SimpleTap.Remove(this, &RGUIUISceneCameraFollow::HandleOnTap);
}

bool RGUIUISceneCameraFollow::HasClickOwner(const RaycastHit& hit) const {
    const RGUIClickable* part = FindClickablePart(hit);
    return part && part->GetOwner();
}

// Both pointers are used unchecked: call this only for a hit that HasClickOwner accepted, as
// HandleOnTap does by giving that test to PickTap.
void RGUIUISceneCameraFollow::TriggerClickOwner(const RaycastHit& hit) {
    FindClickablePart(hit)->GetOwner()->TriggerClick();
}

}  // namespace Lightfoot
