/*
 * Cooks font files into a bundle and checks that the fonts loaded from it still measure text after
 * the bundle is unloaded, and that cooking reports faulty files by name and field.
 */
#include <gmock/gmock.h>

#include "base/files.h"
#include "engine/text/text_generator.h"
#include "tests/support/cooked_content.h"
#include "tests/support/engine_test.h"
#include "tests/support/test_font.h"

namespace Vellum {
namespace {

using testing::HasSubstr;

using FontImportTest = EngineTest;

// Describes a font of one glyph with an advance of 9 on a texture of 32 by 16; the rect is x, y,
// width and height.
std::string DescribeBitmapFont(const std::string& character, const std::string& rect) {
    return R"({"lineHeight": 12, "textureSize": {"x": 32, "y": 16}, "glyphs": [{"advance": 9, "character": ")" +
           character + R"(", "rect": )" + rect + "}]}";
}

TEST_F(FontImportTest, CookedFontsOutliveTheirBundle) {
    const Handle<AssetBundle> bundle = CookAndOpen({
        {"gamefont.ttf", std::string(AsText(ReadFile(kTestFontPath).value()))},
        {"digits.font", DescribeBitmapFont("7", "[0, 0, 8, 12]")},
    });
    const Handle<Font> dynamic = bundle->LoadAsset<Font>("gamefont.ttf");
    const Handle<Font> bitmap = bundle->LoadAsset<Font>("digits.font");
    bundle->Unload(false);

    EXPECT_EQ(TextGenerator::GetPreferredWidth(u"江湖", {.font = dynamic, .fontSize = 30}), 60.0f);
    // Three glyphs with an advance of 9 each make 27; no font size is given.
    EXPECT_EQ(TextGenerator::GetPreferredWidth(u"777", {.font = bitmap}), 27.0f);
}

// The second font names two characters for one glyph, and the third has a rect that ends at 30 + 8
// = 38, beyond the texture's width of 32.
TEST_F(FontImportTest, NamesWhatIsWrong) {
    EXPECT_THAT(GetCookErrors({
                    {"a.ttf", "not a font"},
                    {"b.font", DescribeBitmapFont("77", "[0, 0, 8, 12]")},
                    {"c.font", DescribeBitmapFont("7", "[30, 0, 8, 12]")},
                }),
                testing::UnorderedElementsAre(HasSubstr("a.ttf: is not"), HasSubstr("b.font: glyphs[0].character"),
                                              HasSubstr("c.font: glyphs[0].rect")));
}

}  // namespace
}  // namespace Vellum
