/*
 * Draws small views of images and checks the resulting pixels, together with the rules on mesh
 * sharing, materials and tolerances behind them. The tests describe their nodes in short JSON,
 * open them, and call Render before they look at the screen. MakeFramedSprite supplies a picture
 * whose red and green edges can be worked out by hand at any scale, and black marks what no image
 * has covered. Its sprites come from an arena that all the tests share, so a released one can come
 * back in a later call.
 */
#include <functional>

#include "client/rgui/graphics/images/rgui_circle_images.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/shading/material.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/canvas/canvas_materials.h"
#include "tests/client/rgui/graphics/images/drawing_test.h"

namespace Lightfoot {
namespace {

using ImagesTest = DrawingTest;

TEST_F(ImagesTest, DrawsEachKind) {
    ShowNodes(Node("Simple", {0, 40, 24, 24}, R"({"class": "Image"})") + "," +
              Node("Sliced", {32, 40, 32, 24}, R"({"class": "Image", "type": "Sliced"})") + "," +
              Node("Tiled", {0, 26, 30, 12}, R"({"class": "Image", "type": "Tiled"})") + "," +
              Node("Filled", {0, 0, 24, 24}, R"({"class": "Image", "type": "Filled", "fillAmount": 0.5})") + "," +
              Node("Circle", {32, 0, 30, 30}, R"({"class": "CircleImage", "fillPercent": 50})"));
    for (const std::string_view name : {"Simple", "Sliced", "Filled"}) {
        ImageAt(name).SetSprite(MakeFramedSprite());
    }
    ImageAt("Tiled").SetSprite(MakeFramedSprite(0.0f));
    Find<RGUIImage>("Circle", ComType::CircleImage).SetSprite(MakeFramedSprite());
    Render();

    // The 12 pixel sprite is stretched to 24, so each of its pixels covers 2 by 2. The red middle
    // from 4 to 8 lands on 8 to 16, and 40 + 8 gives the 48.
    EXPECT_TRUE(RegionIs({8, 48, 8, 8}, Color::kRed));
    EXPECT_TRUE(RegionIs({0, 40, 8, 24}, Color::kGreen));

    // Slicing keeps the border 4 pixels wide and stretches the middle: 32 - 2 * 4 leaves 24 pixels
    // of red across, and 24 - 2 * 4 leaves 16 up.
    EXPECT_TRUE(RegionIs({36, 44, 24, 16}, Color::kRed));
    EXPECT_TRUE(RegionIs({60, 40, 4, 24}, Color::kGreen));

    // Tiles of 12 begin at x = 0, 12 and 24, with red 4 to 8 pixels into each. In the third it
    // would run from 28 to 32, but the image ends at 30.
    EXPECT_TRUE(RegionIs({16, 30, 4, 4}, Color::kRed));
    EXPECT_TRUE(RegionIs({28, 30, 2, 4}, Color::kRed));
    EXPECT_TRUE(RegionIs({30, 26, 2, 12}, Color::kBlack));

    // The fill cuts the picture at 12 and does not squeeze it: the green frame is still 8 wide,
    // where a squeezed one would be 4.
    EXPECT_TRUE(RegionIs({0, 0, 8, 24}, Color::kGreen));
    EXPECT_TRUE(RegionIs({12, 0, 12, 24}, Color::kBlack));

    // At 30 pixels the scale is 2.5, so red spans 42 to 52 across and 10 to 20 up, and the half
    // fill cuts it at the centre, y = 15. The pixel (33, 1) is in the rectangle's corner, outside
    // the disc.
    EXPECT_TRUE(RegionIs({43, 11, 8, 4}, Color::kRed));
    EXPECT_TRUE(PixelIs(47, 2, Color::kGreen));
    EXPECT_TRUE(PixelIs(33, 1, Color::kBlack));
    EXPECT_TRUE(RegionIs({32, 15, 30, 15}, Color::kBlack));

    // A fill amount above 1 reads back as 1, and an image without a sprite paints its whole
    // rectangle in its own colour, so the half that was black turns blue as well.
    Run(R"(local image = view.transform:Find("Filled"):GetComponent(Vellum.Image)
           image.fillAmount = 7
           assert(image.fillAmount == 1)
           image.sprite = nil
           image.color = Vellum.Color.New(0, 0, 1, 1))");
    Render();
    EXPECT_TRUE(RegionIs({0, 0, 24, 24}, Color::kBlue));
}

TEST_F(ImagesTest, RawImagesShowNothingUntilTheyHaveATexture) {
    ShowNodes(Node("Raw", {0, 0, 24, 24}, R"({"class": "RawImage"})") + "," +
              Node("Disc", {32, 32, 30, 30}, R"({"class": "CircleRawImage"})"));
    Render();
    EXPECT_EQ(CountPixels(Color::kBlack), kScreenSide * kScreenSide);

    const Handle<Texture2D> texture = MakeFramedSprite()->texture;
    Find<RGUIRawImage>("Raw", ComType::RawImage).SetTexture(texture);
    Find<RGUIRawImage>("Disc", ComType::CircleRawImage).SetTexture(texture);
    // The rectangle shrinks about its centre, (12, 12), to the texture's 12 pixels. It then spans
    // 6 to 18, with red from 10 to 14.
    Run(R"(view.transform:Find("Raw"):GetComponent(Vellum.RawImage):SetNativeSize())");
    Render();
    EXPECT_TRUE(RegionIs({10, 10, 4, 4}, Color::kRed));
    EXPECT_TRUE(RegionIs({0, 0, 6, 24}, Color::kBlack));
    EXPECT_TRUE(RegionIs({43, 43, 8, 8}, Color::kRed));
    EXPECT_TRUE(PixelIs(47, 60, Color::kGreen));
    EXPECT_TRUE(PixelIs(33, 60, Color::kBlack));
}

TEST_F(ImagesTest, EqualImagesShareOneMeshThatMovingAndFadingLeaveAlone) {
    constexpr int kCount = 500;
    std::string children;
    for (int index = 0; index < kCount; ++index) {
        const Rect area{static_cast<float>(index % 25 * 2), static_cast<float>(index / 25 * 2), 2, 2};
        children += (index == 0 ? "" : ",") + Node(std::to_string(index), area, Filled("#FF0000"));
    }
    Show(Node("View", kScreen, R"({"class": "CanvasGroup"})", children));
    Render();
    // The 500 images agree in size and colour and differ only in place, so any of them leads to
    // the one mesh.
    const Handle<Mesh> shared = ImageAt("499").GetMesh();
    const uint32_t version = shared->GetVersion();
    EXPECT_EQ(RGUIGraphicMeshPool::totalUsingGraphicMeshCount, 1);

    // The recoloured image has to leave the shared mesh and not write into it, or the other 499
    // squares of 4 pixels would turn blue too.
    ImageAt("0").SetColor(Color::kBlue);
    Render();
    EXPECT_TRUE(RegionIs({0, 0, 2, 2}, Color::kBlue));
    EXPECT_EQ(CountPixels(Color::kRed), (kCount - 1) * 4);

    // Read after the recolouring has been rendered, so that only the move and the fade lie between
    // the two readings. Half alpha over black then gives a red of 0.5.
    const int rebuilds = RGUIGraphicMeshPool::totalUseSharedSuccCount;
    Find("1").rectTransform->SetAnchoredPosition({61, 61});
    view->GetGameObject()->GetComponent<CanvasGroup>()->SetAlpha(0.5f);
    Render();
    EXPECT_TRUE(RegionIs({60, 60, 2, 2}, {0.5f, 0.0f, 0.0f}));
    EXPECT_EQ(RGUIGraphicMeshPool::totalUseSharedSuccCount, rebuilds);
    EXPECT_EQ(shared->GetVersion(), version);

    // One that keeps changing stops filling the table of shared meshes.
    for (int step = 0; step < 10; ++step) {
        // Ten different colours pass through here, yet the table ends with 3 entries, so most of
        // them got no shared mesh.
        ImageAt("0").SetColor({0.05f * static_cast<float>(step), 1.0f, 0.0f});
        Step();
    }
    EXPECT_EQ(RGUIGraphicMeshPool::totalSharedGraphicMeshCount, 3);
}

TEST_F(ImagesTest, ARecycledSpriteDoesNotGetItsForerunnersMesh) {
    ShowNodes(Node("Icon", kScreen, R"({"class": "Image"})"));
    RGUISprite* first = MakeFramedSprite();
    ImageAt("Icon").SetSprite(first);
    Render();

    sprites.Release(first);
    EXPECT_EQ(ImageAt("Icon").GetSprite(), nullptr);
    RGUISprite* second = MakeFramedSprite();
    // The test means nothing unless the arena hands out the same address again, since only then
    // could a mesh be mistaken for the new sprite's. With the inner UV the picture is all red, and
    // a reused mesh would show the green frame.
    ASSERT_EQ(second, first);
    second->uv = second->innerUV;
    ImageAt("Icon").SetSprite(second);
    Render();
    EXPECT_EQ(CountPixels(Color::kRed), kScreenSide * kScreenSide);
}

TEST_F(ImagesTest, ShowsOnlyWhileEnabledAndForcedOffForNoReason) {
    ShowNodes(Node("Icon", kScreen, Filled("#FF0000")));
    RGUIImage& image = ImageAt("Icon");
    const auto isShown = [&] { return Render().At(1, 1).r > 0; };
    // The reasons are kept apart: taking back Toggle leaves Attach in force, and the image returns
    // only when both are gone.
    image.SetIsForceRenderingOff(true, ForceRenderingOffType::Toggle);
    image.SetIsForceRenderingOff(true, ForceRenderingOffType::Attach);
    image.SetIsForceRenderingOff(false, ForceRenderingOffType::Toggle);
    EXPECT_FALSE(isShown());
    image.SetIsForceRenderingOff(false, ForceRenderingOffType::Attach);
    EXPECT_TRUE(isShown());
    image.SetIsEnabled(false);
    EXPECT_FALSE(isShown());
    image.SetIsEnabled(true);
    EXPECT_TRUE(isShown());
}

TEST_F(ImagesTest, GreyComesAndGoesAndSparesALateChildsOwnMaterial) {
    addsProjectContent = true;
    ShowNodes(Node("Shop", kScreen, R"({"class": "UIGrey"})", Node("Icon", {0, 0, 32, 32}, Filled("#00FF00"))),
              {{"views/late.rgui", Node("Late", {32, 32, 32, 32}, Filled("#FFFFFF"))}});
    // Without a material the request to go grey has no effect. The variable is not local because
    // the second script below uses it again.
    Run(R"(grey = view.transform:Find("Shop"):GetComponent(UIGrey)
           grey:SetIsGrey(true, nil)
           assert(not grey:GetIsGrey())
           grey:SetIsGrey(true, Vellum.Resources.Load("materials/ui_grey")))");
    Render();
    // Green weighs 0.587 in the usual luma formula, so pure green becomes this value in all three
    // channels.
    EXPECT_TRUE(RegionIs({0, 0, 32, 32}, {0.587f, 0.587f, 0.587f}));

    const RGUINode* late = RGUIGameObjects::InstantiateNode(LoadTemplate("views/late.rgui"), Find("Shop").transform);
    // A copy, so that the blue does not reach the default material itself.
    const Handle<Material> own = Material::Create(*CanvasMaterials::GetDefault());
    own->SetMainColor(Color::kBlue);
    ComAs<RGUIImage>(late->GetCom(ComType::Image))->material = own;
    Run("grey:SetIsGrey(false, nil)");
    Render();
    EXPECT_TRUE(RegionIs({0, 0, 32, 32}, Color::kGreen));
    EXPECT_TRUE(RegionIs({32, 32, 32, 32}, Color::kBlue));
}

TEST_F(ImagesTest, AChangeOfAHundredThousandthIsNoChangeToTheColourOrTheNativeSize) {
    ShowNodes(Node("Icon", {0, 0, 0, 0}, Filled("#000000")));
    RGUIImage& image = ImageAt("Icon");
    // A sprite without a size has a native size of zero, which the rectangle already has, so any
    // size left over in the last row is exactly the step.
    RGUISprite* empty = MakeFramedSprite();
    empty->width = 0;
    empty->height = 0;
    image.SetSprite(empty);
    RectTransform& rect = *Find("Icon").rectTransform;
    const struct {
        std::string_view what;
        std::function<void(float)> change;
        // For the colour, acting means that the new value was taken; for the other two rows, that
        // SetNativeSize undid the step. Equals must be finer than 1e-5 here, or the first check of
        // the anchors would already find them equal.
        std::function<bool()> hasActed;
    } rows[] = {
        {"colour", [&](float step) { image.SetColor({step, 0, 0, 1}); },
         [&] { return !image.GetColor().Equals(Color::kBlack); }},
        {"anchors",
         [&](float step) {
             rect.SetAnchorMax({step, 0});
             image.SetNativeSize();
         },
         [&] { return rect.GetAnchorMax().Equals(rect.GetAnchorMin()); }},
        {"size",
         [&](float step) {
             rect.SetSizeDelta({step, 0});
             image.SetNativeSize();
         },
         [&] { return rect.GetSizeDelta().Equals(Vector2::kZero); }},
    };
    for (const auto& row : rows) {
        row.change(1e-5f);
        EXPECT_FALSE(row.hasActed()) << row.what;
        row.change(2e-5f);
        EXPECT_TRUE(row.hasActed()) << row.what;
    }
}

}  // namespace
}  // namespace Lightfoot
