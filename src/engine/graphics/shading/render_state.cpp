/*
 * Builds the state that passes start from, and lays a draw call's overrides over a state, leaving
 * unset ones alone.
 */
#include "engine/graphics/shading/render_state.h"

namespace Vellum {

RenderState RenderState::Opaque() {
    RenderState state;
    // Both destination factors stay 0, which is BlendMode::Zero, so the source simply replaces
    // what was there.
    state.Set(SourceBlend, BlendMode::One);
    state.Set(SourceAlphaBlend, BlendMode::One);
    state.Set(DepthWrite, true);
    state.Set(DepthTest, CompareFunction::LessEqual);
    state.Set(Cull, CullMode::Back);
    state.Set(ColorMask, ColorWriteMask::All);
    state.Set(StencilReadMask, UINT8_MAX);
    state.Set(StencilWriteMask, UINT8_MAX);
    return state;
}

void RenderStateBlock::ApplyTo(RenderState& state) const {
    if (depthWrite) {
        state.Set(RenderState::DepthWrite, *depthWrite);
    }
    if (depthTest) {
        state.Set(RenderState::DepthTest, *depthTest);
    }
    if (cull) {
        state.Set(RenderState::Cull, *cull);
    }
}

}  // namespace Vellum
