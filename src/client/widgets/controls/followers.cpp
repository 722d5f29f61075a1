#include "client/widgets/controls/followers.h"

#include "client/render/frame/cameras.h"
#include "engine/graphics/view/camera.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/widgets/text.h"

namespace Lightfoot {
namespace {

/// Enabled distance followers, among which the checks are spread.
int totalCount = 0;

std::optional<Korbelt::FollowEye> GetMainEye() {
    const Handle<Camera> camera = Cameras::GetMainCamera();
    if (!Cameras::IsMainCameraEnable() || !camera) {
        return std::nullopt;
    }
    return Korbelt::FollowEye{Cameras::GetMainCameraPosition(), camera->GetTransform()->GetForward()};
}

}  // namespace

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

void UIFollowDistanceAnimationCurve::Fields(FieldArchive& archive) {
    archive.Value("curve", curve);
}

void UIFollowDistance::Fields(FieldArchive& archive) {
    archive.Value("targetTransform", targetTransform);
    archive.Value("minDistance", minDistance);
    archive.Value("maxDistance", maxDistance);
    archive.Value("animationCurve", animationCurve);
    archive.Value("fadeTime", scale.fadeTime);
}

void UIFollowDistance::SetMinDistance(float value) {
    if (value != scale.GetMinDistance()) {
        scale.SetDistances(value, scale.GetMaxDistance());
        Rescale(false);
    }
}

void UIFollowDistance::SetMaxDistance(float value) {
    if (value != scale.GetMaxDistance()) {
        scale.SetDistances(scale.GetMinDistance(), value);
        Rescale(false);
    }
}

void UIFollowDistance::SetTargetTransform(const Handle<Transform>& value) {
    targetTransform = value;
    if (targetTransform) {
        Rescale(true);
    }
}

void UIFollowDistance::Start() {
    scale.SetDistances(minDistance, maxDistance);
    if (animationCurve) {
        scale.curve = animationCurve->curve;
    }
    canvas = GetGameObject()->GetComponent<Canvas>();
    const Handle<Transform> parent = GetTransform()->GetParent();
    if (const Handle<Canvas> above = parent ? parent->GetGameObject()->GetComponent<Canvas>() : nullptr) {
        sortingOrderBegin = above->GetSortingOrder();
    }
}

void UIFollowDistance::OnEnable() {
    updateNumber = ++totalCount;
    scale.Reset();
}

void UIFollowDistance::OnDisable() {
    --totalCount;
    scale.StopFade();
}

void UIFollowDistance::Update() {
    if (--updateNumber <= 0) {
        RaiseOrder(scale.Check(*GetTransform(), targetTransform, GetMainEye()));
        updateNumber = totalCount;
    }
    scale.Fade(*GetTransform(), Time::GetDeltaTime());
}

void UIFollowDistance::Rescale(bool imminently) {
    const std::optional<Korbelt::FollowEye> eye = GetMainEye();
    if (targetTransform && eye) {
        RaiseOrder(scale.UpdateScale(*GetTransform(), targetTransform->GetPosition(), *eye, imminently));
    }
}

void UIFollowDistance::RaiseOrder(bool hasChanged) {
    constexpr float kOrdersPerScale = 1000.0f;
    if (hasChanged && canvas) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(sortingOrderBegin +
                                static_cast<int>(GetTransform()->GetLocalScale().x * kOrdersPerScale));
    }
}

}  // namespace Lightfoot
