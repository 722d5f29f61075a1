/*
 * Lends one reusable vertex list to the mesh effects and supplies the areas, shares and tolerances
 * they measure with. ModifyMesh passes over an inactive effect or an empty mesh. Otherwise the
 * subclass's Modify works on the borrowed list, which is then offered back to the slot.
 */
#include "client/korbelt/ui/mesh_effect.h"

#include <optional>

#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"

namespace Lightfoot::Korbelt {
namespace {

std::optional<UIVertexList>& GetSlot() {
    static std::optional<UIVertexList> list;
    return list;
}

}  // namespace

UIVertexList UIVertexListPool::Get() {
    std::optional<UIVertexList>& slot = GetSlot();
    if (!slot) {
        return {};
    }
    UIVertexList list = std::move(*slot);
    // A moved-from optional still holds a value, so without the reset the slot would look full and
    // Release would drop the returned list.
    slot.reset();
    return list;
}

void UIVertexListPool::Release(UIVertexList list) {
    if (std::optional<UIVertexList>& slot = GetSlot(); !slot) {
        slot = std::move(list);
    }
}

Rect GetFullRect(const Component& component) {
    const Handle<RectTransform> rect = component.GetGameObject()->GetRectTransform();
    return rect ? rect->GetRect() : Rect{};
}

Rect GetTextArea(std::span<const UIVertex> vertices) {
    if (vertices.empty()) {
        return {};
    }
    // The bounds start inverted so that the first vertex sets both corners; with no vertices they
    // would stay infinite, hence the early return.
    Vector2 least{kInfinity, kInfinity};
    Vector2 greatest = -least;
    for (const UIVertex& vertex : vertices) {
        least = Vector2::Min(least, vertex.position.XY());
        greatest = Vector2::Max(greatest, vertex.position.XY());
    }
    return Rect::FromMinMax(least, greatest);
}

float ShareOf(float distance, float extent) {
    return extent == 0.0f ? 0.0f : distance / extent;
}

void UIMeshEffect::ModifyMesh(VertexHelper& geometry) {
    if (!IsActiveAndEnabled() || geometry.vertices.empty()) {
        return;
    }
    ModifyThroughPool(geometry, [this](UIVertexList& list) { return Modify(list); });
}

bool IsNearlyEqual(const Color& a, const Color& b) {
    const Vector4 difference{a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
    // Comparing squared lengths gives the same answer without a root.
    return Vector4::Dot(difference, difference) < kCloserThanEpsilonSquared;
}

bool IsNearlyEqual(Vector2 a, Vector2 b) {
    const Vector2 difference = a - b;
    return Vector2::Dot(difference, difference) < kCloserThanEpsilonSquared;
}

}  // namespace Lightfoot::Korbelt
