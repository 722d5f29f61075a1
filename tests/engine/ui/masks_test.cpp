#include "engine/ui/masks/masks.h"

#include "engine/graphics/shading/material.h"
#include "engine/ui/canvas/canvas_materials.h"
#include "engine/ui/masks/stencil_materials.h"
#include "tests/engine/ui/ui_test.h"

namespace Vellum {
namespace {

using MasksTest = UITest;

TEST_F(MasksTest, NestedStencilMasksLeaveWhatBothCoverUntilOneIsDisabled) {
    const Handle<Mask> outer = AddImage(canvas, {0, 0, 32, 64}, Color::kBlue)->GetGameObject()->AddComponent<Mask>();
    const Handle<Mask> inner = AddImage(outer, {0, 0, 64, 32})->GetGameObject()->AddComponent<Mask>();
    inner->SetShowMaskGraphic(false);
    const Handle<Image> masked = AddImage(inner, {0, 0, 64, 64}, Color::kRed);
    Render();
    EXPECT_TRUE(RegionIs({0, 0, 32, 32}, Color::kRed));
    EXPECT_TRUE(RegionIs({0, 32, 32, 32}, Color::kBlue));
    EXPECT_TRUE(RegionIs({32, 0, 32, 64}, Color::kBlack));
    EXPECT_TRUE(masked->AcceptsRaycast({10, 10}, camera));
    EXPECT_FALSE(masked->AcceptsRaycast({40, 10}, camera));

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
    EXPECT_TRUE(RegionIs({8, 8, 32, 16}, Color::kRed));
    EXPECT_EQ(CountPixels(Color::kRed), 32 * 16);

    outer->SetPadding({30, 0, 30, 0});
    Render();
    EXPECT_EQ(CountPixels(Color::kRed), 0);

    outer->SetEnabled(false);
    Object::DestroyImmediate(inner);
    Render();
    EXPECT_EQ(CountPixels(Color::kRed), 64 * 64);
}

TEST_F(MasksTest, AStencilCopyIsSharedAndGoesWithItsLastUser) {
    const Handle<Material> base = CanvasMaterials::GetDefault();
    const Handle<Material> copy = StencilMaterials::AddForMasked(base, 2);
    EXPECT_EQ(StencilMaterials::AddForMasked(base, 2), copy);
    EXPECT_EQ(StencilMaterials::AddForMasked(base, 0), base);
    StencilMaterials::Remove(base);
    StencilMaterials::Remove(copy);
    EXPECT_TRUE(copy);
    StencilMaterials::Remove(copy);
    EXPECT_FALSE(copy);

    const Handle<Material> withoutStencil = MakeColorMaterial(Color::kRed);
    EXPECT_EQ(StencilMaterials::AddForMasked(withoutStencil, 1), withoutStencil);
}

}  // namespace
}  // namespace Vellum
