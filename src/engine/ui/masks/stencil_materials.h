#pragma once

#include "base/handle.h"
#include "engine/graphics/shading/property_id.h"
#include "engine/graphics/shading/render_state.h"

namespace Vellum {

class Material;
class Texture;

/// Copies of interface materials that test or write the stencil. All who ask for the same base and settings share one,
/// which is destroyed when the last of them calls Remove. A mask with n masks above it owns bit n. Main thread only.
class StencilMaterials {
public:
    static constexpr int kAllBits = 255;

    struct MaskMaterials {
        Handle<Material> mask;    ///< Sets the mask's bit as its graphic is drawn.
        Handle<Material> unmask;  ///< Clears it once all beneath is drawn.
    };

    /// The base itself when the settings would change nothing, or, with a warning, when its shader lacks them.
    static Handle<Material> Add(const Handle<Material>& baseMat, int stencilId, StencilOp operation,
                                CompareFunction compareFunction, ColorWriteMask colorMask, int readMask = kAllBits,
                                int writeMask = kAllBits);

    // `depth` is the number of masks above.
    static Handle<Material> AddForMasked(const Handle<Material>& baseMat, int depth);
    static MaskMaterials AddForMask(const Handle<Material>& baseMat, int depth, bool showMaskGraphic);

    /// Gives the texture to the base and to the copies that have been made of it.
    static void SetTexture(const Handle<Material>& baseMat, PropertyId id, const Handle<Texture>& texture);

    /// What is not one of the copies is ignored.
    static void Remove(const Handle<Material>& customMat);
    static void ClearAll();
};

}  // namespace Vellum
