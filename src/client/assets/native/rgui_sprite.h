#pragma once

#include <cstdint>
#include <string>

#include "base/arena.h"
#include "engine/graphics/resources/sprite.h"

namespace Lightfoot {

/// A rectangle of a texture, as RGUI draws it: far lighter than the engine's sprite. Its atlas or its pool owns it and
/// recycles it, so whoever may keep one after giving its reference back keeps a Ref. Main thread only.
class RGUISprite : public Pooled {
public:
    static constexpr Vector4 kWholeTexture{0, 0, 1, 1};

    /// (least u, least v, greatest u, greatest v) of the rectangle, and of what lies inside the border.
    Vector4 GetOuterUV() const { return texture ? uv : kWholeTexture; }
    Vector4 GetInnerUV() const { return texture ? innerUV : kWholeTexture; }

    Vector4 GetPadding() const { return {}; }
    Vector2 GetSize() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    Vector2 GetMinSize() const { return {border.x + border.z, border.y + border.w}; }
    float GetPixelsPerUnit() const { return Sprite::kDefaultPixelsPerUnit; }

    /// Makes it cover the whole of a texture.
    void AsSingleSprite(const Handle<Texture2D>& wholeTexture);

    /// The engine's sprite of the same rectangle, made at the first call. Empty without a texture.
    Handle<Sprite> GetVellumSprite();

    void Clear();
    std::string ToString() const;

    Handle<Texture2D> texture;
    Vector4 uv;
    Vector4 innerUV;
    Vector4 border;  ///< In pixels: left, bottom, right, top.
    int16_t width = 0;
    int16_t height = 0;

private:
    Handle<Sprite> vellumSprite;
};

}  // namespace Lightfoot
