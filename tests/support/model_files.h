#pragma once

#include <cstdint>
#include <string>

#include "engine/math/color.h"

// Pictures and models made for tests, as the files that artists' tools write.

namespace Lightfoot {

/// A PNG picture of one colour, 8 bits for each of red, green, blue and alpha, written row by row without ever holding
/// the pixels, so that one of the largest size costs megabytes. With `extraBytes`, that many zeros follow the rows in
/// the compressed data, as in a file whose data inflates to far more than its size needs.
std::string MakePlainPng(int width, int height, Vellum::Color32 color, uint64_t extraBytes = 0);

/// A glTF binary: the JSON chunk, then the buffer's chunk.
std::string MakeGlb(std::string json, std::string buffer);

/// A glTF binary of one triangle and that many pictures, every one of them the picture in the one buffer view, each
/// shown by a texture with a sampler. Before those textures come as many that show no picture.
std::string MakeModelOfPictures(int pictureCount, const std::string& picture, int unshownTextureCount = 0);

}  // namespace Lightfoot
