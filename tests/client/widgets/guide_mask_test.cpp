/*
 * Checks how GuideMask closes a dark shade around a target rectangle, by the shader values it sets
 * and the pixels that result. Most tests put the mask on an image over a red screen; others run it
 * as a camera's effect. DoChangeEffect starts the motion, and frames must then be stepped, since
 * the radius shrinks over time. The opening has two centres, and _Radius is the sum of the
 * distances from its edge to both, as in an ellipse.
 */
#include "client/widgets/effects/guide_mask.h"
#include "base/files.h"
#include "engine/graphics/shading/material.h"
#include "tests/engine/ui/ui_test.h"
#include "tests/support/log_capture.h"
#include "tests/support/pipeline_test.h"
#include "tests/support/project_paths.h"

namespace Lightfoot {
namespace {

constexpr Color kBackground{1.0f, 0.0f, 0.0f, 1.0f};

/// A red screen under a guide mask that darkens all but the opening around an element.
class GuideMaskTest : public Vellum::UITest {
protected:
    void TearDown() override {
        EXPECT_THAT(logs.GetErrors(), testing::IsEmpty());
        Vellum::UITest::TearDown();
    }

    Handle<GuideMask> ShowMask(Rect element) {
        // Images draw in the order they are added, so the shade, added last, covers the red one.
        // The mask's fields are filled before the Step, so its first frame finds them.
        AddImage(canvas, {0, 0, kScreenSide, kScreenSide}, kBackground);
        target = Add<RectTransform>(canvas, element);
        const Handle<Image> shade = AddImage(canvas, {0, 0, kScreenSide, kScreenSide});
        shade->SetMaterial(
            Material::Create(MakeShader(*ReadTextFile(GetProjectPath("content/shaders/guide_mask.shader")))));
        const Handle<GuideMask> mask = shade->GetGameObject()->AddComponent<GuideMask>();
        mask->uiRect = target;
        mask->cam = camera;
        mask->rootRect = canvas->GetGameObject()->GetRectTransform();
        mask->waitTime = 0.1f;
        Step();
        return mask;
    }

    static float Get(const Handle<GuideMask>& mask, std::string_view name) { return mask->ma->GetFloat(name); }

    Handle<RectTransform> target;
    LogCapture logs;
};

TEST_F(GuideMaskTest, TheOpeningWaitsThenShrinksOntoTheElementAndSlowsNearTheEnd) {
    const Handle<GuideMask> mask = ShowMask({8, 24, 32, 16});
    EXPECT_EQ(GuideMask::GetInstance(), mask);
    mask->DoChangeEffect();
    Step(5);
    // With both centres in the middle, even a screen corner has distances that sum to only about
    // 1.41, so a radius of 2 leaves everything open.
    EXPECT_EQ(Get(mask, "_Radius"), 2.0f);
    EXPECT_EQ(Get(mask, "_Center_X"), 0.5f);

    // Half as high as wide: the smallest radius holds the element, and the ends sit half a height in from its sides.
    const float smallest = std::sqrt(0.25f * 0.25f / 2) + std::sqrt(0.25f * 0.25f / 2 + 0.5f * 0.5f - 0.25f * 0.5f);
    while (Get(mask, "_Radius") == 2.0f) {
        Step();
    }
    EXPECT_NEAR(Get(mask, "_Radius"), 2.0f - 0.02f, 1e-5f);
    // The element spans 8 to 40 of 64 across, or 0.125 to 0.625. Half its height, 0.125, in from
    // each side gives 0.25 and 0.5.
    EXPECT_NEAR(Get(mask, "_Center_X"), 0.25f, 1e-5f);
    EXPECT_NEAR(Get(mask, "_Center_XR"), 0.5f, 1e-5f);
    EXPECT_NEAR(Get(mask, "_Center_Y"), 0.5f, 1e-5f);
    EXPECT_NEAR(Get(mask, "_Center_YR"), 0.5f, 1e-5f);
    Step(70);
    // Without acceleration the last quarter goes at the slowest speed, 0.05 a second of fixed steps.
    const float before = Get(mask, "_Radius");
    Step();
    EXPECT_NEAR(before - Get(mask, "_Radius"), 0.001f, 1e-5f);
    Step(300);
    // A corner of the element is sqrt(0.125 * 0.125 * 2) = 0.177 from the nearer centre and
    // sqrt(0.375 * 0.375 + 0.125 * 0.125) = 0.395 from the farther, so the radius ends at about
    // 0.572.
    EXPECT_EQ(Get(mask, "_Radius"), smallest);

    Render();
    EXPECT_TRUE(PixelIs(24, 32, kBackground));
    EXPECT_TRUE(PixelIs(10, 26, kBackground));
    EXPECT_TRUE(PixelIs(2, 2, kBackground * 0.25f));
    EXPECT_TRUE(PixelIs(60, 60, kBackground * 0.25f));
}

TEST_F(GuideMaskTest, ASquareElementHasOneCentre) {
    const Handle<GuideMask> mask = ShowMask({16, 16, 16, 16});
    mask->DoChangeEffect();
    Step(20);
    // Half the height in from either side meets in the middle: (16 + 8) / 64 = 0.375.
    EXPECT_NEAR(Get(mask, "_Center_X"), 0.375f, 1e-5f);
    EXPECT_EQ(Get(mask, "_Center_X"), Get(mask, "_Center_XR"));
    EXPECT_EQ(Get(mask, "_Center_Y"), Get(mask, "_Center_YR"));
}

TEST_F(GuideMaskTest, WithoutAMaterialItSaysSoAndWithoutItsRectanglesItOnlyResets) {
    const Handle<GuideMask> lost = GameObject::Create("Lost")->AddComponent<GuideMask>();
    lost->DoChangeEffect();
    Step(3);
    // Three steps yield a single error, and taking it empties the log for the check in TearDown.
    EXPECT_THAT(logs.TakeErrors(), testing::ElementsAre("Can not find GuideMaskShader!"));

    const Handle<GuideMask> mask = ShowMask({8, 24, 32, 16});
    mask->uiRect = nullptr;
    // A value other than the starting one makes the reset visible; still finding 2 after 30 steps
    // shows that no shrinking followed.
    mask->ma->SetFloat("_Radius", 0.5f);
    mask->DoChangeEffect();
    Step(30);
    EXPECT_EQ(Get(mask, "_Radius"), 2.0f);
}

TEST_F(GuideMaskTest, OnACameraItDarkensTheWholePictureButTheOpening) {
    const Handle<GuideMask> mask = ShowMask({8, 24, 32, 16});
    // With the image off, only the camera's effect can darken the picture, while the first mask
    // still drives the material both share.
    mask->GetGameObject()->GetComponent<Image>()->SetEnabled(false);
    const Handle<GuideMask> effect = camera->GetGameObject()->AddComponent<GuideMask>();
    effect->ma = mask->ma;
    Step();
    EXPECT_EQ(camera->imageEffect, mask->ma);
    mask->DoChangeEffect();
    Step(400);
    Render();
    EXPECT_TRUE(PixelIs(24, 32, kBackground));
    EXPECT_TRUE(PixelIs(2, 2, kBackground * 0.25f));

    effect->SetEnabled(false);
    EXPECT_FALSE(camera->imageEffect);
}

class GuideMaskPipelineTest : public PipelineTest {};

TEST_F(GuideMaskPipelineTest, TheGamesPipelineCopiesACamerasPictureThroughTheMask) {
    const Handle<Camera> eye = AddCamera();
    AddQuad({0, 0, kScreenSide, kScreenSide}, MakeContentMaterial("unlit", kBackground));
    const Handle<GuideMask> mask = eye->GetGameObject()->AddComponent<GuideMask>();
    mask->ma = Material::Create(MakeShader(*ReadTextFile(GetProjectPath("content/shaders/guide_mask.shader"))));
    // An opening of a quarter of the screen's height around its middle.
    mask->ma->SetFloat("_Radius", 0.5f);

    Render();
    EXPECT_TRUE(PixelIs(32, 32, kBackground));
    // Both centres coincide here, so a sum of 0.5 puts the edge 0.25 * 64 = 16 pixels from the
    // middle; this pixel is about 12 away.
    EXPECT_TRUE(PixelIs(32, 20, kBackground));
    EXPECT_LT(AverageOf({0, 0, 8, 8}).r, 0.5f);
    EXPECT_LT(AverageOf({56, 56, 8, 8}).r, 0.5f);
}

}  // namespace
}  // namespace Lightfoot
