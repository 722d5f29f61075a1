/*
 * Solves a rectangle from anchors, pivot, size delta and anchored position against the parent's
 * rectangle, and keeps the resulting corner, size and local position in step. Setters that can
 * change the rectangle store their values and go through Refresh: Place works out this rectangle
 * and descends to the children where it changed, gathering behaviours, and Notify calls those once
 * the walk is done. A pure move takes the shorter way through MoveTo. GetAnchorSpan and
 * GetAnchorPoint read the parent's last result, so parents are placed before their children.
 */
#include "engine/scene/rect_transform.h"

#include <utility>

#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"

namespace Vellum {

void RectTransform::Fields(FieldArchive& archive) {
    Transform::Fields(archive);
    archive.Value("anchorMin", anchorMin);
    archive.Value("anchorMax", anchorMax);
    archive.Value("pivot", pivot);
    archive.Value("sizeDelta", sizeDelta);
    archive.Value("anchoredPosition", anchoredPosition);
    // The corner and size are not archived, so they must be worked out from the loaded values.
    if (archive.IsLoading()) {
        Refresh();
    }
}

void RectTransform::SetAnchorMin(const Vector2& value) {
    anchorMin = value;
    Refresh();
}

void RectTransform::SetAnchorMax(const Vector2& value) {
    anchorMax = value;
    Refresh();
}

void RectTransform::SetPivot(const Vector2& value) {
    pivot = value;
    Refresh();
}

void RectTransform::SetSizeDelta(const Vector2& value) {
    sizeDelta = value;
    Refresh();
}

void RectTransform::SetAnchoredPosition(const Vector2& value) {
    SetAnchoredPosition3D(ToVector3(value, localPosition.z));
}

Vector3 RectTransform::GetAnchoredPosition3D() const {
    return ToVector3(anchoredPosition, localPosition.z);
}

void RectTransform::SetAnchoredPosition3D(const Vector3& value) {
    anchoredPosition = value.XY();
    // The rectangle is kept relative to the pivot, so a move leaves the corner, the size and the
    // children's anchor points as they were.
    MoveTo(ToVector3(GetAnchorPoint() + anchoredPosition, value.z));
}

void RectTransform::SetLocalPosition(const Vector3& value) {
    // Writing back what was read must not wear the anchored position down by rounding.
    if (!value.XY().Equals(localPosition.XY())) {
        anchoredPosition = value.XY() - GetAnchorPoint();
    }
    MoveTo(value);
}

Vector2 RectTransform::GetOffsetMin() const {
    // With an anchored position of 10, a size delta of 100 and a pivot of 0.5, the offsets are -40
    // and 60.
    return anchoredPosition - sizeDelta * pivot;
}

Vector2 RectTransform::GetOffsetMax() const {
    return anchoredPosition + sizeDelta * (Vector2::kOne - pivot);
}

void RectTransform::SetOffsetMin(const Vector2& value) {
    SetOffsets(value, GetOffsetMax());
}

void RectTransform::SetOffsetMax(const Vector2& value) {
    SetOffsets(GetOffsetMin(), value);
}

void RectTransform::SetOffsets(const Vector2& offsetMin, const Vector2& offsetMax) {
    sizeDelta = offsetMax - offsetMin;
    anchoredPosition = offsetMin + sizeDelta * pivot;
    Refresh();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float length) {
    const int index = ToUnderlying(axis);
    // In a parent 400 wide, anchors at 0.25 and 0.75 span 200, so a length of 300 needs a delta of
    // 100.
    sizeDelta[index] = length - GetAnchorSpan()[index];
    Refresh();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float length) {
    const int index = ToUnderlying(edge == Edge::Top || edge == Edge::Bottom ? Axis::Vertical : Axis::Horizontal);
    const bool fromFarEdge = edge == Edge::Top || edge == Edge::Right;
    anchorMin[index] = fromFarEdge ? 1.0f : 0.0f;
    anchorMax[index] = anchorMin[index];
    sizeDelta[index] = length;
    // For an inset of 10, a length of 100 and a pivot of 0.5, the anchored position is 60 from the
    // left or bottom edge and -60 from the right or top one.
    anchoredPosition[index] = fromFarEdge ? -inset - length * (1.0f - pivot[index]) : inset + length * pivot[index];
    Refresh();
}

void RectTransform::SetPlacement(const Vector2& newAnchorMin, const Vector2& newAnchorMax,
                                 const Vector3& newAnchoredPosition3D, const Vector2& newSizeDelta,
                                 const Vector2& newPivot) {
    // Exactly, since each write is kept as it was given.
    const auto same = [](const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; };
    if (same(anchorMin, newAnchorMin) && same(anchorMax, newAnchorMax) && same(pivot, newPivot) &&
        same(sizeDelta, newSizeDelta) && same(anchoredPosition, newAnchoredPosition3D.XY()) &&
        localPosition.z == newAnchoredPosition3D.z) {
        return;
    }
    anchorMin = newAnchorMin;
    anchorMax = newAnchorMax;
    pivot = newPivot;
    sizeDelta = newSizeDelta;
    anchoredPosition = newAnchoredPosition3D.XY();
    // Only z matters here: Place works out x and y anew but takes z from the local position.
    MoveTo({localPosition.x, localPosition.y, newAnchoredPosition3D.z});
    Refresh();
}

Rect RectTransform::GetRect() const {
    return Rect::FromPositionSize(corner, size);
}

RectTransform::Corners RectTransform::GetLocalCorners() const {
    const Vector2 opposite = corner + size;
    return {{{corner.x, corner.y}, {corner.x, opposite.y}, {opposite.x, opposite.y}, {opposite.x, corner.y}}};
}

RectTransform::Corners RectTransform::GetWorldCorners() const {
    Corners corners = GetLocalCorners();
    for (Vector3& point : corners) {
        point = TransformPoint(point);
    }
    return corners;
}

const RectTransform* RectTransform::GetParentRect() const {
    return parent ? parent->As<RectTransform>() : nullptr;
}

Vector2 RectTransform::GetAnchorSpan() const {
    const RectTransform* frame = GetParentRect();
    return frame ? frame->size * (anchorMax - anchorMin) : Vector2::kZero;
}

Vector2 RectTransform::GetAnchorPoint() const {
    const RectTransform* frame = GetParentRect();
    // A parent with its corner at -200 and a size of 400, anchors at 0 and 1 and a pivot of 0.25
    // give -200 + 400 * 0.25 = -100.
    return frame ? frame->corner + frame->size * (anchorMin + (anchorMax - anchorMin) * pivot) : Vector2::kZero;
}

void RectTransform::FitToNewParent(bool worldPositionStays) {
    if (worldPositionStays) {
        // Solved backwards from the size held so far: a width of 100 stretched across a parent of
        // 400 becomes a delta of -300.
        sizeDelta = size - GetAnchorSpan();
        anchoredPosition = localPosition.XY() - GetAnchorPoint();
    }
    Refresh();
}

void RectTransform::TakeOver(Transform& plain) {
    localPosition = plain.localPosition;
    localRotation = plain.localRotation;
    localScale = plain.localScale;
    poseVersion = plain.poseVersion;
    treeVersion = plain.treeVersion;

    // Linked while the plain transform is still in the list, since it marks the place to take; the
    // anchor point below needs the new parent.
    Link(plain.parent, plain.scene, &plain);
    plain.Unlink();
    anchoredPosition = localPosition.XY() - GetAnchorPoint();

    children = std::exchange(plain.children, {});
    for (Transform* child = GetFirstChild(); child; child = child->nextSibling) {
        child->parent = this;
        child->MarkMoved();
    }
    RaiseHierarchyStamp();
    Resized resized;
    PlaceChildren(resized);
    Notify(resized);
}

void RectTransform::Refresh() {
    Resized resized;
    Place(resized);
    Notify(resized);
}

void RectTransform::Place(Resized& resized) {
    // The pivot may have changed even where the rectangle stays, and both are read with the pose.
    RaisePlacementStamp();
    // Comes before the early return, because a change in the parent can move the anchor point and
    // still leave this size as it was.
    SetAnchoredPosition(anchoredPosition);

    const Vector2 newSize = GetAnchorSpan() + sizeDelta;
    const Vector2 newCorner = -pivot * newSize;
    // Children read only this corner and size, so with both unchanged nothing below needs placing.
    if (newSize.Equals(size) && newCorner.Equals(corner)) {
        return;
    }
    size = newSize;
    corner = newCorner;
    resized.insert(resized.end(), owner->behaviours.begin(), owner->behaviours.end());
    PlaceChildren(resized);
}

void RectTransform::PlaceChildren(Resized& resized) {
    for (Transform* child = GetFirstChild(); child; child = child->nextSibling) {
        if (RectTransform* rect = child->As<RectTransform>()) {
            rect->Place(resized);
        }
    }
}

void RectTransform::Notify(const Resized& resized) {
    GameObject::Notify(resized, &Behaviour::OnRectTransformDimensionsChange);
}

}  // namespace Vellum
