/*
 * Checks text drawn as a row of sprites from one atlas, from the loading of the sprites to the
 * quads of the finished mesh. The fixture starts a client with a bundle of two white pictures, and
 * AddFont puts an Image and an ImageFont on an inactive object. The tests switch that object on
 * and step frames while the sprites load, with the image forced off until the font can draw.
 * TearDown wants an empty error log, so a test that provokes an error has to clear it.
 */
#include <gmock/gmock.h>

#include "client/assets/attach/sprite_atlas_pools.h"
#include "client/widgets/images/image_font.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/resources/pixel_image.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_renderer.h"
#include "engine/ui/widgets/image.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

std::string PictureOf(int width) {
    return std::string(AsText(PixelImage(width, 8, Color32{255, 255, 255, 255}).EncodePng()));
}

class ImageFontTest : public ClientTest {
protected:
    ImageFontTest() { usesRGUI = false; }

    void SetUp() override {
        ClientTest::SetUp();
        // The atlas lists its sprites by file, while the font asks for them without the extension,
        // as "one" and "two".
        StartClient(
            {{"digits/one.png", PictureOf(20)},
             {"digits/two.png", PictureOf(22)},
             {"digits/images_atlas.spriteatlas", R"({"sprites": [{"image": "one.png"}, {"image": "two.png"}]})"}});
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    }

    void TearDown() override {
        EXPECT_THAT(logs.GetErrors(), testing::IsEmpty());
        ClientTest::TearDown();
    }

    /// An image 100 wide around its pivot, with a font of "1" and "2"; its object stays inactive.
    Handle<ImageFont> AddFont(std::string_view twoName = "two") {
        const Handle<GameObject> object = GameObject::CreateWithRect("Digits");
        // Kept inactive so that the bundle name, the sprites and the text are in place before the
        // font is first enabled.
        object->SetActive(false);
        object->GetRectTransform()->SetParent(canvas->GetTransform(), false);
        object->GetRectTransform()->SetSizeDelta({100, 30});
        image = object->AddComponent<Image>();
        const Handle<ImageFont> font = object->AddComponent<ImageFont>();
        font->bundleName = "digits";
        font->sprites = {{.key = u'1', .assetName = "one", .charWidth = 20},
                         {.key = u'2', .assetName = std::string(twoName), .charWidth = 22}};
        font->SetCharSpace(2);
        font->SetAlignment(TextAnchor::MiddleCenter);
        font->SetText("12");
        return font;
    }

    /// The left and right edge of each quad.
    std::vector<std::pair<float, float>> GetQuadSpans() const {
        std::vector<std::pair<float, float>> spans;
        const std::vector<Vector3> corners = image->GetCanvasRenderer()->GetMesh()->GetVertices();
        // Four corners make a quad; corners 0 and 2 lie diagonally opposite, so their x values are
        // its two edges.
        for (size_t first = 0; first + 4 <= corners.size(); first += 4) {
            spans.emplace_back(corners[first].x, corners[first + 2].x);
        }
        return spans;
    }

    Handle<Canvas> canvas;
    Handle<Image> image;
};

TEST_F(ImageFontTest, LaysOutItsCharactersOnceAllOfTheirSpritesHaveLoaded) {
    const Handle<ImageFont> font = AddFont();
    font->GetGameObject()->SetActive(true);
    EXPECT_TRUE(image->IsForceRenderingOff());
    StepUntil([&] { return !image->IsForceRenderingOff(); });
    Step();
    // The row is 20 + 2 + 22 = 44 wide and centred on the pivot, so it runs from -22 to 22 with
    // the gap from -2 to 0. A space of 6 below makes it 48, from -24 to 24.
    EXPECT_THAT(GetQuadSpans(), testing::ElementsAre(std::pair(-22.0f, -2.0f), std::pair(0.0f, 22.0f)));
    EXPECT_EQ(image->GetSprite()->GetTexture(), font->sprites[1].sprite->GetTexture()) << "one atlas for all";

    font->SetCharSpace(6);
    Step();
    EXPECT_THAT(GetQuadSpans(), testing::ElementsAre(std::pair(-24.0f, -4.0f), std::pair(2.0f, 24.0f)));

    // Disabling gives the sprites back, and enabling takes them again.
    font->GetGameObject()->SetActive(false);
    // The atlas entry is still found with a count of zero; it counts 2 again once both sprites are
    // back.
    EXPECT_EQ(SpriteAtlasPools::loans.Find("digits")->refCount, 0);
    font->GetGameObject()->SetActive(true);
    StepUntil([&] { return !image->IsForceRenderingOff(); });
    EXPECT_EQ(SpriteAtlasPools::loans.Find("digits")->refCount, 2);
}

TEST_F(ImageFontTest, OneMissingSpriteKeepsTheImageHidden) {
    const Handle<ImageFont> font = AddFont("three");
    font->GetGameObject()->SetActive(true);
    // Waits for the sprite that does exist, then gives the image five more frames in which it
    // could wrongly appear.
    StepUntil([&] { return static_cast<bool>(font->sprites[0].sprite); });
    Step(5);
    EXPECT_TRUE(image->IsForceRenderingOff());
    EXPECT_THAT(logs.GetErrors(), testing::ElementsAre("[SpriteAtlasPools] TryLoadSprite，不存在Sprite digits three"));
    logs.Clear();
}

TEST_F(ImageFontTest, DrawsNoMoreCharactersThanItHasTextureRectanglesFor) {
    const Handle<ImageFont> font = AddFont();
    font->SetText(std::string(40, '1'));
    font->GetGameObject()->SetActive(true);
    StepUntil([&] { return !image->IsForceRenderingOff(); });
    Step();
    // Of the 40 characters set, 32 get a quad and the last eight are dropped.
    EXPECT_EQ(GetQuadSpans().size(), 32u);
}

}  // namespace
}  // namespace Lightfoot
