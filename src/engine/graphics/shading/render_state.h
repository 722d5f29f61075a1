#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "base/enum_names.h"
#include "engine/graphics/shading/property_id.h"

// The numbers of these enums are stored in materials, as the values of properties such as "_ZTest".

namespace Vellum {

LIGHTFOOT_ENUM(CompareFunction, uint8_t, Disabled = 0, Never = 1, Less = 2, Equal = 3, LessEqual = 4, Greater = 5,
               NotEqual = 6, GreaterEqual = 7, Always = 8);
LIGHTFOOT_ENUM(BlendMode, uint8_t, Zero = 0, One = 1, DstColor = 2, SrcColor = 3, OneMinusDstColor = 4, SrcAlpha = 5,
               OneMinusSrcColor = 6, DstAlpha = 7, OneMinusDstAlpha = 8, SrcAlphaSaturate = 9, OneMinusSrcAlpha = 10);
LIGHTFOOT_ENUM(CullMode, uint8_t, Off = 0, Front = 1, Back = 2);
LIGHTFOOT_ENUM(StencilOp, uint8_t, Keep = 0, Zero = 1, Replace = 2, IncrementSaturate = 3, DecrementSaturate = 4,
               Invert = 5, IncrementWrap = 6, DecrementWrap = 7);
LIGHTFOOT_ENUM(ColorWriteMask, uint8_t, None = 0, Alpha = 1, Blue = 2, Green = 4, Red = 8, All = 15);

/// The queues that shaders name. Everything up to kGeometryLast is opaque.
struct RenderQueue {
    static constexpr int kBackground = 1000;
    static constexpr int kGeometry = 2000;
    static constexpr int kAlphaTest = 2450;
    static constexpr int kGeometryLast = 2500;
    static constexpr int kTransparent = 3000;
    static constexpr int kOverlay = 4000;
    static constexpr int kLast = 5000;
};

/// The fixed-function state of one draw. Every setting is one byte, so that a property can stand in for any of them.
struct RenderState {
    enum Setting {
        SourceBlend,
        DestinationBlend,
        SourceAlphaBlend,
        DestinationAlphaBlend,
        DepthWrite,
        DepthTest,
        Cull,
        ColorMask,
        StencilReference,
        StencilReadMask,
        StencilWriteMask,
        StencilTest,
        StencilPass,
        StencilFail,
        StencilDepthFail,
        SettingCount,
    };

    std::array<uint8_t, SettingCount> settings{};
    float offsetFactor = 0.0f;
    float offsetUnits = 0.0f;

    /// Opaque, depth tested and written, back faces culled, no stencil.
    static RenderState Opaque();

    template <class Value>
    void Set(Setting setting, Value value) {
        settings[setting] = static_cast<uint8_t>(value);
    }

    friend bool operator==(const RenderState&, const RenderState&) = default;
};

/// A setting of a pass that is read from a property at each draw.
struct RenderStateBinding {
    RenderState::Setting setting;
    PropertyId property;
};

/// What a draw call puts in place of the passes' own state. A new one overrides nothing.
struct RenderStateBlock {
    std::optional<bool> depthWrite;
    std::optional<CompareFunction> depthTest;
    std::optional<CullMode> cull;

    void ApplyTo(RenderState& state) const;

    friend bool operator==(const RenderStateBlock&, const RenderStateBlock&) = default;
};

}  // namespace Vellum
