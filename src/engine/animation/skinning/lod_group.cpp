/*
 * Decides for each camera which renderers of a group are drawn, by the share of the view's height
 * that the group fills. While enabled, the group is the detail selector of all renderers in its
 * levels; IsShown then measures the group and looks for the first level whose threshold it meets.
 */
#include "engine/animation/skinning/lod_group.h"

#include <algorithm>

#include "engine/graphics/view/camera.h"
#include "engine/graphics/view/render_settings.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/transform.h"

namespace Vellum {

void LODGroup::SetLODs(std::vector<LOD> value) {
    // Has to run on the old levels, else renderers that drop out would keep a pointer to this
    // group.
    SetSelectorOfRenderers(nullptr);
    levels = std::move(value);
    SetSelectorOfRenderers(IsActiveAndEnabled() ? this : static_cast<const DetailSelector*>(nullptr));
}

void LODGroup::SetSelectorOfRenderers(const DetailSelector* selector) {
    for (const LOD& level : levels) {
        for (const Handle<Renderer>& renderer : level.renderers) {
            if (renderer) {
                renderer->SetDetailSelector(selector);
            }
        }
    }
}

float LODGroup::MeasureHeight(const Camera& camera) const {
    const Transform& place = *GetTransform();
    const Vector3 scale = place.GetLossyScale();
    const float diameter = size * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    const float distance =
        Vector3::Distance(place.TransformPoint(localReferencePoint), camera.GetTransform()->GetPosition());
    // Half the height that the view spans at the group's distance. At 90 degrees and distance 10
    // it is 10, so a diameter of 2 with a bias of 1 fills 2 / 20 = 0.1.
    const float halfView =
        camera.orthographic ? camera.orthographicSize : distance * std::tan(camera.fieldOfView * kDegToRad / 2);
    // A camera right at the reference point spans nothing there, and infinity then meets any
    // finite threshold.
    return halfView > 0.0f ? diameter * QualitySettings::Get().lodBias / (2 * halfView) : kInfinity;
}

bool LODGroup::IsShown(const Drawable& drawable, const Camera& camera) const {
    const float height = MeasureHeight(camera);
    const auto isDrawable = [&](const Handle<Renderer>& renderer) { return renderer.Get() == &drawable; };
    // Skips the most detailed levels, but leaves the last: with three levels, a setting of 1
    // starts at the second and 5 at the third.
    const int finest = Clamp(QualitySettings::Get().maximumLODLevel, 0, CountOf(levels) - 1);
    for (const LOD& level : std::span(levels).subspan(finest)) {
        if (height >= level.screenRelativeHeight) {
            // The first level that fits settles it, so a renderer listed only in a coarser one is
            // hidden.
            return std::ranges::any_of(level.renderers, isDrawable);
        }
    }
    return false;
}

void LODGroup::OnEnable() {
    SetSelectorOfRenderers(this);
}

void LODGroup::OnDisable() {
    SetSelectorOfRenderers(nullptr);
}

void Fields(FieldArchive& archive, LOD& level) {
    archive.Value("screenRelativeHeight", level.screenRelativeHeight);
    archive.Value("renderers", level.renderers);
}

void LODGroup::Fields(FieldArchive& archive) {
    archive.Value("localReferencePoint", localReferencePoint);
    archive.Value("size", size);
    archive.Value("levels", levels);
}

}  // namespace Vellum
