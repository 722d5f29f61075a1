/*
 * Holds the node tree counterparts: a projectile flown by SingleFlight, two components that face a
 * linked node, and a billboard that faces back at the main camera. Settings come from pooled items
 * in ReadInPool, and links are resolved in OnLinkInNodeTree. Each component registers with
 * RGUIRunners when enabled and unregisters when disabled, so its per-frame work depends on that
 * pair staying matched.
 */
#include "client/actors/projectiles/rgui_projectiles.h"

#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "engine/graphics/view/camera.h"
#include "engine/scene/time.h"

namespace Lightfoot {
namespace {

constexpr float kNoLength = 1e-5f;

}  // namespace

// Keep these calls in the order of the item's members, which is the stored order: both multipliers
// first, the curves only after the flag.
void Fields(RGUIArchive& archive, ProjectileSingleItem& item) {
    archive.Value("speed", item.speed);
    archive.Value("acceleration", item.acceleration);
    archive.Value("moveXMultiplier", item.moveXMultiplier);
    archive.Value("moveYMultiplier", item.moveYMultiplier);
    archive.Value("hitEffectWithRotation", item.hitEffectWithRotation);
    archive.Indexed("moveXCurve", item.moveXCurve, kAsInt32);
    archive.Indexed("moveYCurve", item.moveYCurve, kAsInt32);
    archive.String("bundleName", item.bundleNameID);
    archive.String("assetName", item.assetNameID);
}

void Fields(RGUIArchive& archive, LookTargetItem& item) {
    archive.Link("target", item.targetID, kAsUInt16);
}

void Fields(RGUIArchive& archive, BillboardItem& item) {
    archive.Value("axis", item.axis);
}

void RGUIProjectileSingle::ReadInPool(int index) {
    const auto& item = GetItem<ProjectileSingleItem>(index);
    // Designated initializers must follow the order in which FlightBends declares its members, so
    // curve and multiplier alternate here although the item keeps them apart.
    settings = {.speed = item.speed,
                .acceleration = item.acceleration,
                .bends = {.moveXCurve = item.moveXCurve,
                          .moveXMultiplier = item.moveXMultiplier,
                          .moveYCurve = item.moveYCurve,
                          .moveYMultiplier = item.moveYMultiplier}};
    hitEffectWithRotation = item.hitEffectWithRotation;
    bundleName = GetString(item.bundleNameID);
    assetName = GetString(item.assetNameID);
}

void RGUIProjectileSingle::OnEnableInNodeTree() {
    RGUIRunners::AddUpdate(this);
}

// The play and the flight are left as they are. Time spent disabled adds no distance, since the
// next Step uses only the delta time of its own frame.
void RGUIProjectileSingle::OnDisableInNodeTree() {
    RGUIRunners::RemoveUpdate(this);
}

void RGUIProjectileSingle::OnUpdate() {
    if (play.IsPending() && flight.Step(*node->transform, play.target, settings, Time::GetDeltaTime())) {
        // Step has already put the node on the aim point, so the callbacks run with the node at
        // its final position.
        play.Finish();
    }
}

void RGUIProjectileSingle::Play(const Vector3& sourceScale, const Handle<Transform>& target, int layer, Callback hited,
                                Callback complete) {
    play = {.sourceScale = sourceScale,
            .target = target,
            .layer = layer,
            .hited = std::move(hited),
            .complete = std::move(complete)};
    flight.Start(node->transform->GetPosition(), settings);
}

void RGUILookTarget::OnLinkInNodeTree() {
    target = node->GetLinkTransform(targetID);
}

void RGUILookTarget::OnEnableInNodeTree() {
    RGUIRunners::AddLateUpdate(this, 1);
}

void RGUILookTarget::OnDisableInNodeTree() {
    RGUIRunners::RemoveLateUpdate(this);
}

void RGUILookTarget::OnLateUpdate() {
    if (target) {
        node->transform->LookAt(target->GetPosition());
    }
}

void RGUILookAtConstraint::GetInspectorInfo(Handle<GameObject>& targetObject) const {
    // Written in both cases, so the caller's handle does not keep an earlier object when there is
    // no target.
    targetObject = target ? target->GetGameObject() : Handle<GameObject>();
}

void RGUILookAtConstraint::OnLinkInNodeTree() {
    target = node->GetLinkTransform(targetID);
    // Called directly so that the node faces its target before the first late update, which comes
    // only once it is enabled.
    OnLateUpdate();
}

void RGUILookAtConstraint::OnEnableInNodeTree() {
    RGUIRunners::AddLateUpdate(this, 1);
}

void RGUILookAtConstraint::OnDisableInNodeTree() {
    RGUIRunners::RemoveLateUpdate(this);
}

void RGUILookAtConstraint::OnLateUpdate() {
    if (target) {
        node->transform->LookAt(target->GetPosition());
    }
}

// For a camera forward of (0, -0.6, 0.8), `up` drops y and rescales (0, 0, 0.8) to give (0, 0,
// -1), while `billboard` gives (0, 0.6, -0.8). A camera looking straight down leaves no length
// under `up`, so a zero vector is returned instead of dividing by it.
Vector3 RGUIBillboard::GetAxis(const Camera* camera, Axis axis) {
    if (camera == nullptr) {
        return Vector3::kOne;
    }
    Vector3 forward = camera->GetTransform()->GetForward();
    if (axis == Axis::up) {
        forward.y = 0.0f;
    }
    const float length = forward.Magnitude();
    return length > kNoLength ? -forward / length : Vector3();
}

void RGUIBillboard::ReadInPool(int index) {
    axis = GetItem<BillboardItem>(index).axis;
}

void RGUIBillboard::OnAwakeInNodeTree() {
    // Turns the node once before its first update. Without a camera the rotation is kept here,
    // whereas OnUpdate passes on the (1, 1, 1) from GetAxis.
    if (const Handle<Camera> camera = Camera::GetMain()) {
        node->transform->SetForward(GetAxis(camera.Get(), axis));
    }
}

void RGUIBillboard::OnEnableInNodeTree() {
    RGUIRunners::AddUpdate(this);
}

void RGUIBillboard::OnDisableInNodeTree() {
    RGUIRunners::RemoveUpdate(this);
}

void RGUIBillboard::OnUpdate() {
    // The main camera is looked up on each update, so a change of camera is followed.
    node->transform->SetForward(GetAxis(Camera::GetMain().Get(), axis));
}

}  // namespace Lightfoot
