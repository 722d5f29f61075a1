#pragma once

#include <optional>
#include <string_view>

#include "base/handle.h"

namespace Vellum {

class Material;
class Shader;

/// The shaders and include files that are built into the program (see lightfoot_embed_shaders). Main thread only.
class ShaderLibrary {
public:
    static constexpr std::string_view kErrorShader = "Vellum/Error";
    static constexpr std::string_view kBlitShader = "Vellum/Blit";
    static constexpr std::string_view kSpriteShader = "Vellum/Sprite";

    /// Both texts must last as long as the process. Adding a file again does nothing.
    static void AddEmbeddedFile(std::string_view fileName, std::string_view text);
    static std::optional<std::string_view> FindEmbeddedFile(std::string_view fileName);

    /// By its declared name; made on first use and kept until the engine stops. Empty when there is none.
    static Handle<Shader> GetEmbeddedShader(std::string_view shaderName);

    /// The one shared material of an embedded shader.
    static Handle<Material> GetSharedMaterial(std::string_view shaderName);

    static bool IsEmbedded(const Shader& shader);
};

}  // namespace Vellum
