#pragma once

#include <span>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"

namespace Vellum {

/// An outline in its object's x-y plane that points can be tested against. Rays and bodies do not see it.
class PolygonCollider2D : public Behaviour {
    VELLUM_CLASS(PolygonCollider2D, Behaviour)
public:
    const std::vector<Vector2>& GetPoints() const { return points; }
    void SetPoints(std::span<const Vector2> value) { points.assign(value.begin(), value.end()); }

    /// Kept for the records that carry it; the outline is never tiled.
    bool IsAutoTiling() const { return autoTiling; }
    void SetAutoTiling(bool value) { autoTiling = value; }

    /// Whether the outline, seen along the world's z axis, holds the point. Never while the collider is off.
    bool OverlapPoint(Vector2 worldPoint) const;

protected:
    void Fields(FieldArchive& archive) override;

private:
    std::vector<Vector2> points;
    bool autoTiling = false;
};

}  // namespace Vellum
