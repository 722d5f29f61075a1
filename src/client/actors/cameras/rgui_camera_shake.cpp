/*
 * Keeps the shake settings of an RGUI node and passes shake and cancel calls to the component
 * awakened last. A record first fills the settings and link ids, linking then turns the ids into
 * cameras, and awakening makes the component the target of the static calls. Release empties all
 * of this so that the next use starts with zero settings and no cameras.
 */
#include "client/actors/cameras/rgui_camera_shake.h"

#include "client/rgui/core/nodes/rgui_entity.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/core/records/rgui_archive.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, CameraShakeItem& item) {
    archive.Links("cameras", item.cameraLinkIds, kAsByte);
    archive.Value("numberOfShakes", item.numberOfShakes, kAsByte);
    archive.Indexed("shakeAmount", item.shakeAmount, kAsInt32);
    archive.Indexed("rotationAmount", item.rotationAmount, kAsInt32);
    archive.Value("distance", item.distance);
    archive.Value("speed", item.speed);
    archive.Value("decay", item.decay);
    archive.Value("guiShakeModifier", item.guiShakeModifier);
    archive.Value("multiplyByTimeScale", item.multiplyByTimeScale);
}

void RGUICameraShake::Shake() {
    if (instance) {
        instance.Get()->DoShake();
    }
}

void RGUICameraShake::Shake(const CameraShakeValues& values) {
    if (instance) {
        instance.Get()->DoShake(values);
    }
}

void RGUICameraShake::Shake(Callback callback) {
    if (instance) {
        instance.Get()->DoShake(std::move(callback));
    }
}

void RGUICameraShake::Shake(const CameraShakeValues& values, Callback callback) {
    if (instance) {
        instance.Get()->DoShake(values, std::move(callback));
    }
}

void RGUICameraShake::CancelShake() {
    if (instance) {
        instance.Get()->DoCancelShake();
    }
}

void RGUICameraShake::CancelShake(float time) {
    if (instance) {
        instance.Get()->DoCancelShake(time);
    }
}

// Copies all but the link ids, which the component holds apart from the shake values. A default
// item yields zeros, which is how the constructor and Release blank the settings.
CameraShakeValues RGUICameraShake::CameraShakeItemValues(const CameraShakeItem& item) {
    return {.numberOfShakes = item.numberOfShakes,
            .shakeAmount = item.shakeAmount,
            .rotationAmount = item.rotationAmount,
            .distance = item.distance,
            .speed = item.speed,
            .decay = item.decay,
            .guiShakeModifier = item.guiShakeModifier,
            .multiplyByTimeScale = item.multiplyByTimeScale};
}

void RGUICameraShake::GetInspectorInfo(std::vector<Handle<Camera>>& shaken, CameraShakeValues& values) const {
    shaken = cameras;
    // Assigning the whole component copies just its CameraShakeValues base.
    values = *this;
}

void RGUICameraShake::Release() {
    // The entity outlives this use of the component, and its routines would run on into the next.
    StopOwnRoutines();
    cameraLinkIds.clear();
    // Linking appends to this list, so cameras left here would be shaken again by the next use.
    cameras.clear();
    static_cast<CameraShakeValues&>(*this) = CameraShakeItemValues({});
    ClearState();
}

void RGUICameraShake::ReadInPool(int index) {
    const auto& item = GetItem<CameraShakeItem>(index);
    cameraLinkIds = item.cameraLinkIds;
    static_cast<CameraShakeValues&>(*this) = CameraShakeItemValues(item);
}

// Needs the ids from ReadInPool. An id without a node, or whose node has no camera, is skipped, so
// positions in the two lists need not match: ids 3, 5 and 8 with no camera at 5 add two cameras.
void RGUICameraShake::OnLinkInNodeTree() {
    for (const int16_t linkId : cameraLinkIds) {
        const RGUINode* linked = GetNode()->GetLinkEntityNode(linkId);
        const Handle<Camera> camera = linked ? linked->GetGameObject()->GetComponent<Camera>() : Handle<Camera>{};
        if (camera) {
            cameras.push_back(camera);
        }
    }
}

// If A awakes and then B, destroying A leaves B current; destroying B leaves none, and A does not
// become current again.
void RGUICameraShake::OnDestroyInNodeTree() {
    // A later shake may have become the current one meanwhile.
    if (instance.Get() == this) {
        instance = nullptr;
    }
}

Behaviour& RGUICameraShake::GetRoutineHost() const {
    return *GetNode()->entity;
}

Handle<Camera> RGUICameraShake::GetOwnCamera() const {
    return GetGameObject()->GetComponent<Camera>();
}

}  // namespace Lightfoot
