#pragma once

#include <vector>

#include "engine/graphics/renderers/renderer.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/math/animation_curve.h"
#include "engine/math/gradient.h"

namespace Vellum {

LIGHTFOOT_ENUM(LineAlignment, uint8_t, View = 0, TransformZ = 1);
LIGHTFOOT_ENUM(LineTextureMode, uint8_t, Stretch = 0, Tile = 1, DistributePerSegment = 2, RepeatPerSegment = 3);

/// A ribbon along points: what lines and trails share. Width and colour run from the first point to the last.
class RibbonRenderer : public Renderer {
    VELLUM_CLASS(RibbonRenderer, Renderer)
public:
    Bounds GetBounds() override;
    bool PrepareForCamera(Camera& camera) override;
    void AppendDrawItems(std::vector<DrawItem>& items) override;

    /// At a share of the length. Without keys in the curve it is the multiplier alone.
    float GetWidthAt(float share) const;

    AnimationCurve widthCurve;
    float widthMultiplier = 1.0f;
    Gradient colorGradient;
    int numCornerVertices = 0;
    int numCapVertices = 0;
    LineAlignment alignment = LineAlignment::View;
    LineTextureMode textureMode = LineTextureMode::Stretch;

protected:
    RibbonRenderer() = default;

    void OnDestroy() override;
    void Fields(FieldArchive& archive) override;

    /// In world space.
    virtual void AppendPoints(std::vector<Vector3>& points) = 0;

private:
    std::span<const Vector3> CollectPoints();

    Handle<Mesh> mesh;
};

/// A ribbon through given points.
class LineRenderer : public RibbonRenderer {
    VELLUM_CLASS(LineRenderer, RibbonRenderer)
public:
    int GetPositionCount() const { return CountOf(positions); }
    void SetPositionCount(int count);
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, const Vector3& value);

    std::vector<Vector3> positions = {Vector3::kZero, Vector3::kForward};
    bool loop = false;
    bool useWorldSpace = true;

protected:
    void Fields(FieldArchive& archive) override;
    void AppendPoints(std::vector<Vector3>& points) override;
};

/// A ribbon through the places where its object has lately been, newest first.
class TrailRenderer : public RibbonRenderer {
    VELLUM_CLASS(TrailRenderer, RibbonRenderer)
public:
    void Clear() { marks.clear(); }

    /// The places left behind, oldest first.
    int GetPositionCount() const { return CountOf(marks); }
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, const Vector3& value);

    /// How many seconds a place is kept.
    float time = 5.0f;
    float minVertexDistance = 0.1f;
    bool emitting = true;
    /// Destroys the object once its trail has faded.
    bool autodestruct = false;

    /// Lets every enabled trail follow its object, once a frame, when poses are final.
    static void UpdateAll();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldArchive& archive) override;
    void AppendPoints(std::vector<Vector3>& points) override;

private:
    struct Mark {
        Vector3 position;
        double time = 0.0;
    };

    void Follow();

    std::vector<Mark> marks;
    bool hasDrawnTrail = false;
};

}  // namespace Vellum
