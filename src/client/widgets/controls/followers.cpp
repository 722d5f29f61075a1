#include "client/widgets/controls/followers.h"

#include "client/render/frame/cameras.h"
#include "engine/graphics/view/camera.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/widgets/text.h"

namespace Lightfoot {

void UIFollowTarget::Fields(FieldArchive& archive) {
    archive.Value("target", target);
    archive.Value("gameCamera", gameCamera);
    archive.Value("canvas", canvas);
    archive.Value("isFixVis", isFixVis);
}

void UIFollowTarget::Awake() {
    rectTransform = GetGameObject()->GetComponent<RectTransform>();
}

bool UIFollowTarget::IsVisible() const {
    if (isFixVis && target) {
        return true;
    }
    const Handle<Camera> mainCamera = Cameras::GetMainCamera();
    if (!Cameras::IsMainCameraEnable() || !mainCamera || !target) {
        return false;
    }
    return Korbelt::IsInFrontOf(Cameras::GetMainCameraPosition(), mainCamera->GetTransform()->GetForward(),
                                target->GetPosition());
}

void UIFollowTarget::Synchronise() {
    if (!target || !canvas || !rectTransform || !IsVisible()) {
        return;
    }
    const Vector3 targetPosition = target->GetPosition();
    Vector3 cameraPosition = Cameras::GetMainCameraPosition();
    if (gameCamera) {
        cameraPosition = gameCamera->GetTransform()->InverseTransformPoint(cameraPosition);
    }
    if (!placement.TryMove(targetPosition, cameraPosition)) {
        return;
    }
    const Handle<Camera> camera = gameCamera ? gameCamera : Cameras::GetMainCamera();
    rectTransform->SetPosition(CalculateScreenPosition(targetPosition, camera, canvas, rectTransform));
}

void UIAttachName::Fields(FieldArchive& archive) {
    archive.Value("target", target);
    archive.Value("parent", parent);
}

void UIAttachName::OnEnable() {
    text = GetGameObject()->GetComponent<Text>();
    UpdateTransform();
}

void UIAttachName::UpdateTransform() {
    if (!text) {
        return;
    }
    if (target) {
        text->SetEnabled(target->GetGameObject()->IsActiveInHierarchy());
    }
    if (text->IsEnabled()) {
        follow.Place(*GetTransform(), target, parent);
    }
}

}  // namespace Lightfoot
