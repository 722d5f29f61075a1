/*
 * Checks stencil masks, rectangle masks and the shared materials behind the stencil ones. Masks
 * are nested under the fixture's canvas and judged by the pixels they leave, then changed and
 * rendered again to see that the change is taken up. The material tests call StencilMaterials
 * directly, where each Add must be matched by a Remove before a copy goes away. A listener stands
 * in for a masked graphic to count what a rectangle mask announces.
 */
#include "engine/ui/masks/masks.h"

#include "engine/graphics/shading/material.h"
#include "engine/ui/canvas/canvas_materials.h"
#include "engine/ui/canvas/canvas_renderer.h"
#include "engine/ui/masks/stencil_materials.h"
#include "tests/engine/ui/ui_test.h"

namespace Vellum {
namespace {

using MasksTest = UITest;

TEST_F(MasksTest, NestedStencilMasksLeaveWhatBothCoverUntilOneIsDisabled) {
    const Handle<Mask> outer = AddImage(canvas, {0, 0, 32, 64}, Color::kBlue)->GetGameObject()->AddComponent<Mask>();
    const Handle<Mask> inner = AddImage(outer, {0, 0, 64, 32})->GetGameObject()->AddComponent<Mask>();
    // The inner mask still shapes what is below it but no longer draws its white image, which
    // would otherwise mix with the expected colours.
    inner->SetShowMaskGraphic(false);
    const Handle<Image> masked = AddImage(inner, {0, 0, 64, 64}, Color::kRed);
    Render();
    EXPECT_TRUE(RegionIs({0, 0, 32, 32}, Color::kRed));
    EXPECT_TRUE(RegionIs({0, 32, 32, 32}, Color::kBlue));
    EXPECT_TRUE(RegionIs({32, 0, 32, 64}, Color::kBlack));
    EXPECT_TRUE(masked->AcceptsRaycast({10, 10}, camera));
    // The point lies in the inner mask but outside the outer one. Touches must obey both, as the
    // pixels do.
    EXPECT_FALSE(masked->AcceptsRaycast({40, 10}, camera));

    // Only the mask is turned off. Its image goes on drawing blue, while the red now fills the
    // inner mask's full width of 64.
    outer->SetEnabled(false);
    Render();
    EXPECT_TRUE(RegionIs({0, 0, 64, 32}, Color::kRed));
    EXPECT_TRUE(RegionIs({0, 32, 32, 32}, Color::kBlue));
}

TEST_F(MasksTest, RectMasksIntersectFollowTheirRectanglesAndLetGo) {
    const Handle<RectMask2D> outer = Add<RectMask2D>(canvas, {0, 0, 40, 40});
    outer->SetPadding({8, 8, 0, 0});
    const Handle<RectMask2D> inner = Add<RectMask2D>(outer, {0, 0, 64, 24});
    AddImage(inner, {0, 0, 64, 64}, Color::kRed);
    Render();
    // Padding moves the outer left and bottom edges in to 8. The outer mask then spans 8 to 40
    // across, and the inner one ends at 24, so 32 by 16 remain.
    EXPECT_TRUE(RegionIs({8, 8, 32, 16}, Color::kRed));
    EXPECT_EQ(CountPixels(Color::kRed), 32 * 16);

    // Padding of 30 on both sides exceeds the width of 40. The turned-over rectangle must count as
    // empty and hide the image, not let it through.
    outer->SetPadding({30, 0, 30, 0});
    Render();
    EXPECT_EQ(CountPixels(Color::kRed), 0);

    outer->SetEnabled(false);
    // This removes the mask component, not its object, so the image below survives and fills the
    // whole screen again.
    Object::DestroyImmediate(inner);
    Render();
    EXPECT_EQ(CountPixels(Color::kRed), 64 * 64);
}

TEST_F(MasksTest, AStencilCopyIsSharedAndGoesWithItsLastUser) {
    const Handle<Material> base = CanvasMaterials::GetDefault();
    const Handle<Material> copy = StencilMaterials::AddForMasked(base, 2);
    EXPECT_EQ(StencilMaterials::AddForMasked(base, 2), copy);
    // Depth 0 means that no mask lies above, so the base itself comes back. Removing it must not
    // touch the count of the copy.
    EXPECT_EQ(StencilMaterials::AddForMasked(base, 0), base);
    StencilMaterials::Remove(base);
    // The copy was asked for twice, so the first Remove leaves it alive and the second destroys
    // it.
    StencilMaterials::Remove(copy);
    EXPECT_TRUE(copy);
    StencilMaterials::Remove(copy);
    EXPECT_FALSE(copy);

    const Handle<Material> withoutStencil = MakeColorMaterial(Color::kRed);
    // A material without stencil support cannot be masked and is handed back unchanged.
    EXPECT_EQ(StencilMaterials::AddForMasked(withoutStencil, 1), withoutStencil);
}

// The stencil buffer has eight bits, so every mask deeper than eight hides what the eighth does, with the same copy.
TEST_F(MasksTest, MasksDeeperThanTheStencilBitsShareTheCopiesOfTheDeepestThatTheyHold) {
    constexpr int kStencilBits = 8;
    const Handle<Material> base = CanvasMaterials::GetDefault();
    const Handle<Material> masked = StencilMaterials::AddForMasked(base, kStencilBits);
    const StencilMaterials::MaskMaterials mask = StencilMaterials::AddForMask(base, kStencilBits, true);
    constexpr int kDeeper[] = {kStencilBits + 1, kStencilBits + 5};
    for (const int depth : kDeeper) {
        // Asking again also adds a use, even when the same copy is returned, and that use has to
        // be given back below.
        EXPECT_EQ(StencilMaterials::AddForMasked(base, depth), masked) << depth;
        const StencilMaterials::MaskMaterials deeper = StencilMaterials::AddForMask(base, depth, true);
        EXPECT_EQ(deeper.mask, mask.mask) << depth;
        EXPECT_EQ(deeper.unmask, mask.unmask) << depth;
    }
    // Depth eight holds one use of each copy and the two deeper masks one more each, so it takes
    // three rounds to free them. The check at the start of a round proves that no copy went too
    // early.
    for (size_t user = 0; user <= std::size(kDeeper); ++user) {
        EXPECT_TRUE(masked && mask.mask && mask.unmask) << user;
        for (const Handle<Material>& copy : {masked, mask.mask, mask.unmask}) {
            StencilMaterials::Remove(copy);
        }
    }
    EXPECT_FALSE(masked || mask.mask || mask.unmask);
}

}  // namespace
}  // namespace Vellum

namespace Vellum {
namespace {

/// Writes down what its mask tells it.
struct ClipListener final : IClippable {
    void SetClipRect(const Rect& rect, bool valid) override { told.emplace_back(rect, valid); }
    void RecalculateClipping() override {}
    Handle<RectTransform> GetClippableRect() const override { return {}; }

    std::vector<std::pair<Rect, bool>> told;
};

TEST_F(MasksTest, RectMasksCullWhatLiesOutsideAndTellTheirClippablesOfEachChange) {
    const Handle<RectMask2D> mask = Add<RectMask2D>(canvas, {0, 0, 32, 32});
    const Handle<Image> outside = AddImage(mask, {40, 40, 10, 10}, Color::kRed);
    // An image without area can have no overlap with the mask, so a plain overlap test would
    // wrongly cull it.
    const Handle<Image> inside = AddImage(mask, {10, 10, 0, 0});
    std::vector<bool> culls;
    outside->onCullStateChanged.Add([&](bool culled) { culls.push_back(culled); });
    ClipListener listener;
    mask->AddClippable(listener);
    Render();
    EXPECT_TRUE(outside->GetCanvasRenderer()->IsCulled());
    EXPECT_FALSE(inside->GetCanvasRenderer()->IsCulled()) << "a graphic without area is not outside";
    ASSERT_EQ(listener.told.size(), 1u);
    EXPECT_TRUE(listener.told[0].second);
    EXPECT_EQ(listener.told[0].first.width, 32);

    Render();
    // The mask announces its rectangle when it changes, not once per frame.
    EXPECT_EQ(listener.told.size(), 1u) << "nothing changed";
    // Two changes meet in one frame. The image leaves the mask and must be shown again, since no
    // mask is left to undo its culling, and the listener hears once of the narrower rectangle: 32
    // - 16 = 16.
    outside->GetRectTransform()->SetParent(canvas->GetTransform(), false);
    mask->SetPadding({0, 0, 16, 0});
    Render();
    EXPECT_FALSE(outside->GetCanvasRenderer()->IsCulled()) << "it has left the mask";
    EXPECT_THAT(culls, testing::ElementsAre(true, false));
    ASSERT_EQ(listener.told.size(), 2u);
    EXPECT_EQ(listener.told[1].first.width, 16);

    mask->SetEnabled(false);
    Render();
    ASSERT_EQ(listener.told.size(), 3u);
    // Turning the mask off is announced as well, with the flag false, so that a clippable stops
    // using the last rectangle.
    EXPECT_FALSE(listener.told[2].second);
    // Taken out before the mask is turned on again, the listener must hear nothing more, and the
    // count stays at three.
    mask->RemoveClippable(listener);
    mask->SetEnabled(true);
    Render();
    EXPECT_EQ(listener.told.size(), 3u);
}

}  // namespace
}  // namespace Vellum
