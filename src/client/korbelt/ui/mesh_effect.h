#pragma once

#include <span>
#include <vector>

#include "engine/math/rect.h"
#include "engine/ui/widgets/graphic.h"

namespace Lightfoot::Korbelt {

/// The triangle stream in which the library's mesh effects rewrite a graphic: three vertices to a triangle, six to a
/// quad, corners 0, 1, 2, 2, 3, 0.
using UIVertexList = std::vector<UIVertex>;

/// Where the position within its group of six puts a vertex of a quad.
enum class QuadCorner { TopLeft, TopRight, BottomRight, BottomLeft };
inline constexpr int kQuadVertices = 6;
/// Images run from the bottom left corner, characters from the top left, both clockwise.
inline constexpr QuadCorner kImageCorners[kQuadVertices] = {QuadCorner::BottomLeft,  QuadCorner::TopLeft,
                                                            QuadCorner::TopRight,    QuadCorner::TopRight,
                                                            QuadCorner::BottomRight, QuadCorner::BottomLeft};
inline constexpr QuadCorner kTextCorners[kQuadVertices] = {QuadCorner::TopLeft,     QuadCorner::TopRight,
                                                           QuadCorner::BottomRight, QuadCorner::BottomRight,
                                                           QuadCorner::BottomLeft,  QuadCorner::TopLeft};

/// One list for all the mesh effects, which rebuild one graphic at a time: the slot holds at most one. Main thread.
class UIVertexListPool {
public:
    /// The one in the slot, or a new list when it is out.
    static UIVertexList Get();
    /// Kept when the slot is empty, else dropped. It is not cleared: every user fills it first.
    static void Release(UIVertexList list);
};

/// The two areas an effect measures against: the object's rect, in the vertices' space, or the bounds of the vertices.
Rect GetFullRect(const Component& component);
Rect GetTextArea(std::span<const UIVertex> vertices);

/// Colours as four-vector and vectors are equal when closer than kVectorEpsilon, below kCloserThanEpsilonSquared.
bool IsNearlyEqual(const Color& a, const Color& b);
bool IsNearlyEqual(Vector2 a, Vector2 b);

/// How far `distance` is along an extent; 0 for an extent of zero, where there is no way to go.
float ShareOf(float distance, float extent);

/// With `useGraphicAlpha`, the new alpha scaled by the vertex's own, in whole bytes. Inline, since the effects call it
/// for every vertex they paint.
inline uint8_t MixAlpha(uint8_t newAlpha, uint8_t vertexAlpha, bool useGraphicAlpha) {
    constexpr int kFullByte = 255;
    return useGraphicAlpha ? static_cast<uint8_t>(newAlpha * vertexAlpha / kFullByte) : newAlpha;
}

/// The base of the library's mesh effects: the graphic hands its rebuilt mesh over as a triangle stream from the pooled
/// list, and takes it back when Modify says so. The setters change nothing for an equal value.
class UIMeshEffect : public BaseMeshEffect {
    VELLUM_CLASS(UIMeshEffect, BaseMeshEffect)
public:
    void ModifyMesh(VertexHelper& geometry) override;

protected:
    UIMeshEffect() = default;

    /// False leaves the mesh as it came in; the list must then be unchanged.
    virtual bool Modify(UIVertexList& list) = 0;

    /// Runs Modify in the pooled list, and puts the list back into the mesh when it says so.
    /// A Modify that answers false must leave the list as it was.
    template <class Modifier>
    static void ModifyThroughPool(VertexHelper& geometry, Modifier&& modify) {
        UIVertexList list = UIVertexListPool::Get();
        const bool traded = geometry.TakeTriangleStream(list);
        // Taken without a copy, the vertices go back even when nothing changed.
        if (modify(list) || traded) {
            geometry.GiveTriangleStream(list);
        }
        UIVertexListPool::Release(std::move(list));
    }

    /// For the settings that the mesh shows. Colours and vectors are equal within a tolerance.
    template <class Value>
    void ChangeMesh(Value& field, const Value& value) {
        if (!IsSame(field, value)) {
            field = value;
            SetGraphicDirty();
        }
    }

    /// Appends an unchanged copy of each vertex of [start, end) and then changes the vertex in place: the copies
    /// stack up, the unchanged mesh last.
    template <class Change>
    static void AddLayer(UIVertexList& list, size_t start, size_t end, Change&& change) {
        for (size_t index = start; index < end; ++index) {
            list.push_back(list[index]);
            change(list[index]);
        }
    }

    static bool IsSame(const Color& a, const Color& b) { return IsNearlyEqual(a, b); }
    static bool IsSame(Vector2 a, Vector2 b) { return IsNearlyEqual(a, b); }
    template <class Value>
    static bool IsSame(const Value& a, const Value& b) {
        return a == b;
    }
};

}  // namespace Lightfoot::Korbelt
