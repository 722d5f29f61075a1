#pragma once

#include "engine/graphics/resources/texture.h"

namespace Vellum {

/// Two by two pixels: red and green below, blue and white above.
inline PixelImage MakeQuartersImage() {
    PixelImage image(2, 2);
    image.pixels = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, Color32::kWhite};
    return image;
}

inline Handle<Texture2D> MakeQuartersTexture() {
    const Handle<Texture2D> texture = Texture2D::Create(MakeQuartersImage());
    texture->SetFilterMode(FilterMode::Point);
    return texture;
}

}  // namespace Vellum
