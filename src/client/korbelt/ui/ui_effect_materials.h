#pragma once

#include <cstdint>
#include <functional>

#include "base/enum_names.h"
#include "engine/graphics/shading/material.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace Lightfoot::Korbelt {

/// How the effect shader lays a colour or a texture over a graphic.
LIGHTFOOT_ENUM(ColorModeEnum, int32_t, Blend = 0, Additive = 1, Screen = 2);

/// One combination of the looks that the shader "UI/Effect" draws. The default key asks for none. Colours and the
/// offset are equal within a tolerance, but hash by their exact values.
struct UIEffectMaterialKey {
    bool Equals(const UIEffectMaterialKey& other) const;
    bool operator==(const UIEffectMaterialKey& other) const { return Equals(other); }
    size_t GetHashCode() const;

    /// A new material for the key; empty when it asks for nothing or the shader is missing. Only the table calls it.
    Handle<Material> CreateMaterial() const;

    float BlurDistance = 0.0f;
    Handle<Texture> OverlayTexture;
    ColorModeEnum OverlayColorMode = ColorModeEnum::Blend;
    float OverlaySpeed = 0.0f;
    bool EnableInnerBevel = false;
    Color HighlightColor = Color::kClear;
    ColorModeEnum HighlightColorMode = ColorModeEnum::Blend;
    Color ShadowColor = Color::kClear;
    ColorModeEnum ShadowColorMode = ColorModeEnum::Blend;
    Vector2 HighlightOffset;
    uint8_t GrayScale = 0;
};

struct UIEffectMaterialKeyHash {
    size_t operator()(const UIEffectMaterialKey& key) const { return key.GetHashCode(); }
};

/// One shared material for each key, however many graphics ask for it, so that they can be batched. The material is
/// made at the first Get and destroyed at the Free that gives its last reference back. It lasts for the process and is
/// never changed after it is made. Main thread only.
class UIEffectMaterials {
public:
    struct MaterialRef {
        const Handle<Material>& GetMaterial() const { return material; }
        int32_t GetRefCount() const { return refcount; }
        void SetRefCount(int32_t value) { refcount = value; }

        Handle<Material> material;
        int32_t refcount = 1;
    };

    /// One reference, which the caller gives back with Free; empty when the key asks for no effect or the shader is
    /// missing, and then nothing is counted.
    static Handle<Material> Get(const UIEffectMaterialKey& key);
    static void Free(const Handle<Material>& material);

    /// The entry of a key, or null.
    static const MaterialRef* Find(const UIEffectMaterialKey& key);
    static int GetMaterialCount();
};

}  // namespace Lightfoot::Korbelt
