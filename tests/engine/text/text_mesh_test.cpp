/*
 * Renders text meshes to a small screen and judges them by the pixels read back. AddText puts
 * every mesh on the fixture's one font, so the texts of a test share its atlas and one can disturb
 * another.
 */
#include "engine/text/text_mesh.h"

#include "tests/support/graphics_test.h"
#include "tests/support/test_font.h"

namespace Vellum {
namespace {

class TextMeshTest : public GraphicsTest {
protected:
    TextMeshTest() { AddPixelCamera(); }

    /// One pixel of the font is one of the screen.
    Handle<TextMesh> AddText(const std::string& text, int size, Vector3 position) {
        const Handle<TextMesh> mesh = GameObject::Create()->AddComponent<TextMesh>();
        mesh->GetTransform()->SetPosition(position);
        mesh->SetCharacterSize(1.0f / TextMesh::kUnitsPerPixel);
        mesh->SetFont(font);
        mesh->SetFontSize(size);
        mesh->SetText(text);
        return mesh;
    }

    Handle<Font> font = CreateTestFont();
};

TEST_F(TextMeshTest, DrawsSharpColouredGlyphsTheRightWayUp) {
    const Handle<TextMesh> text = AddText("<color=red>T</color><color=lime>L</color>", 40, {32, 32, 0});
    text->SetAnchor(TextAnchor::MiddleCenter);
    Render();

    // The bar of the T is at the top, that of the L at the bottom.
    EXPECT_GT(AverageOf({0, 40, 32, 8}).r, 1.5f * AverageOf({0, 16, 32, 8}).r);
    EXPECT_GT(AverageOf({32, 16, 32, 8}).g, 1.5f * AverageOf({32, 40, 32, 8}).g);
    EXPECT_GT(CountPixels(Color::kRed), 50);
    EXPECT_GT(CountPixels(Color::kGreen), 50);

    // Empty text must leave the screen black, with nothing of the old glyphs left.
    text->SetText("");
    Render();
    EXPECT_TRUE(RegionIs({0, 0, kScreenSide, kScreenSide}, Color::kBlack));
}

TEST_F(TextMeshTest, StaysRightInTheFrameInWhichAnotherTextOverflowsTheAtlas) {
    AddText("江湖\nsword", 20, {0, 64, 0});
    const PixelImage before = Render();
    ASSERT_GT(CountPixels(Color::kWhite), 20);

    const uint32_t version = font->GetTextureVersion();
    // Far off at x = 1000, the large text can touch the first one only through the font they
    // share.
    AddText("刀枪剑戟", 400, {1000, 0, 0});
    EXPECT_TRUE(Render().pixels == before.pixels);
    // Shows that the atlas did change; without it, equal pixels would prove nothing.
    EXPECT_NE(font->GetTextureVersion(), version);
}

}  // namespace
}  // namespace Vellum
