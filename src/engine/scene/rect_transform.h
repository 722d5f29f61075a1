#pragma once

#include <array>
#include <vector>

#include "base/enum_names.h"
#include "engine/math/rect.h"
#include "engine/scene/transform.h"

namespace Vellum {

class Behaviour;

/// A transform with a rectangle that is anchored in the rectangle of its parent. All its values are coupled, and all
/// are right straight after any write, here or to an ancestor. A parent without a rectangle counts as one of no size.
class RectTransform final : public Transform {
    VELLUM_CLASS(RectTransform, Transform)
public:
    LIGHTFOOT_MEMBER_ENUM(Axis, int, Horizontal, Vertical);
    LIGHTFOOT_MEMBER_ENUM(Edge, int, Left, Right, Top, Bottom);

    /// Bottom left, top left, top right, bottom right.
    using Corners = std::array<Vector3, 4>;

    RectTransform() { isRect = true; }

    /// Fractions of the parent's rectangle.
    const Vector2& GetAnchorMin() const { return anchorMin; }
    const Vector2& GetAnchorMax() const { return anchorMax; }
    void SetAnchorMin(const Vector2& value);
    void SetAnchorMax(const Vector2& value);

    /// The fraction of its own rectangle at which the transform's origin lies.
    const Vector2& GetPivot() const { return pivot; }
    void SetPivot(const Vector2& value);

    /// By how much the rectangle is larger than the box between its anchors.
    const Vector2& GetSizeDelta() const { return sizeDelta; }
    void SetSizeDelta(const Vector2& value);

    /// The pivot, measured from the like point of the box between the anchors.
    const Vector2& GetAnchoredPosition() const { return anchoredPosition; }
    Vector3 GetAnchoredPosition3D() const;
    void SetAnchoredPosition(const Vector2& value);
    void SetAnchoredPosition3D(const Vector3& value);
    void SetLocalPosition(const Vector3& value);

    /// The lower left and upper right corners, each measured from its anchor.
    Vector2 GetOffsetMin() const;
    Vector2 GetOffsetMax() const;
    void SetOffsetMin(const Vector2& value);
    void SetOffsetMax(const Vector2& value);

    void SetSizeWithCurrentAnchors(Axis axis, float length);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float length);

    /// The five at once, which works out the rectangle once. Writing the values that it has changes nothing.
    void SetPlacement(const Vector2& newAnchorMin, const Vector2& newAnchorMax, const Vector3& newAnchoredPosition3D,
                      const Vector2& newSizeDelta, const Vector2& newPivot);

    /// In local space.
    Rect GetRect() const;
    const Vector2& GetSize() const { return size; }
    Corners GetLocalCorners() const;
    Corners GetWorldCorners() const;

protected:
    void Fields(FieldArchive& archive) override;

private:
    friend class GameObject;

    /// The behaviours whose rectangles have changed.
    using Resized = std::vector<Behaviour*>;

    void FitToNewParent(bool worldPositionStays) override;

    const RectTransform* GetParentRect() const;
    Vector2 GetAnchorSpan() const;
    Vector2 GetAnchorPoint() const;
    void SetOffsets(const Vector2& offsetMin, const Vector2& offsetMax);

    /// Works out position and rectangle, here and wherever they follow, and only then tells the behaviours.
    void Refresh();
    void Place(Resized& resized);
    void PlaceChildren(Resized& resized);
    static void Notify(const Resized& resized);

    /// Steps into the pose and the place of the plain transform that it replaces.
    void TakeOver(Transform& plain);

    // What only placing reads shares the line of the plain transform's last links. What graphics read each time they
    // rebuild, the rectangle and the pivot, has a line of its own, which the object's size leaves free anyway.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    Vector2 anchoredPosition{0, 0};

    // The rectangle, as last worked out.
    alignas(kCacheLineSize) Vector2 corner{-50, -50};
    Vector2 size{100, 100};
    Vector2 pivot{0.5f, 0.5f};
};

}  // namespace Vellum
