/*
 * Keeps a table of material copies, keyed by base material and stencil settings and counted by
 * use. AddForMasked and AddForMask turn a mask depth into stencil settings, and Add finds or makes
 * the copy for them. Each successful Add must be matched by one Remove, which destroys the copy
 * with its last user. Materials that need no copy or cannot have one pass through unchanged and
 * uncounted.
 */
#include "engine/ui/masks/stencil_materials.h"

#include <algorithm>
#include <vector>

#include "base/log.h"
#include "engine/graphics/shading/material.h"
#include "engine/ui/canvas/canvas_materials.h"

namespace Vellum {
namespace {

constexpr int kStencilBits = 8;
// The order is that of the list of settings in Add, as CopyWith pairs names and values by index.
constexpr std::string_view kPropertyNames[] = {"_Stencil",         "_StencilOp",        "_StencilComp",
                                               "_StencilReadMask", "_StencilWriteMask", "_ColorMask"};

/// A value for each of kPropertyNames.
using Settings = std::array<int, std::size(kPropertyNames)>;

struct MatEntry {
    Handle<Material> baseMat;
    Settings settings;
    Handle<Material> customMat;
    // The caller for whom the entry is made is its first user.
    int count = 1;
};

std::vector<MatEntry> entries;

/// The bits of that many masks. Masks beyond the buffer's bits hide nothing more.
int BitsOf(int maskCount) {
    // The lowest bits are set, one for each mask: 0 gives 0, 1 gives 1, 3 gives 7, and 8 or more
    // give 255.
    return (1 << std::min(maskCount, kStencilBits)) - 1;
}

bool CheckProperties(const Material& material) {
    for (const std::string_view name : kPropertyNames) {
        if (!material.HasProperty(PropertyId(name))) {
            Log::Warning("Material {0} doesn't have {1} property", material.GetName(), name);
            return false;
        }
    }
    return true;
}

Handle<Material> CopyWith(const Material& baseMat, const Settings& settings, bool useAlphaClip) {
    const Handle<Material> copy = Material::Create(baseMat);
    for (size_t index = 0; index < settings.size(); ++index) {
        copy->SetInt(PropertyId(kPropertyNames[index]), settings[index]);
    }
    copy->SetInt(PropertyId("_UseUIAlphaClip"), useAlphaClip ? 1 : 0);
    copy->GetValues().SetKeyword(PropertyId(CanvasMaterials::kAlphaClipKeyword), useAlphaClip);
    return copy;
}

}  // namespace

Handle<Material> StencilMaterials::Add(const Handle<Material>& baseMat, int stencilId, StencilOp operation,
                                       CompareFunction compareFunction, ColorWriteMask colorMask, int readMask,
                                       int writeMask) {
    // At depth 0 AddForMasked ends here: id 0 with all colors would draw the same as the base.
    if (!baseMat || (stencilId <= 0 && colorMask == ColorWriteMask::All) || !CheckProperties(*baseMat)) {
        return baseMat;
    }
    const Settings settings{stencilId, ToUnderlying(operation), ToUnderlying(compareFunction), readMask,
                            writeMask, ToUnderlying(colorMask)};
    for (MatEntry& entry : entries) {
        if (entry.baseMat == baseMat && entry.settings == settings) {
            ++entry.count;
            return entry.customMat;
        }
    }
    // Only a copy that changes the stencil asks for alpha clipping, so that the see-through parts
    // of a mask's graphic do not count as its shape.
    const bool writesStencil = writeMask > 0 && operation != StencilOp::Keep;
    entries.push_back({baseMat, settings, CopyWith(*baseMat, settings, writesStencil)});
    return entries.back().customMat;
}

Handle<Material> StencilMaterials::AddForMasked(const Handle<Material>& baseMat, int depth) {
    // At depth 2 this is 3: a pixel is drawn only where the bits of both masks are set. The write
    // mask of 0 leaves the stencil alone.
    const int above = BitsOf(depth);
    return Add(baseMat, above, StencilOp::Keep, CompareFunction::Equal, ColorWriteMask::All, above, 0);
}

StencilMaterials::MaskMaterials StencilMaterials::AddForMask(const Handle<Material>& baseMat, int depth,
                                                             bool showMaskGraphic) {
    const ColorWriteMask colors = showMaskGraphic ? ColorWriteMask::All : ColorWriteMask::None;
    // The outermost mask has nothing to test against, so it always writes 1, and its counterpart
    // zeroes all the bits.
    if (depth == 0) {
        return {Add(baseMat, 1, StencilOp::Replace, CompareFunction::Always, colors),
                Add(baseMat, 1, StencilOp::Zero, CompareFunction::Always, ColorWriteMask::None)};
    }
    // At depth 1 these are 1 and 3. The mask draws where bit 0 is set and writes 3; unmasking
    // passes the same test and writes 1 through write mask 3, which clears bit 1 and keeps the
    // outer mask's bit.
    const int above = BitsOf(depth);
    const int withOwn = BitsOf(depth + 1);
    return {Add(baseMat, withOwn, StencilOp::Replace, CompareFunction::Equal, colors, above, withOwn),
            Add(baseMat, above, StencilOp::Replace, CompareFunction::Equal, ColorWriteMask::None, above, withOwn)};
}

void StencilMaterials::SetTexture(const Handle<Material>& baseMat, PropertyId id, const Handle<Texture>& texture) {
    baseMat->SetTexture(id, texture);
    // The copies hold textures of their own, so a change to the base alone would not show on
    // masked graphics.
    for (const MatEntry& entry : entries) {
        if (entry.baseMat == baseMat) {
            entry.customMat->SetTexture(id, texture);
        }
    }
}

void StencilMaterials::Remove(const Handle<Material>& customMat) {
    const auto entry = std::ranges::find(entries, customMat, &MatEntry::customMat);
    if (entry != entries.end() && --entry->count == 0) {
        // The copy is destroyed before the entry is erased, as the handle is read from the entry.
        Object::DestroyImmediate(entry->customMat);
        entries.erase(entry);
    }
}

void StencilMaterials::ClearAll() {
    // Copies go whatever their counts. The table is emptied first, so a Remove that comes later
    // finds no entry for them.
    for (const MatEntry& entry : std::exchange(entries, {})) {
        Object::DestroyImmediate(entry.customMat);
    }
}

}  // namespace Vellum
