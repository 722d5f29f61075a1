/*
 * Turns interface nodes about their own axes through SpinLocally, the helper that the scene's
 * behaviours use too. Both components are in the update runner only between enable and disable, so
 * each add needs its matching remove.
 */
#include "client/actors/motion/rgui_rotation.h"

#include "client/actors/motion/rotation.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "engine/scene/time.h"

namespace Lightfoot {
namespace RGUIRotationRecords {

// The strings are the keys of the stored record, so renaming one cuts it off from existing data.
void Fields(RGUIArchive& archive, RotateThisItem& item) {
    archive.Value("rotationSpeedX", item.rotationSpeedX);
    archive.Value("rotationSpeedY", item.rotationSpeedY);
    archive.Value("rotationSpeedZ", item.rotationSpeedZ);
    archive.Value("rotateSpeedRadio", item.rotateSpeedRadio);
}

void Fields(RGUIArchive& archive, SelfRotateItem& item) {
    archive.Value("x", item.x);
    archive.Value("y", item.y);
    archive.Value("z", item.z);
}

}  // namespace RGUIRotationRecords

void RGUIRotateThis::OnAwakeInNodeTree() {
    // Later changes to the three speeds in settings have no effect until this runs again.
    rotationVec = {settings.rotationSpeedX, settings.rotationSpeedY, settings.rotationSpeedZ};
}

void RGUIRotateThis::OnEnableInNodeTree() {
    RGUIRunners::AddUpdate(this);
}

void RGUIRotateThis::OnDisableInNodeTree() {
    RGUIRunners::RemoveUpdate(this);
}

void RGUIRotateThis::OnUpdate() {
    // At 90 degrees per second, a factor of 1 and a frame of 0.02 s, the step is 1.8 degrees.
    SpinLocally(*node->transform, rotationVec * (Time::GetDeltaTime() * settings.rotateSpeedRadio));
}

void RGUISelfRotate::OnEnableInNodeTree() {
    RGUIRunners::AddUpdate(this);
}

void RGUISelfRotate::OnDisableInNodeTree() {
    RGUIRunners::RemoveUpdate(this);
}

void RGUISelfRotate::OnUpdate() {
    SpinLocally(*node->transform, Vector3(speeds.x, speeds.y, speeds.z) * Time::GetDeltaTime());
}

}  // namespace Lightfoot
