/*
 * Keeps the list of enabled canvases and refreshes them in one pass: events, fitting of roots to
 * their display, then batches. Batches are updated from each root downwards, because a canvas
 * sorted by itself takes root, pose and alpha from the batch above it. The pass leaves shownUnder,
 * renderOrder and rootToWorld on the canvases it reached, and drawing, bounds and sorting read
 * those afterwards. Overlays are drawn together by DrawOverlays, the others as drawables for
 * cameras.
 */
#include "engine/ui/canvas/canvas.h"

#include <algorithm>
#include <cmath>

#include "base/scope_exit.h"
#include "engine/graphics/pipeline/render_context.h"
#include "engine/platform/screen.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/guarded_call.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas/canvas_batch.h"
#include "engine/ui/canvas/canvas_group.h"

namespace Vellum {
namespace {

/// Canvases in one plane and of one sorting order are told apart by counting each later one as this much nearer.
constexpr float kDistancePerRenderOrder = 1e-3f;

std::vector<Canvas*> enabledCanvases;
int shownCanvasCount = 0;
bool isUpdating = false;

// An orthographic size is half the height, whatever the distance: 5 gives 10. In perspective, a
// field of view of 60 degrees at distance 100 gives 2 * 100 * tan(30 degrees), about 115.5.
float GetViewHeightAt(const Camera& camera, float distance) {
    const float halfHeight =
        camera.orthographic ? camera.orthographicSize : distance * std::tan(camera.fieldOfView * kDegToRad / 2.0f);
    return 2.0f * halfHeight;
}

}  // namespace

/// What a canvas that is sorted by itself gets from those above it.
struct Canvas::Inherited {
    Canvas& root;
    const Matrix4x4& canvasToRoot;
    float alpha = 1.0f;
};

Event<> Canvas::preWillRenderCanvases;
Event<> Canvas::willRenderCanvases;

Canvas::Canvas() {
    shadowCastingMode = ShadowCastingMode::Off;
    reflectionProbeUsage = ReflectionProbeUsage::Off;
}

Canvas::~Canvas() = default;

void Canvas::ForceUpdateCanvases() {
    // A handler of either event may call this again; the flag turns such a call into a no-op
    // instead of a recursion.
    if (std::exchange(isUpdating, true)) {
        return;
    }
    const ScopeExit done([] { isUpdating = false; });
    GuardedInvoke(preWillRenderCanvases);
    FitRoots();
    GuardedInvoke(willRenderCanvases);
    UpdateBatches();
}

// The size is read anew at each step and no iterator is held, since a canvas enabled on the way is
// appended to the list and may move its storage.
void Canvas::FitRoots() {
    // Resizing calls behaviours, which may switch canvases.
    for (size_t index = 0; index < enabledCanvases.size(); ++index) {
        enabledCanvases[index]->FitToDisplay();
    }
}

// shownUnder is cleared first, and only canvases reached from a root get it back. The loops hold
// iterators, so nothing called from here may enable or disable a canvas.
void Canvas::UpdateBatches() {
    for (Canvas* canvas : enabledCanvases) {
        canvas->shownUnder = nullptr;
    }
    shownCanvasCount = 0;
    int nextDepth = 0;
    for (Canvas* canvas : enabledCanvases) {
        if (canvas->IsRootCanvas()) {
            // Groups above the root lie outside the batch's own tree, so their alpha has to come
            // in from here.
            const float alpha = CanvasGroup::GetEffectOn(canvas->GetTransform()->GetParent()).alpha;
            canvas->UpdateBatch({*canvas, Matrix4x4::kIdentity, alpha}, nextDepth);
        }
    }
    for (Canvas* canvas : enabledCanvases) {
        if (!canvas->shownUnder) {
            canvas->batch.reset();
        }
        if (canvas->shownUnder && !canvas->shownUnder->IsOverlay()) {
            canvas->StartDrawing(*canvas->GetGameObject());
        } else {
            canvas->StopDrawing();
        }
    }
}

void Canvas::UpdateBatch(const Inherited& inherited, int& nextDepth) {
    if (!batch) {
        batch = std::make_unique<CanvasBatch>(*this);
    }
    batch->Update(inherited.canvasToRoot, inherited.alpha);
    shownUnder = &inherited.root;
    rootToWorld = inherited.root.GetTransform()->GetLocalToWorldMatrix();
    renderOrder = shownCanvasCount++;
    // Its own renderers come before those of its nested canvases: with 5 of them a root takes
    // depths 0 to 4, and the first nested canvas starts at 5.
    firstDepth = nextDepth;
    nextDepth += batch->GetRendererCount();

    // Only now, since Update has just settled the poses and alphas that nested canvases start
    // from.
    for (const CanvasBatch::Nested& nested : batch->GetNested()) {
        nested.canvas->UpdateBatch({inherited.root, batch->GetPoseOf(nested), batch->GetAlphaAbove(nested)}, nextDepth);
    }
}

void Canvas::DrawOverlays(RenderContext& context) {
    std::vector<Canvas*> overlays;
    std::ranges::copy_if(enabledCanvases, std::back_inserter(overlays),
                         [](const Canvas* canvas) { return canvas->shownUnder && canvas->shownUnder->IsOverlay(); });
    std::ranges::sort(overlays, {}, [](const Canvas* canvas) {
        return std::tuple(canvas->sortingLayerID, canvas->sortingOrder, canvas->renderOrder);
    });

    std::vector<DrawItem> items;
    for (Canvas* canvas : overlays) {
        canvas->AppendDrawItems(items);
    }
    if (!items.empty()) {
        context.DrawOverlay(items);
    }
}

Bounds Canvas::GetBounds() {
    // All that are in one screen plane are equally far away, so that only their order decides between them.
    if (shownUnder && shownUnder->renderMode != RenderMode::WorldSpace) {
        // Relies on the pivot that FitToDisplay sets to the middle, which puts the rectangle's
        // centre at the root's origin.
        const Vector2 size = shownUnder->GetGameObject()->GetRectTransform()->GetSize();
        return Bounds::FromCenterSize(Vector3::kZero, ToVector3(size, 0.0f)).Transformed(rootToWorld);
    }
    return batch->GetBoundsInRoot().Transformed(rootToWorld);
}

bool Canvas::PrepareForCamera(Camera& camera) {
    return shownUnder && (shownUnder->renderMode == RenderMode::WorldSpace || shownUnder->worldCamera == &camera);
}

void Canvas::AppendDrawItems(std::vector<DrawItem>& items) {
    batch->AppendDrawItems(items, rootToWorld);
}

float Canvas::GetSortingFudge() const {
    return -kDistancePerRenderOrder * static_cast<float>(renderOrder);
}

Canvas* Canvas::FindParentCanvas() const {
    const Handle<Transform> parent = GetTransform()->GetParent();
    return parent ? parent->GetOwner().GetComponentInParent<Canvas>(true).Get() : nullptr;
}

const Canvas& Canvas::GetRoot() const {
    // The answer depends only on the parents of transforms and on which objects hold a canvas, and every change of
    // either raises the stamp, so one found at the stamp still holds.
    const uint64_t stamp = Transform::GetHierarchyStamp();
    // The recursion passes through the canvases in between, so one call refreshes the cached root
    // of the chain up to the first that is current.
    if (rootStamp != stamp) {
        const Canvas* parent = FindParentCanvas();
        root = parent ? &parent->GetRoot() : this;
        rootStamp = stamp;
    }
    return *root;
}

const Canvas& Canvas::GetSorter() const {
    // Climbs until a canvas overrides sorting or has none above it; that one's layer, order and
    // render order hold for those passed on the way.
    const Canvas* parent = overrideSorting ? nullptr : FindParentCanvas();
    return parent ? parent->GetSorter() : *this;
}

bool Canvas::IsOverlay() const {
    return renderMode == RenderMode::ScreenSpaceOverlay ||
           (renderMode == RenderMode::ScreenSpaceCamera && !worldCamera);
}

Handle<Camera> Canvas::GetEventCamera() const {
    const Canvas& root = GetRoot();
    if (root.IsOverlay()) {
        return {};
    }
    return root.worldCamera ? root.worldCamera : Camera::GetMain();
}

Vector2 Canvas::GetRenderingDisplaySize() const {
    const Canvas& root = GetRoot();
    return root.IsOverlay() || !root.worldCamera ? Screen::GetSize() : root.worldCamera->GetPixelRect().Size();
}

void Canvas::SetRenderMode(RenderMode value) {
    renderMode = value;
    FitToDisplay();
}

void Canvas::SetWorldCamera(const Handle<Camera>& value) {
    worldCamera = value;
    FitToDisplay();
}

void Canvas::SetPlaneDistance(float value) {
    planeDistance = value;
    FitToDisplay();
}

void Canvas::SetScaleFactor(float value) {
    // The checks stand before the exchange, so a refused value is never stored. Written as a
    // negation, the first also refuses NaN.
    if (!(value > 0.0f) || !std::isfinite(value) || std::exchange(scaleFactor, value) == value) {
        return;
    }
    FitToDisplay();

    // Glyphs and pixel snapping follow the scale, also in rectangles that keep their size.
    if (IsActiveAndEnabled()) {
        GetGameObject()->NotifyCanvasHierarchyChanged();
    }
}

void Canvas::SetOverrideSorting(bool value) {
    if (std::exchange(overrideSorting, value) != value && IsActiveAndEnabled()) {
        AnnounceHierarchyChange();
    }
}

void Canvas::FitToDisplay() {
    if (renderMode == RenderMode::WorldSpace || !IsActiveAndEnabled() || !IsRootCanvas()) {
        return;
    }
    const Vector2 pixels = GetRenderingDisplaySize();
    // With 1920 x 1080 pixels and a scale factor of 2 the rectangle is 960 x 540 units. As an
    // overlay it is scaled by 2 and centred at (960, 540), so that a unit covers two pixels.
    const Vector2 size = pixels / scaleFactor;
    const Handle<RectTransform> rect = GetGameObject()->GetRectTransform();
    if (IsOverlay()) {
        rect->SetLocalScale(Vector3::kOne * scaleFactor);
        rect->SetPositionAndRotation(ToVector3(pixels / 2.0f, 0.0f), Quaternion::kIdentity);
    } else if (size.y > 0.0f) {
        const Transform& eye = *worldCamera->GetTransform();
        // Makes the rectangle's height fill the view at the plane distance: a view 115.5 high and
        // 540 units give about 0.214. A height of zero would divide by zero, hence the condition.
        rect->SetLocalScale(Vector3::kOne * (GetViewHeightAt(*worldCamera, planeDistance) / size.y));
        rect->SetPositionAndRotation(eye.GetPosition() + eye.GetForward() * planeDistance, eye.GetRotation());
    }

    // Last, and one at a time, since the behaviours that hear of a new size may destroy the object.
    const auto drive = [&](void (RectTransform::*set)(const Vector2&), Vector2 value) {
        if (rect) {
            (*rect.*set)(value);
        }
    };
    drive(&RectTransform::SetAnchorMin, Vector2::kZero);
    drive(&RectTransform::SetAnchorMax, Vector2::kZero);
    drive(&RectTransform::SetPivot, Vector2::kOne / 2.0f);
    drive(&RectTransform::SetSizeDelta, size);
}

void Canvas::AnnounceHierarchyChange() {
    // Whether this canvas is enabled or overrides sorting decides which batch its renderers belong
    // to, so the trees collected above it no longer hold.
    for (Canvas* above = FindParentCanvas(); above; above = above->FindParentCanvas()) {
        if (above->batch) {
            above->batch->InvalidateTree();
        }
    }
    GetGameObject()->NotifyCanvasHierarchyChanged();
}

void Canvas::Awake() {
    GetGameObject()->GetOrAddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    enabledCanvases.push_back(this);
    AnnounceHierarchyChange();
    // Last, since resizing may call behaviours, which then find the canvas registered and
    // announced.
    FitToDisplay();
}

void Canvas::OnDisable() {
    std::erase(enabledCanvases, this);
    StopDrawing();
    shownUnder = nullptr;
    batch.reset();
    AnnounceHierarchyChange();
}

void Canvas::OnTransformParentChanged() {
    FitToDisplay();
}

void Canvas::Fields(FieldArchive& archive) {
    archive.Value("renderMode", renderMode);
    archive.Value("worldCamera", worldCamera);
    archive.Value("planeDistance", planeDistance);
    archive.Value("scaleFactor", scaleFactor);
    archive.Value("referencePixelsPerUnit", referencePixelsPerUnit);
    archive.Value("pixelPerfect", pixelPerfect);
    archive.Value("overrideSorting", overrideSorting);
    archive.Value("sortingLayerID", sortingLayerID);
    archive.Value("sortingOrder", sortingOrder);
    archive.Value("additionalShaderChannels", additionalShaderChannels);
    // The negation also catches NaN. Sizes are divided by this factor, so zero cannot be let
    // through.
    if (!(scaleFactor > 0.0f)) {
        archive.Fail("scaleFactor", "is not positive");
    }
}

}  // namespace Vellum
