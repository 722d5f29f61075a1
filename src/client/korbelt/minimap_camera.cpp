/*
 * Converts between world positions and places on the minimap, and keeps the view they are computed
 * from. The camera component is only measured for its size, so Awake switches it off; Refresh must
 * run again after the camera moves.
 */
#include "client/korbelt/minimap_camera.h"

#include "engine/graphics/view/camera.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"

namespace Lightfoot::Korbelt {
namespace {

Handle<MinimapCamera> instance;

}  // namespace

Vector2 MinimapView::WorldToUV(Vector3 position) const {
    if (IsEmpty()) {
        return {};
    }
    // Twice the orthographic size is the full height of the view, and the centre maps to 0. With
    // size 50 and yaw 0, a point 25 units along z gives 25 / 100 = 0.25.
    const Vector3 turned = Quaternion::Euler(0.0f, -yaw, 0.0f) * ((position - center) / (2.0f * orthSize));
    return {turned.x * GetRatio(), turned.z};
}

Vector3 MinimapView::UVToWorld(Vector2 uv) const {
    if (IsEmpty()) {
        return {};
    }
    // Undoes WorldToUV in reverse order; the height is lost on the map, so it comes back as 0.
    const Vector3 turned = Quaternion::Euler(0.0f, yaw, 0.0f) * Vector3{uv.x / GetRatio(), 0.0f, uv.y};
    const Vector3 position = center + turned * (2.0f * orthSize);
    return {position.x, 0.0f, position.z};
}

Handle<MinimapCamera> MinimapCamera::GetInstance() {
    return instance;
}

void MinimapCamera::Awake() {
    instance = this;
    if (const Handle<Camera> mapCamera = GetGameObject()->GetComponent<Camera>()) {
        mapCamera->SetEnabled(false);
    }
    Refresh();
}

void MinimapCamera::OnDestroy() {
    // A later camera may hold the place already.
    if (instance == this) {
        instance = nullptr;
    }
}

void MinimapCamera::Refresh() {
    // Zero means unset: the transform's heading is taken, and once it is not zero, later turns are
    // ignored.
    if (snapEulerAnglesY == 0.0f) {
        snapEulerAnglesY = GetTransform()->GetEulerAngles().y;
    }
    const Handle<Camera> mapCamera = GetGameObject()->GetComponent<Camera>();
    view = {GetTransform()->GetPosition(), mapCamera ? mapCamera->orthographicSize : 0.0f, mapTextureWidth,
            mapTextureHeight, snapEulerAnglesY};
}

void MinimapCamera::Fields(FieldArchive& archive) {
    archive.Value("mapTexture", mapTexture);
    archive.Value("mapTextureWidth", mapTextureWidth);
    archive.Value("mapTextureHeight", mapTextureHeight);
    archive.Value("snapEulerAnglesY", snapEulerAnglesY);
}

}  // namespace Lightfoot::Korbelt
