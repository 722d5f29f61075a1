#pragma once

#include <string_view>

#include "base/handle.h"

namespace Vellum {

class Material;

/// The materials that graphics use unless they are given one. Each is made on first use and lasts until the engine
/// stops; a game gives them shaders of its own with SetShader.
class CanvasMaterials {
public:
    /// Embedded. Shaders of one's own get clipping and alpha clipping from "vellum_ui.glsl".
    static constexpr std::string_view kShaderName = "Vellum/UI";

    /// Makes a material leave clear pixels alone, as that of a stencil mask must.
    static constexpr std::string_view kAlphaClipKeyword = "VELLUM_UI_ALPHACLIP";

    static Handle<Material> GetDefault();

    /// For graphics without a texture.
    static Handle<Material> GetDefaultWhite();
    static Handle<Material> GetDefaultFont();

    static void Stop();
};

}  // namespace Vellum
