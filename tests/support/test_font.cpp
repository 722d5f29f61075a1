/*
 * Creates a new font on each call from one mapping of the file, made once and kept.
 */
#include "tests/support/test_font.h"

#include "base/files.h"

namespace Vellum {

Handle<Font> CreateTestFont() {
    static const std::optional<SharedBytes> file = MapFile(kTestFontPath);
    Require(file.has_value(), "The test font is missing: install the package fonts-wqy-microhei");
    return Font::FromData({.fileBytes = *file});
}

}  // namespace Vellum
