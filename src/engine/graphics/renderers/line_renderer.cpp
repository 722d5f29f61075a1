/*
 * Turns a row of points into a ribbon mesh, for lines with set positions and for trails that
 * record where their object has been. The shared base gets the points from AppendPoints, both for
 * the bounds and to build the mesh in PrepareForCamera, which must come before AppendDrawItems.
 * The mesh is built again for each camera, so it suits the latest one prepared. Enabled trails
 * also stand in a list through which UpdateAll ages and extends them.
 */
#include "engine/graphics/renderers/line_renderer.h"

#include "engine/graphics/renderers/ribbon_builder.h"
#include "engine/graphics/view/camera.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace Vellum {
namespace {

constexpr const char* kNoSuchPosition = "The renderer has no position at that index";

// Raw pointers, put in by OnEnable and taken out by OnDisable.
std::vector<TrailRenderer*> enabledTrails;

}  // namespace

Bounds RibbonRenderer::GetBounds() {
    // Absolute values, as a negative width would shrink the bounds. With a multiplier of 2 and
    // keys of 0.5 and 1.5, the widest is 3.
    float widest = std::max(std::abs(GetWidthAt(0.0f)), std::abs(GetWidthAt(1.0f)));
    for (const Keyframe& key : widthCurve.keys) {
        widest = std::max(widest, std::abs(key.value * widthMultiplier));
    }
    Bounds bounds = Bounds::Around(CollectPoints());
    bounds.Expand(Vector3::kOne * widest);
    return bounds;
}

bool RibbonRenderer::PrepareForCamera(Camera& camera) {
    const std::span<const Vector3> points = CollectPoints();
    if (points.size() < 2) {
        return false;
    }
    RibbonBuilder::Viewer viewer{camera.GetTransform()->GetPosition()};
    // Takes precedence over the camera's projection: the ribbon faces along the object's own axis
    // for every camera. A perspective camera otherwise gives only its position, while an
    // orthographic one looks the same way everywhere and so gives a direction.
    if (alignment == LineAlignment::TransformZ) {
        viewer.direction = -GetTransform()->GetForward();
    } else if (camera.orthographic) {
        viewer.direction = -camera.GetTransform()->GetForward();
    }
    if (!mesh) {
        mesh = Object::Create<Mesh>();
    }
    static RibbonBuilder builder;
    builder.Build(points, *this, viewer, *mesh);
    return true;
}

void RibbonRenderer::AppendDrawItems(std::vector<DrawItem>& items) {
    // With TransformZ alignment a camera may see the ribbon from behind.
    AppendForEachMaterial(items, {.mesh = mesh.Get(), .isTwoSided = true});
}

float RibbonRenderer::GetWidthAt(float share) const {
    return widthMultiplier * (widthCurve.keys.empty() ? 1.0f : widthCurve.Evaluate(share));
}

void RibbonRenderer::OnDestroy() {
    DestroyImmediate(mesh);
}

void RibbonRenderer::Fields(FieldArchive& archive) {
    Renderer::Fields(archive);
    archive.Value("widthCurve", widthCurve);
    archive.Value("widthMultiplier", widthMultiplier);
    archive.Value("colorGradient", colorGradient);
    archive.Value("numCornerVertices", numCornerVertices);
    archive.Value("numCapVertices", numCapVertices);
    archive.Value("alignment", alignment);
    archive.Value("textureMode", textureMode);
}

/// Without repeated points, which have no direction between them. Good until the next call.
std::span<const Vector3> RibbonRenderer::CollectPoints() {
    static std::vector<Vector3> points;
    points.clear();
    AppendPoints(points);
    // Only neighbours are merged: A, A, B, A becomes A, B, A, so the closing point of a loop
    // survives.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

void LineRenderer::SetPositionCount(int count) {
    Require(count >= 0, "A count of positions cannot be negative");
    positions.resize(count);
}

Vector3 LineRenderer::GetPosition(int index) const {
    Require(IsIndexOf(index, positions), kNoSuchPosition);
    return positions[index];
}

void LineRenderer::SetPosition(int index, const Vector3& value) {
    Require(IsIndexOf(index, positions), kNoSuchPosition);
    positions[index] = value;
}

void LineRenderer::Fields(FieldArchive& archive) {
    RibbonRenderer::Fields(archive);
    archive.Value("positions", positions);
    archive.Value("loop", loop);
    archive.Value("useWorldSpace", useWorldSpace);
}

void LineRenderer::AppendPoints(std::vector<Vector3>& points) {
    for (const Vector3& position : positions) {
        points.push_back(useWorldSpace ? position : GetLocalToWorld().MultiplyPoint3x4(position));
    }
    // With two points, closing the loop would only run back over the same segment.
    if (loop && points.size() > 2) {
        points.push_back(points.front());
    }
}

Vector3 TrailRenderer::GetPosition(int index) const {
    Require(IsIndexOf(index, marks), kNoSuchPosition);
    return marks[index].position;
}

void TrailRenderer::SetPosition(int index, const Vector3& value) {
    Require(IsIndexOf(index, marks), kNoSuchPosition);
    // The mark keeps its time, so moving it does not make it last longer.
    marks[index].position = value;
}

void TrailRenderer::UpdateAll() {
    // Follow must not change the list while this loop walks it.
    for (TrailRenderer* trail : enabledTrails) {
        trail->Follow();
    }
}

void TrailRenderer::OnEnable() {
    RibbonRenderer::OnEnable();
    enabledTrails.push_back(this);
}

void TrailRenderer::OnDisable() {
    RibbonRenderer::OnDisable();
    std::erase(enabledTrails, this);
    // A pooled effect comes back somewhere else, and must not draw a streak from where it was.
    Clear();
}

void TrailRenderer::Fields(FieldArchive& archive) {
    RibbonRenderer::Fields(archive);
    archive.Value("time", time);
    archive.Value("minVertexDistance", minVertexDistance);
    archive.Value("emitting", emitting);
    archive.Value("autodestruct", autodestruct);
}

void TrailRenderer::AppendPoints(std::vector<Vector3>& points) {
    // The newest point comes first, so share 0 of the width curve lies at the object. Its present
    // place joins the ribbon to it between marks; if a mark was just set there, CollectPoints
    // merges the two.
    if (emitting) {
        points.push_back(GetLocalToWorld().GetPosition());
    }
    for (auto mark = marks.rbegin(); mark != marks.rend(); ++mark) {
        points.push_back(mark->position);
    }
}

void TrailRenderer::Follow() {
    const double now = Time::GetTimeAsDouble();
    // With a time of 5, at 12 a mark made at 7 stays and one made at 6 goes.
    std::erase_if(marks, [&](const Mark& mark) { return now - mark.time > time; });
    const Vector3 position = GetLocalToWorld().GetPosition();
    if (emitting && (marks.empty() || Vector3::Distance(marks.back().position, position) > minVertexDistance)) {
        marks.push_back({position, now});
    }
    // A trail counts as drawn once it has two marks. Falling below that ends it, and the exchange
    // makes this happen once per trail, so a new object with a single mark is not destroyed before
    // it has moved.
    if (marks.size() > 1) {
        hasDrawnTrail = true;
    } else if (std::exchange(hasDrawnTrail, false) && autodestruct) {
        Destroy(GetGameObject());
    }
}

}  // namespace Vellum
