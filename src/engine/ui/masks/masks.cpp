/*
 * Implements masking by stencil and by rectangle. Mask replaces its graphic's material with a
 * stencil copy chosen by the number of masks above, and gives the canvas renderer a second one
 * that undoes it. RectMask2D intersects its rectangle with those of the masks above and, in
 * UpdateClippables, tells its registered clippables when the result changes. Both climb with
 * GetMaskingParent, so a canvas with its own sorting cuts off outer masks of either kind.
 */
#include "engine/ui/masks/masks.h"

#include "engine/graphics/shading/material.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_renderer.h"
#include "engine/ui/masks/clipping.h"
#include "engine/ui/masks/stencil_materials.h"

namespace Vellum {
namespace {

template <class T>
Handle<T> GetRunning(const Transform& transform) {
    const Handle<T> behaviour = transform.GetOwner().GetComponent<T>();
    return behaviour && behaviour->IsActiveAndEnabled() ? behaviour : nullptr;
}

/// What is sorted by itself is out of the reach of the masks above it.
Handle<Transform> GetMaskingParent(const Transform& transform) {
    const Handle<Canvas> canvas = transform.GetOwner().GetComponent<Canvas>();
    return canvas && canvas->IsOverrideSorting() ? nullptr : transform.GetParent();
}

// The object's own mask is not counted: an image in mask B in mask A gives 2, and B itself gives
// 1.
int CountMasksAbove(const Transform& transform) {
    int count = 0;
    for (Handle<Transform> above = GetMaskingParent(transform); above; above = GetMaskingParent(*above)) {
        // The mask needs an enabled graphic as well, since it is the drawing of that graphic that
        // sets the bit in the stencil.
        if (GetRunning<Mask>(*above) && GetRunning<Graphic>(*above)) {
            ++count;
        }
    }
    return count;
}

}  // namespace

bool BaseMask::IsRaycastLocationValid(Vector2 screenPoint, const Handle<Camera>& eventCamera) {
    const Handle<RectTransform> rect = GetGameObject()->GetRectTransform();
    // An object without a rectangle has nothing to be outside of and lets all hits through.
    return !rect || PaddedRectContainsScreenPoint(*rect, padding, screenPoint, eventCamera);
}

void BaseMask::SetGraphicsDirty() {
    for (const Handle<Graphic>& graphic : GetGameObject()->GetComponentsInChildren<Graphic>(false)) {
        if (graphic) {
            graphic->SetMaterialDirty();
        }
    }
}

int Mask::GetStencilDepth(const Transform& transform) {
    // A mask's own graphic gets its stencil test from GetModifiedMaterial, which already allows
    // for the masks above, so it must not be treated as masked a second time.
    return GetRunning<Mask>(transform) ? 0 : CountMasksAbove(transform);
}

void Mask::SetShowMaskGraphic(bool value) {
    if (std::exchange(showMaskGraphic, value) != value) {
        SetGraphicsDirty();
    }
}

Handle<Material> Mask::GetModifiedMaterial(const Handle<Material>& baseMaterial) {
    const auto [mask, unmask] =
        StencilMaterials::AddForMask(baseMaterial, CountMasksAbove(*GetTransform()), showMaskGraphic);
    // The new materials are obtained before the old ones are released. If they are the same, the
    // count goes from 1 to 2 and back to 1; in the other order the copy would be destroyed and
    // made again.
    ReplaceMaterials(mask, unmask);
    return mask;
}

void Mask::ReplaceMaterials(const Handle<Material>& mask, const Handle<Material>& unmask) {
    // Each material from AddForMask is given back once here. A base that was returned unchanged is
    // no copy, and Remove passes over it.
    StencilMaterials::Remove(std::exchange(maskMaterial, mask));
    StencilMaterials::Remove(std::exchange(unmaskMaterial, unmask));
    if (const Handle<CanvasRenderer> renderer = GetGameObject()->GetComponent<CanvasRenderer>()) {
        // A material without stencil settings has nothing to undo.
        renderer->SetPopMaterial(unmask == mask ? nullptr : unmask);
    }
}

void Mask::OnDisable() {
    // This also takes the pop material off the renderer, as there is no longer a bit to clear.
    ReplaceMaterials(nullptr, nullptr);
    BaseMask::OnDisable();
}

void Mask::Fields(FieldArchive& archive) {
    archive.Value("showMaskGraphic", showMaskGraphic);
}

Handle<RectMask2D> RectMask2D::FindAbove(const Transform& transform) {
    for (Handle<Transform> above = GetMaskingParent(transform); above; above = GetMaskingParent(*above)) {
        if (const Handle<RectMask2D> mask = GetRunning<RectMask2D>(*above)) {
            return mask;
        }
    }
    return nullptr;
}

std::optional<Rect> RectMask2D::FindClipRect() const {
    const Handle<Canvas> canvas = GetGameObject()->GetComponentInParent<Canvas>(true);
    const Handle<RectTransform> rect = GetGameObject()->GetRectTransform();
    if (!canvas || !rect) {
        return std::nullopt;
    }
    // All rectangles are compared in the space of the root canvas, so that masks in nested
    // canvases can be intersected.
    const Rect own = InsetRect(GetRectInSpaceOf(*rect, *canvas->GetRootCanvas()->GetTransform()), padding);
    const Handle<RectMask2D> above = FindAbove(*rect);
    // With no mask above, the rectangle is intersected with itself, which changes nothing except
    // that an empty or negative one becomes nothing. A mask above that hides everything hides this
    // one's content too.
    const std::optional<Rect> limit = above ? above->FindClipRect() : own;
    return limit ? IntersectRects(own, *limit) : std::nullopt;
}

namespace {

/// The masks that have clippables, which the clipping pass walks.
std::vector<Handle<RectMask2D>>& GetMasksWithClippables() {
    static std::vector<Handle<RectMask2D>> masks;
    return masks;
}

}  // namespace

void RectMask2D::UpdateClippables() {
    std::vector<Handle<RectMask2D>>& masks = GetMasksWithClippables();
    // Masks leave the list only here: those that are destroyed, and those whose last clippable has
    // gone.
    std::erase_if(masks, [](const Handle<RectMask2D>& mask) { return !mask || mask->clippables.empty(); });
    // A snapshot, since clippables may register and unregister as they hear.
    const std::vector<Handle<RectMask2D>> snapshot = masks;
    for (const Handle<RectMask2D>& mask : snapshot) {
        // A clippable told earlier in this pass may have destroyed the mask.
        if (mask) {
            mask->TellClippables();
        }
    }
}

void RectMask2D::TellClippables() {
    const std::optional<Rect> clipRect = IsActiveAndEnabled() ? FindClipRect() : std::nullopt;
    const std::pair<Rect, bool> now{clipRect.value_or(Rect{}), clipRect.has_value()};
    // The index and the size are checked anew each round, because SetClipRect may add or remove
    // clippables.
    for (size_t index = 0; index < clippables.size(); ++index) {
        Registered& registered = clippables[index];
        if (registered.told != now) {
            // This is stored before the call, since a clippable added during it may move the
            // vector's elements and leave the reference dangling. As `told` starts out empty, a
            // new clippable is told in any case, even that its rectangle is not valid.
            registered.told = now;
            registered.clippable->SetClipRect(now.first, now.second);
        }
    }
}

void RectMask2D::AddClippable(IClippable& clippable) {
    if (std::ranges::find(clippables, &clippable, &Registered::clippable) != clippables.end()) {
        return;
    }
    // The first clippable puts the mask on the list of the clipping pass, so masks without any
    // cost that pass nothing.
    if (clippables.empty()) {
        GetMasksWithClippables().emplace_back(this);
    }
    clippables.push_back({.clippable = &clippable});
}

void RectMask2D::RemoveClippable(IClippable& clippable) {
    std::erase_if(clippables, [&](const Registered& registered) { return registered.clippable == &clippable; });
}

void RectMask2D::OnDestroy() {
    // The pointers are dropped here; the handle in the shared list goes in the next
    // UpdateClippables.
    clippables.clear();
    BaseMask::OnDestroy();
}

void RectMask2D::Fields(FieldArchive& archive) {
    archive.Value("padding", padding);
}

}  // namespace Vellum
