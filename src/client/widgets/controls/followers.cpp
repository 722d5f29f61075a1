/*
 * Keeps interface elements in step with scene objects, by position, as text labels or by size over
 * distance. The behaviours hold the settings and choose the moment, while a helper member of each
 * does the calculation and lives on between frames. The distance followers also share one count,
 * which they pass to their cores on enabling, disabling and updating.
 */
#include "client/widgets/controls/followers.h"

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

void UIFollowTarget::Synchronise() {
    // The fields are gathered afresh at each call, so a target or camera set from outside counts
    // from the next one.
    if (rectTransform) {
        SyncFollowTarget(*rectTransform,
                         {.target = target, .gameCamera = gameCamera, .canvas = canvas, .isFixVis = isFixVis},
                         placement);
    }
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
        // Only the text is switched, not its object: LateUpdate must go on running here to show
        // the label again when the target returns.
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
    archive.Value("fadeTime", core.scale.fadeTime);
}

void UIFollowDistance::SetMinDistance(float value) {
    if (value != core.scale.GetMinDistance()) {
        core.scale.SetDistances(value, core.scale.GetMaxDistance());
        core.Rescale(*GetTransform(), targetTransform, false);
    }
}

void UIFollowDistance::SetMaxDistance(float value) {
    if (value != core.scale.GetMaxDistance()) {
        core.scale.SetDistances(core.scale.GetMinDistance(), value);
        core.Rescale(*GetTransform(), targetTransform, false);
    }
}

void UIFollowDistance::SetTargetTransform(const Handle<Transform>& value) {
    targetTransform = value;
    // A null target is stored, but the element keeps its present scale.
    if (targetTransform) {
        core.Rescale(*GetTransform(), targetTransform, true);
    }
}

void UIFollowDistance::Start() {
    // The archived distances reach the core here; the setters afterwards change the core alone.
    core.scale.SetDistances(minDistance, maxDistance);
    // Without a curve asset, the core keeps the fall from 1 to 0 that it was built with.
    if (animationCurve) {
        core.scale.curve = animationCurve->curve;
    }
    core.canvas = GetGameObject()->GetComponent<Canvas>();
    const Handle<Transform> parent = GetTransform()->GetParent();
    // A canvas directly on the parent gives the base for sorting; one further up is not looked
    // for.
    if (const Handle<Canvas> above = parent ? parent->GetGameObject()->GetComponent<Canvas>() : nullptr) {
        core.sortingOrderBegin = above->GetSortingOrder();
    }
}

void UIFollowDistance::OnEnable() {
    // Nothing else in this file writes the count, so each enabling must be matched by a disabling.
    core.Enable(totalCount);
}

void UIFollowDistance::OnDisable() {
    core.Disable(totalCount);
}

void UIFollowDistance::Update() {
    core.Update(*GetTransform(), targetTransform, Time::GetDeltaTime(), totalCount);
}

}  // namespace Lightfoot
