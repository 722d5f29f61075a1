#pragma once

#include <vector>

#include "engine/graphics/renderers/renderer.h"

namespace Vellum {

/// Renderers that are drawn while their group covers at least this share of the view's height.
struct LOD {
    float screenRelativeHeight = 0.0f;
    std::vector<Handle<Renderer>> renderers;
};

/// Lets each camera see the first of its levels that the group is large enough for, and none when it is too small for
/// all. While the group is disabled, all its renderers are drawn.
class LODGroup : public Behaviour, private DetailSelector {
    VELLUM_CLASS(LODGroup, Behaviour)
public:
    /// The most detailed first.
    void SetLODs(std::vector<LOD> value);

    /// The centre and the diameter of what is measured, in the object's space.
    Vector3 localReferencePoint;
    float size = 1.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldArchive& archive) override;

private:
    bool IsShown(const Drawable& drawable, const Camera& camera) const override;
    float MeasureHeight(const Camera& camera) const;
    void SetSelectorOfRenderers(const DetailSelector* selector);

    std::vector<LOD> levels;
};

}  // namespace Vellum
