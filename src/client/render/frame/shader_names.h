/*
 * Keeps the strings shared with the shaders in one place, in the form each use needs: property ids
 * for keywords and parameters, plain text for finding a material's pass, and tag ids for drawing
 * calls. A string must match the shader's spelling exactly, so a change here needs the same change
 * there.
 */
#pragma once

#include "engine/graphics/shading/property_id.h"

// The names that the pipeline and its shaders agree on.

namespace Lightfoot {

struct ShaderKeywordStrings {
    static inline const PropertyId MainLightShadows = "_MAIN_LIGHT_SHADOWS";
    static inline const PropertyId MainLightShadowCascades = "_MAIN_LIGHT_SHADOWS_CASCADE";
    static inline const PropertyId MainLightShadowScreen = "_MAIN_LIGHT_SHADOWS_SCREEN";
    static inline const PropertyId SoftShadows = "_SHADOWS_SOFT";
    // The string has no counterpart to Pixel, so search the shaders for the string and not for the
    // C++ name.
    static inline const PropertyId AdditionalLightsPixel = "_ADDITIONAL_LIGHTS";
    static inline const PropertyId MixedLightingSubtractive = "_MIXED_LIGHTING_SUBTRACTIVE";
    // BlitToBackBuffer sets this for each copy, on or off.
    static inline const PropertyId LinearToSRGBConversion = "_LINEAR_TO_SRGB_CONVERSION";
    static inline const PropertyId OffAlphaTest = "_OFF_ALPHA_TEST";
};

/// For Material::FindPass.
struct ShaderPassName {
    // The two Low passes have no tag in ShaderTagIds, so they can be looked up here but not asked
    // for through those tags.
    static constexpr std::string_view Forward = "Forward";
    static constexpr std::string_view Forward_Mid = "Forward_Mid";
    static constexpr std::string_view Forward_Low = "Forward_Low";
    static constexpr std::string_view DepthOnly = "DepthOnly";
    static constexpr std::string_view DepthOnly_Mid = "DepthOnly_Mid";
    static constexpr std::string_view DepthOnly_Low = "DepthOnly_Low";
};

/// For drawing calls.
struct ShaderTagIds {
    // The array at the end copies this tag and Forward, so both must stay declared before it.
    static inline const ShaderTagId SRPDefaultUnlit = "SRPDefaultUnlit";
    static inline const ShaderTagId DepthOnly = "DepthOnly";
    static inline const ShaderTagId DepthOnly_Mid = "DepthOnly_Mid";
    static inline const ShaderTagId BaseOnly = "BaseOnly";
    static inline const ShaderTagId Forward = "Forward";
    static inline const ShaderTagId Forward_Mid = "Forward_Mid";
    static inline const ShaderTagId ToonEdge = "TOON_EDGE";

    /// The passes of an ordinary draw.
    static inline const std::array<ShaderTagId, 2> kColorPasses = {Forward, SRPDefaultUnlit};
};

struct ComputeParamNames {
    static inline const PropertyId DestTex = "_DestTex";
    static inline const PropertyId SourceTex = "_SourceTex";
};

}  // namespace Lightfoot
