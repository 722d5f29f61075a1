#pragma once

#include "base/enum_names.h"

// The numbers of these enums are stored in settings assets and in scene data.

namespace Lightfoot {

/// Percent of the camera's pixel size.
LIGHTFOOT_ENUM(RtDimensionSize, int, Full = 100, Percent90 = 90, Percent80 = 80, Percent70 = 70, Percent60 = 60,
               Percent50 = 50, Percent40 = 40, Percent30 = 30, Percent20 = 20, Percent10 = 10);

/// Some of the engine's render texture formats, under the engine's numbers.
LIGHTFOOT_ENUM(ColorRtForamt, int, ARGBHalf = 2, RGB565 = 4, Default = 7, DefaultHDR = 9, RFloat = 14, RHalf = 15,
               RGB111110Float = 22);

LIGHTFOOT_ENUM(DepthBit, int, Depth16 = 16, DepthStencil24 = 24, DepthStencil32 = 32);

/// The highest level of detail that shaders may use.
LIGHTFOOT_ENUM(ShaderQuality, int, Low = 100, Mid = 200, Default = 300);

/// A larger number is a lower quality.
LIGHTFOOT_ENUM(SRPQualityLevel, int, Perfect, Good, Normal, Low);
using SrpQualityLevel = SRPQualityLevel;

/// What the pipeline makes of a renderer's rendering layers. A "limit" layer is drawn from that quality upwards.
LIGHTFOOT_FLAGS(RenderingLayerMask, uint32_t, Default = 1, Reflection = 2, ShadowCaster = 4, DefaultMidLod = 8,
                Distort = 16, DefaultLimitInPQ = 32, DefaultLimitInGQ = 64, DefaultLimitInNQ = 128, ShadowReceive = 256,
                ToonEdge = 512, HighPriorityLoad = 32768, LowPriorityLoad = 65536);

/// The layers of an ordinary draw, whatever the detail of its renderers.
inline constexpr RenderingLayerMask kAnyDetailLayers = RenderingLayerMask::Default | RenderingLayerMask::DefaultMidLod;

LIGHTFOOT_FLAGS(GPUDrivenFlag, int, GenDepthMap = 1, Revrse = 2);
LIGHTFOOT_ENUM(DepthMapOption, int, Auto, PerDraw, DelayBlit);

/// The share of the camera's size, from 0.1 to 1.
constexpr float ToScale(RtDimensionSize size) {
    constexpr float kPercent = 0.01f;
    return static_cast<float>(size) * kPercent;
}

}  // namespace Lightfoot
