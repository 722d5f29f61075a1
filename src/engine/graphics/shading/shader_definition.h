#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/shading/render_state.h"
#include "engine/math/vector.h"

namespace Vellum {

class Program;

LIGHTFOOT_ENUM(ShaderPropertyType, uint8_t, Color = 0, Vector = 1, Float = 2, Range = 3, Texture = 4, Int = 5);

/// What a texture property samples while nothing is set.
LIGHTFOOT_ENUM(DefaultTexture, uint8_t, White, Black, Gray, Bump);

/// A property that a shader declares, with its default.
struct ShaderProperty {
    PropertyId id;
    ShaderPropertyType type = ShaderPropertyType::Float;
    Vector4 defaultValue;
    Vector2 rangeLimits;
    DefaultTexture defaultTexture = DefaultTexture::White;
};

/// A stretch of GLSL, and the line of its file at which it starts.
struct ShaderCode {
    std::string text;
    int firstLine = 0;
};

/// One way of drawing with a shader, or one compute kernel.
struct ShaderPass {
    /// A compiled form of the pass. Bit N of the mask stands for its Nth keyword; a failed one has no program.
    struct Variant {
        uint64_t keywordMask = 0;
        std::shared_ptr<Program> program;
    };

    std::string name;
    ShaderTagId tag = "SRPDefaultUnlit";
    bool isKernel = false;
    RenderState state = RenderState::Opaque();
    std::vector<RenderStateBinding> stateBindings;
    /// The engine's own two, for instancing and skinning, come first.
    std::vector<PropertyId> keywords = {"INSTANCING_ON", "SKINNING_ON"};
    std::vector<ShaderCode> code;
    mutable std::vector<Variant> variants;
};

/// The passes for one level of detail.
struct SubShader {
    int lod = 0;
    std::vector<ShaderPass> passes;
};

/// What a shader's text says. The format is described in docs/content.md.
struct ShaderDefinition {
    std::string name;
    int renderQueue = RenderQueue::kGeometry;
    std::vector<ShaderProperty> properties;
    std::vector<SubShader> subShaders;
    /// "LINE: cause" when the text is not a shader; all else is then as far as the reading got.
    std::string error;

    static ShaderDefinition Parse(std::string_view text);
};

}  // namespace Vellum
