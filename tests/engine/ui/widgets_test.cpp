/*
 * Checks mesh filling, widget input, rebuild timing, override canvases and text by running real
 * frames and comparing the results with numbers worked out beforehand. The pattern is to place
 * widgets at known pixels, send input or change properties, step or render, and then read pixels,
 * anchors or recorded callbacks. Two small helper classes hook into the rebuild itself, so that
 * tests can count rebuilds, disturb them or look at the mesh right after one. The text tests use a
 * larger screen and a font made for testing.
 */
#include <cstring>
#include <numeric>

#include "base/utf.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/resources/sprite.h"
#include "engine/tween/widget_tweens.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/canvas/canvas_renderer.h"
#include "engine/ui/meshes/image_mesh.h"
#include "engine/ui/widgets/canvas_scaler.h"
#include "engine/ui/widgets/override_canvases.h"
#include "engine/ui/widgets/slider.h"
#include "engine/ui/widgets/text.h"
#include "engine/ui/widgets/vertex_helper.h"
#include "tests/engine/ui/ui_test.h"
#include "tests/support/test_font.h"

namespace Vellum {
namespace {

using WidgetsTest = UITest;

// Lets a test run a lambda in the middle of a graphic's mesh rebuild. The function must be set
// before the first rebuild, since calling an empty std::function throws.
class CallbackEffect : public BaseMeshEffect {
    VELLUM_CLASS(CallbackEffect, BaseMeshEffect)
public:
    void ModifyMesh(VertexHelper& geometry) override { modify(geometry); }

    std::function<void(VertexHelper&)> modify;
};

/// Notes the frames in which its update completed, and which vertex count its renderer had by then.
class CompletingImage : public Image {
    VELLUM_CLASS(CompletingImage, Image)
public:
    CompletingImage() { SetCallsUpdateComplete(true); }

    void OnGraphicUpdateComplete() override {
        // The mesh is read inside the callback, so a count taken before the rebuild would show up
        // as a wrong number in the list.
        meshVertexCounts.push_back(GetCanvasRenderer()->GetMesh()->GetVertexCount());
    }

    std::vector<int> meshVertexCounts;
};

TEST_F(WidgetsTest, AMeshFilledAgainHoldsExactlyTheNewGeometry) {
    // Each fill writes over what the one before left: a changed quad, fewer quads, more again, none.
    const std::vector<std::vector<float>> fills = {{0, 1, 2}, {0, 5, 2}, {7}, {7, 8}, {}, {3, 4, 5, 6}};
    // One mesh lives through all the fills while the helper is new each time, so anything left
    // over can come only from the mesh.
    const Handle<Mesh> mesh = Object::Create<Mesh>();
    for (const std::vector<float>& lefts : fills) {
        VertexHelper geometry;
        for (const float left : lefts) {
            geometry.AddQuad(ImageQuad::FromMinMax({left, 0}, {left + 1, 1}, Vector2::kZero, Vector2::kOne),
                             Color32::kWhite);
        }
        geometry.FillMesh(*mesh);
        const ByteSpan bytes = mesh->GetVertexBufferData();
        // This has to be an assertion that stops the test: std::equal takes its length from the
        // mesh's bytes alone and would read past the expected vertices if the mesh were longer.
        ASSERT_EQ(bytes.size(), geometry.vertices.size() * sizeof(UIVertex));
        const auto* expected = reinterpret_cast<const uint8_t*>(geometry.vertices.data());
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), expected)) << lefts.size() << " quads";
        EXPECT_EQ(mesh->GetIndices(0), std::vector<int>(geometry.indices.begin(), geometry.indices.end()));
    }
}

TEST(VertexHelperTest, OnlyIndicesThatCountUpAreTakenAsAStream) {
    // Indices are compared in blocks, so a wrong one is placed at the start, inside and at the end of a block, and in
    // the tail that follows the last whole block.
    constexpr size_t kCount = 75;
    // The places fit blocks of 32: 0, 13 and 31 lie in the first block, 32 opens the second, and
    // 64 and 74 are the first and last of the 11 indices left over from 75.
    for (const size_t wrong : {size_t{0}, size_t{13}, size_t{31}, size_t{32}, size_t{64}, size_t{74}}) {
        VertexHelper geometry;
        geometry.vertices.resize(kCount);
        geometry.indices.resize(kCount);
        std::iota(geometry.indices.begin(), geometry.indices.end(), 0u);
        // The wrong value is still a valid vertex index. Place 0 needs a 1, because 0 is the right
        // value there.
        geometry.indices[wrong] = wrong == 0 ? 1 : 0;
        std::vector<UIVertex> stream;
        // A false answer does not mean an empty result. The stream starts empty and still ends
        // with 75 vertices, while the helper keeps its own 75.
        EXPECT_FALSE(geometry.TakeTriangleStream(stream)) << wrong;
        EXPECT_EQ(stream.size(), kCount);
        EXPECT_EQ(geometry.vertices.size(), kCount);
    }
    // No block and no tail, a tail alone, exactly one block, and two blocks with a tail of 11.
    for (const size_t count : {size_t{0}, size_t{7}, size_t{32}, size_t{75}}) {
        VertexHelper geometry;
        std::vector<UIVertex> given(count);
        geometry.GiveTriangleStream(given);
        std::vector<uint32_t> expected(count);
        std::iota(expected.begin(), expected.end(), 0u);
        EXPECT_EQ(geometry.indices, expected);
        std::vector<UIVertex> stream;
        EXPECT_TRUE(geometry.TakeTriangleStream(stream)) << count;
        EXPECT_EQ(stream.size(), count);
    }
}

TEST_F(WidgetsTest, AGraphicThatAsksHearsEachFrameAfterItsRebuild) {
    const Handle<CompletingImage> image = Add<CompletingImage>(canvas, {0, 0, 10, 10});
    Step(2);
    // Two frames give two entries although nothing changed before the second. The first is already
    // 4, one quad, so the call came after the mesh was filled.
    EXPECT_THAT(image->meshVertexCounts, testing::ElementsAre(4, 4));
    image->SetEnabled(false);
    Step();
    EXPECT_EQ(image->meshVertexCounts.size(), 2u);
}

TEST_F(WidgetsTest, ATouchPressesAButtonUnderACameraCanvas) {
    // With a perspective camera the canvas must still cover the screen pixel for pixel, so the
    // touch and the region below keep their plain coordinates.
    camera->orthographic = false;
    const Handle<Button> button = AddImage(canvas, {16, 16, 32, 32})->GetGameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    // The point {20, 20} is inside the button, which spans 16 to 48. The finger stays down while
    // the pressed colour is checked.
    input.NextFrame().Add(TouchInput{0, TouchPhase::Began, {20, 20}}).NextFrame();
    Advance(200ms);
    Render();
    EXPECT_TRUE(RegionIs({16, 16, 32, 32}, button->GetColors().pressedColor));
    // Lifting the finger completes the click. The tap at {10, 20} falls left of the button's edge
    // at 16 and must not count.
    input.Add(TouchInput{0, TouchPhase::Ended, {20, 20}}).NextFrame().Tap({10, 20});
    Play();
    EXPECT_EQ(clicks, 1);

    // The group sits on the canvas, not on the button, so the button has to take the state from
    // above it. It must both ignore the tap and change its look.
    canvas->GetGameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
    input.Tap({20, 20});
    Advance(200ms);
    Render();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(PixelIs(20, 20, {0.375f, 0.375f, 0.375f}));
}

TEST_F(WidgetsTest, ASliderJumpsToAPressButKeepsItsGripOnTheHandle) {
    // The slider is 40 pixels wide from x = 10 and its maximum is 40, so one pixel is one unit and
    // the value is x - 10.
    const Handle<Slider> slider = AddImage(canvas, {10, 0, 40, 16})->GetGameObject()->AddComponent<Slider>();
    const Handle<RectTransform> fill = AddImage(slider, {}, Color::kGreen)->GetRectTransform();
    // The height of 0 is no mistake in the picture: the slider drives the anchors, which stretch
    // the handle over the full 16 pixels. The -4 centres its width of 8 on the value.
    const Handle<RectTransform> handle = AddImage(slider, {-4, 0, 8, 0}, Color::kRed)->GetRectTransform();
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    slider->SetMaxValue(40);
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    slider->onValueChanged.Add([&](float value) { values.push_back(value); });

    // The tap at 30 jumps to 20, which puts the handle over 26 to 34. The drag starts at 33, on
    // the handle, so it moves the value by its own 2 pixels to 22. Had the press jumped, 23 would
    // be noted as well.
    input.NextFrame().Tap({30, 8}).Drag({33, 8}, {35, 8}, 1);
    Play();
    // In whole numbers 22.5 becomes 22, the value it already has, so no third change is reported.
    slider->SetValue(22.5f);
    EXPECT_EQ(values, std::vector<float>({20, 22}));
    Render();
    // At 22 the fill reaches x = 32, but the handle is drawn over it from 28 to 36, which leaves
    // 18 pixels of green.
    EXPECT_TRUE(RegionIs({10, 0, 18, 16}, Color::kGreen));
    EXPECT_TRUE(RegionIs({28, 0, 8, 16}, Color::kRed));

    slider->SetDirection(SliderDirection::RightToLeft);
    // The tween ends after 0.1 seconds, well within the time advanced. From right to left, 10 of
    // 40 lies at 1 - 0.25 = 0.75.
    TweenSliderValue(*slider, 10, 0.1f);
    Advance(200ms);
    EXPECT_EQ(fill->GetAnchorMin(), (Vector2{0.75f, 0}));
    EXPECT_EQ(handle->GetAnchorMax(), (Vector2{0.75f, 1}));
}

TEST_F(WidgetsTest, RebuildsOnceAFrameAndOnlyWhenRGUIAllows) {
    const Handle<Image> image = AddImage(canvas, {0, 0, 16, 16});
    int rebuilds = 0;
    const Handle<CallbackEffect> effect = image->GetGameObject()->AddComponent<CallbackEffect>();
    effect->modify = [&](VertexHelper&) { ++rebuilds; };
    // Two changes before the first frame are gathered into one rebuild, and the second frame adds
    // none.
    image->SetColor(Color::kRed);
    image->SetFillAmount(0.5f);
    Step(2);
    EXPECT_EQ(rebuilds, 1);

    CanvasUpdateRegistry::SetIsUseRGUI(true);
    image->SetColor(Color::kGreen);
    Render();
    // The image keeps its old red because the rebuild is held back. The change is not lost: the
    // forced update below brings out the green without another call to SetColor.
    EXPECT_TRUE(PixelIs(8, 8, Color::kRed));
    CanvasUpdateRegistry::SetForceUpdateFlagInRGUI(true, ForceUpdateFlag::ShowFPS);
    Render();
    EXPECT_TRUE(PixelIs(8, 8, Color::kGreen));

    // The graphic marks itself dirty during its own rebuild. The frame must still come to an end,
    // and with rendering forced off nothing may be drawn.
    effect->modify = [&](VertexHelper&) { image->SetVerticesDirty(); };
    image->SetForceRenderingOff(true);
    image->SetVerticesDirty();
    Render();
    EXPECT_TRUE(PixelIs(8, 8, Color::kBlack));

    // Nothing marks the image dirty here. The rebuild that runs this lambda is the one still owed
    // from the step above, and it must survive the loss of the graphic it is working on.
    effect->modify = [&](VertexHelper&) { Object::DestroyImmediate(image->GetGameObject()); };
    Step();
    EXPECT_FALSE(image);
}

TEST_F(WidgetsTest, AGraphicOnAnOverrideCanvasFollowsItsObject) {
    const Handle<GameObject> root = GameObject::Create("GameRoot");
    canvas->SetName("UILayer");
    canvas->GetTransform()->SetParent(root->GetTransform());
    std::string created;
    OverrideCanvases::createOverrideCanvasCallback = [&](const Handle<Canvas>& made) { created += made->GetName(); };
    const Handle<Image> image = AddImage(canvas, {0, 0, 16, 16}, Color::kRed);
    // Blue is added after red and covers it, so red can be seen only if its override canvas really
    // lifts it above.
    AddImage(canvas, {0, 0, 64, 64}, Color::kBlue);
    image->SetUseOverrideCanvas(true, 7);
    Step();
    // The anchored position is that of the centre: 40 less half of 16 gives the lower left corner
    // at 32.
    image->GetRectTransform()->SetAnchoredPosition({40, 40});
    Render();
    // Names are appended as canvases are made, so an equal string also shows that just one was
    // made.
    EXPECT_EQ(created, "GraphicCanvas_7");
    EXPECT_TRUE(RegionIs({32, 32, 16, 16}, Color::kRed));

    image->SetEnabled(false);
    Render();
    EXPECT_EQ(CountPixels(Color::kRed), 0);
}

class LabelTest : public UITest {
protected:
    // The font is set before a label can be added, as the labels in these tests name no font of
    // their own.
    LabelTest() : UITest(320, 200) { Text::SetDefaultFont(CreateTestFont()); }

    Handle<Text> AddLabel(Rect area, const std::string& text) {
        const Handle<Text> label = Add<Text>(canvas, area);
        label->SetText(text);
        return label;
    }
};

TEST_F(LabelTest, MixedTextWrapsAlignsAndStaysSharpAtAnyScale) {
    const Handle<Text> label = AddLabel({0, 0, 150, 90}, "青锋三尺 <color=#00FF00>Green Edge</color> 行走<b>江湖</b>");
    label->SetFontSize(20);
    label->SetAlignment(TextAnchor::LowerLeft);
    Render();
    const int solidAtScaleOne = CountPixels(Color::kWhite);
    EXPECT_EQ(label->GetCachedTextGenerator().GetLineCount(), 2);
    EXPECT_GT(CountPixels(Color::kGreen), 20);
    // Both lines must lie below y = 55. The label is 90 high, so text aligned to its top would
    // reach into this region.
    EXPECT_TRUE(RegionIs({0, 55, 320, 145}, Color::kBlack));

    const Handle<CanvasScaler> scaler = canvas->GetGameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // The screen of 320 by 200 is twice the reference on both axes. The scale is 2 whichever axis
    // counts, and a size of 20 is generated at 40.
    scaler->referenceResolution = {160, 100};
    Render();
    EXPECT_EQ(label->GetCachedTextGenerator().GetFontSizeUsed(), 40);
    // Doubling the scale makes four times the area. Solid white must grow by more than that, since
    // blended edges take up a smaller share of a glyph drawn at its real size than of a stretched
    // one.
    EXPECT_GT(CountPixels(Color::kWhite), 4 * solidAtScaleOne);
}

TEST_F(LabelTest, OverflowingTheFontTextureLeavesEveryLabelRightInThatFrame) {
    const Handle<Font> font = Text::GetDefaultFont();
    AddLabel({0, 0, 300, 40}, "刀光剑影 Lightfoot");
    const PixelImage before = Render();
    // Makes sure the label drew something, as two black frames would also be equal at the end.
    ASSERT_LT(CountPixels(Color::kBlack), 320 * 200);
    const uint32_t version = font->GetTextureVersion();

    std::u16string many;
    for (char16_t character = u'一'; many.size() < 400; ++character) {
        many += character;
    }
    // The label begins at x = 1000, off the screen of 320, so its 400 different characters load
    // the font texture without changing the picture.
    AddLabel({1000, 0, 2000, 2000}, ToUtf8(many))->SetFontSize(60);
    Render();
    // Shows that the texture was in fact rebuilt. Without that, the equal pixels below would say
    // nothing about the first label's glyphs having moved.
    EXPECT_NE(font->GetTextureVersion(), version);
    EXPECT_TRUE(frame.pixels == before.pixels);
}

}  // namespace
}  // namespace Vellum
