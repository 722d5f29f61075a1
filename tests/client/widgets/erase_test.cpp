#include "client/widgets/effects/erase_handler.h"
#include "engine/graphics/resources/texture.h"
#include "engine/graphics/view/camera.h"
#include "engine/ui/widgets/image.h"
#include "tests/support/widget_test.h"

namespace Lightfoot {
namespace {

class EraseTest : public WidgetTest {
protected:
    /// A surface of that size in the middle of the screen, on a picture whose first `clear` texels are transparent,
    /// seen through a camera that shows the screen pixel for pixel.
    void ShowSurface(Vector2Int size, int clear = 0, std::string_view settings = {}) {
        Start({{"ui/surface.prefab", Format(R"({{"components": [{{"class": "RectTransform", "sizeDelta": [{0}, {1}]}},
                                              {{"class": "RawImage"}}, {{"class": "EraseHandler"{2}}}]}})",
                                            size.x, size.y, settings)}});
        Open("surface.prefab");
        PixelImage picture(size.x, size.y, Color32::kWhite);
        std::fill_n(picture.pixels.begin(), clear, Color32::kClear);
        Find<RawImage>("")->SetTexture(Texture2D::Create(picture));
        const Handle<Camera> eye = GameObject::Create("Eye")->AddComponent<Camera>();
        eye->orthographic = true;
        eye->orthographicSize = 120;
        eye->GetTransform()->SetPosition({160, 120, -10});
        surface = Find<EraseHandler>("");
        surface->mainCamera = eye;
        surface->eraseFinishEvent.Add([this] { ++finishes; });
        Step();
    }

    /// The surface's texel at a point of the screen.
    uint8_t AlphaAt(Vector2 point) const {
        const Handle<Texture2D> shown = Find<RawImage>("")->GetTexture().As<Texture2D>();
        const Vector2 corner =
            view->GetTransform()->GetPosition().XY() - Vector2(shown->GetWidth(), shown->GetHeight()) / 2.0f;
        return ToColor32(shown->GetPixel(static_cast<int>(point.x - corner.x), static_cast<int>(point.y - corner.y))).a;
    }

    void Press(Vector2 point) {
        PointerEventData pointer;
        pointer.position = point;
        surface->OnPointerDown(pointer);
    }

    void DragTo(Vector2 point) {
        PointerEventData pointer;
        pointer.position = point;
        surface->OnDrag(pointer);
    }

    Handle<EraseHandler> surface;
    int finishes = 0;
};

TEST_F(EraseTest, APressWipesTheDiscThatFitsOnTheSurface) {
    ShowSurface({100, 100});
    input.Tap({160, 120});
    Play();
    // Texel (50, 50): the disc of radius 50 without its column and row 100, which lie beyond the edge.
    EXPECT_EQ(surface->GetErasePercent(), 0.78f);
    EXPECT_FALSE(surface->IsFinish());
    EXPECT_EQ(AlphaAt({160, 120}), 0);
    EXPECT_EQ(AlphaAt({111, 71}), 255);
}

TEST_F(EraseTest, PaintingOverWithAColourCountsEachTexelOnce) {
    // A colour between two byte levels is stored rounded; the texels painted with it must still count as done.
    ShowSurface({100, 100}, 0, R"(, "onlyErase": false)");
    surface->eraseColor = {0.5f, 0.5f, 0.5f, 1.0f};
    Press({160, 120});
    Press({160, 120});
    const Handle<Texture2D> shown = Find<RawImage>("")->GetTexture().As<Texture2D>();
    EXPECT_EQ(ToColor32(shown->GetPixel(50, 50)), (Color32{128, 128, 128, 255}));
    EXPECT_EQ(surface->GetErasePercent(), 0.78f);
    EXPECT_FALSE(surface->IsFinish());
}

TEST_F(EraseTest, WipingFinishesOnceWhenTheRoundedShareReachesTheGoal) {
    struct Case {
        int clear;
        bool finishes;
        float share;
    };
    // Texels transparent from the start never count: 1040 leave at most 0.896, which rounds to 0.9.
    for (const Case test : {Case{1040, true, 0.9f}, Case{1060, false, 0.89f}}) {
        ShowSurface({100, 100}, test.clear);
        for (const Vector2 quarter : {Vector2{135, 95}, Vector2{185, 95}, Vector2{135, 145}, Vector2{185, 145}}) {
            Press(quarter);
        }
        EXPECT_EQ(surface->IsFinish(), test.finishes) << test.clear;
        EXPECT_EQ(finishes, test.finishes ? 1 : 0) << test.clear;
        EXPECT_EQ(Find<RawImage>("")->IsEnabled(), !test.finishes) << test.clear;
        EXPECT_EQ(surface->GetErasePercent(), test.share) << test.clear;
        StopClient();
        finishes = 0;
    }
}

TEST_F(EraseTest, AFastDragIsFilledInABrushApartAndSmallMovesAddUp) {
    // One row of texels, whose texel x lies at screen x - 140.
    ShowSurface({600, 1});
    const auto texel = [](float x) { return Vector2{x - 140.0f, 120.0f}; };
    const auto wiped = [&](int from, int to) {
        for (int x = from; x <= to; ++x) {
            if (AlphaAt(texel(static_cast<float>(x))) != 0) {
                return false;
            }
        }
        return true;
    };
    Press(texel(20));
    DragTo(texel(20));
    // 230 texels on: the end and four points a brush apart between, which leave no gap and reach no further.
    DragTo(texel(250));
    EXPECT_TRUE(wiped(0, 300));
    EXPECT_EQ(AlphaAt(texel(301)), 255);

    // Short of the draw offset nothing is wiped, until the moves together reach it.
    DragTo(texel(256));
    EXPECT_EQ(AlphaAt(texel(305)), 255);
    DragTo(texel(262));
    EXPECT_EQ(AlphaAt(texel(305)), 0);
}

TEST_F(EraseTest, ABrushWithoutARadiusWipesSingleTexelsAndFillsNoGaps) {
    ShowSurface({300, 40}, 0, R"(, "brushRadius": 0)");
    Press({20, 120});
    DragTo({20, 120});
    DragTo({250, 120});
    EXPECT_EQ(AlphaAt({250, 120}), 0);
    EXPECT_EQ(AlphaAt({251, 120}), 255);
    EXPECT_EQ(AlphaAt({120, 120}), 255);
}

TEST_F(EraseTest, AFadeFinishesInAboutTwoSecondsAndResetShowsThePictureWhole) {
    ShowSurface({100, 100});
    Press({160, 120});
    surface->FixErase(1.5f);
    // The fixture's frames are 20 ms; 3% a frame takes the alpha to 0.05 in 99 of them.
    Step(45);
    // Restoring the picture midway leaves the fade running.
    surface->ResetShow();
    EXPECT_EQ(AlphaAt({160, 120}), 255);
    Step(45);
    EXPECT_FALSE(surface->IsFinish());
    Step(15);
    EXPECT_TRUE(surface->IsFinish());
    EXPECT_EQ(surface->GetErasePercent(), 1.0f);
    EXPECT_EQ(finishes, 1);

    surface->ResetShow();
    Step();
    EXPECT_TRUE(Find<RawImage>("")->IsEnabled());
    EXPECT_EQ(Find<RawImage>("")->GetColor(), Color::kWhite);
    EXPECT_EQ(AlphaAt({160, 120}), 255);
    EXPECT_EQ(surface->GetErasePercent(), 0.0f);
}

TEST_F(EraseTest, ASurfaceWithoutAPictureSaysSoOnceAndIgnoresThePointer) {
    Start({{"ui/surface.prefab", R"({"components": [{"class": "RectTransform", "sizeDelta": [100, 100]},
                                      {"class": "RawImage"}, {"class": "EraseHandler"}]})"}});
    Open("surface.prefab");
    Step();
    EXPECT_THAT(logs.TakeErrors(), testing::ElementsAre(testing::HasSubstr("[EraseHandler]")));
    input.Drag({160, 120}, {200, 120}, 3);
    Play();
    Find<EraseHandler>("")->FixErase(1.0f);
    Find<EraseHandler>("")->ResetShow();
    Step(3);
    EXPECT_FALSE(Find<EraseHandler>("")->IsFinish());
}

}  // namespace
}  // namespace Lightfoot
