#pragma once

#include "engine/text/font.h"

namespace Vellum {

/// An installed font that has both Chinese and Latin characters.
inline constexpr const char* kTestFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

/// A new dynamic font, with an empty texture, from that file.
Handle<Font> CreateTestFont();

}  // namespace Vellum
