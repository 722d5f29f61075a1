/*
 * Checks how grey and blur components become materials that equal images share. A component's
 * setting goes into a key, the key picks an entry in `UIEffectMaterials`, and the image draws with
 * that entry's material. The tests therefore look at both ends: the reference counts in the table
 * and the colours of regions after `Render`. The table is static, so the expected counts hold only
 * while nothing else keeps an effect material.
 */
#include "client/korbelt/ui/ui_material_effect.h"
#include "engine/ui/canvas/canvas_materials.h"
#include "engine/ui/masks/masks.h"
#include "tests/client/korbelt/ui_effect_test.h"

namespace Lightfoot {
namespace {

using Korbelt::UIBlur;
using Korbelt::UIEffectMaterialKey;
using Korbelt::UIEffectMaterials;
using Korbelt::UIGrayscale;
using Korbelt::UIMaterialEffect;

/// Grey of pure red by the shader's weights.
constexpr Color kGreyRed{0.299f, 0.299f, 0.299f};

// No test adds a `UIMaterialEffect` itself; it is expected to be there as soon as a grey component
// is.
class UIMaterialTest : public UIEffectTest {
protected:
    // The level is an int, wider than the key's byte, so that tests can pass values out of range
    // such as 307 or -1.
    static Handle<UIGrayscale> MakeGrey(const Handle<Image>& image, int level) {
        const Handle<UIGrayscale> grey = image->GetGameObject()->AddComponent<UIGrayscale>();
        grey->SetGrayScale(level);
        return grey;
    }

    // Null means that no effect is in force, so callers must check the result before they use it.
    // The effect has to exist on the image already.
    static Handle<Material> GetEffectMaterial(const Handle<Image>& image) {
        return image->GetGameObject()->GetComponent<UIMaterialEffect>()->GetModifiedMaterial(nullptr);
    }

    // A key without an entry counts as 0, so a released material and one that was never made look
    // the same.
    static int CountOf(const UIEffectMaterialKey& key) {
        const UIEffectMaterials::MaterialRef* entry = UIEffectMaterials::Find(key);
        return entry ? entry->GetRefCount() : 0;
    }

    // All other fields keep their defaults, so this matches only an image whose sole effect is
    // grey.
    static UIEffectMaterialKey GreyKey(uint8_t level) {
        UIEffectMaterialKey key;
        key.GrayScale = level;
        return key;
    }
};

TEST_F(UIMaterialTest, EquallyGreyImagesShareOneMaterialUntilTheLastChanges) {
    // Half of them lie inside a stencil mask, which must test the stencil with the shared material too.
    const Handle<Mask> mask = AddImage(canvas, {32, 0, 32, 32})->GetGameObject()->AddComponent<Mask>();
    // With the mask's own picture hidden, colour in its square can come only from the images
    // inside it.
    mask->SetShowMaskGraphic(false);
    std::vector<Handle<UIGrayscale>> greys;
    for (int index = 0; index < 100; ++index) {
        const bool isMasked = index % 2 == 1;
        // A child's place counts from its mask: -32 cancels the mask's 32, so a masked image would
        // fill the whole 64 by 64 screen if the stencil did not cut it to the upper right quarter.
        const Handle<Image> image =
            isMasked ? AddImage(mask, {-32, 0, 64, 64}, Color::kRed) : AddImage(canvas, {0, 0, 32, 64}, Color::kRed);
        greys.push_back(MakeGrey(image, 255));
    }
    Render();
    // The 50 masked and 50 plain images all count on one key, so masking must not lead to an entry
    // of its own.
    EXPECT_EQ(CountOf(GreyKey(255)), 100);
    EXPECT_EQ(UIEffectMaterials::GetMaterialCount(), 1);
    EXPECT_TRUE(RegionIs({0, 0, 64, 32}, kGreyRed));
    EXPECT_TRUE(RegionIs({0, 32, 32, 32}, kGreyRed));
    // Masked images reach into this quarter, but the mask does not. Red or grey here would mean
    // that the shared material ignores the stencil.
    EXPECT_TRUE(RegionIs({32, 32, 32, 32}, Color::kBlack));

    // This handle does not keep the material alive, so it can show later that the object itself is
    // gone.
    const Handle<Material> shared = UIEffectMaterials::Find(GreyKey(255))->GetMaterial();
    for (const Handle<UIGrayscale>& grey : greys) {
        grey->SetGrayScale(0);
    }
    // The entry goes with the hundredth change, before any frame is drawn. The material's handle
    // is looked at only after the next `Render`.
    EXPECT_EQ(UIEffectMaterials::GetMaterialCount(), 0);
    Render();
    EXPECT_FALSE(shared);
    EXPECT_TRUE(RegionIs({0, 0, 64, 32}, Color::kRed));
    EXPECT_TRUE(RegionIs({32, 32, 32, 32}, Color::kBlack));
}

TEST_F(UIMaterialTest, EachLevelOfGreyChoosesItsKeywords) {
    const Handle<Image> image = AddImage(canvas, {0, 0, 64, 64}, Color::kRed);
    const Handle<UIGrayscale> grey = MakeGrey(image, 0);
    struct Case {
        int level;
        const char* keyword;
        float lerp;
    };
    // Only the low byte of a level counts: 307 - 256 = 51, and 1 - 51 / 255 = 0.8 is the lerp. -1
    // wraps to 255, which is full grey and needs no lerp.
    for (const Case& level : {Case{255, "UIEFFECT_GRAYSCALE", 0.0f}, Case{51, "UIEFFECT_GRAYSCALE_LERP", 0.8f},
                              Case{256 + 51, "UIEFFECT_GRAYSCALE_LERP", 0.8f}, Case{-1, "UIEFFECT_GRAYSCALE", 0.0f}}) {
        grey->SetGrayScale(level.level);
        Render();
        // The material is fetched again for each level, since another level means another key.
        const Handle<Material> material = GetEffectMaterial(image);
        // A null material must end the test here, because the next lines go through the handle.
        ASSERT_TRUE(material) << level.level;
        EXPECT_THAT(material->GetShaderKeywords(), testing::ElementsAre(level.keyword)) << level.level;
        EXPECT_FLOAT_EQ(material->GetFloat("_GrayLerp"), level.lerp) << level.level;
    }
    // 256 wraps to 0, which is no grey at all, so there must be no material rather than one with a
    // lerp of 1.
    grey->SetGrayScale(256);
    Render();
    EXPECT_FALSE(GetEffectMaterial(image));
    EXPECT_EQ(UIEffectMaterials::GetMaterialCount(), 0);
    EXPECT_TRUE(RegionIs({0, 0, 64, 64}, Color::kRed));
}

TEST_F(UIMaterialTest, BlurAndGreyMakeOneMaterial) {
    const Handle<Image> image = AddImage(canvas, {0, 0, 64, 64}, Color::kRed);
    MakeGrey(image, 255);
    const Handle<UIBlur> blur = image->GetGameObject()->AddComponent<UIBlur>();
    blur->SetBlur(300.7f);
    Render();
    const Handle<Material> material = GetEffectMaterial(image);
    EXPECT_THAT(material->GetShaderKeywords(), testing::UnorderedElementsAre("UIEFFECT_BLUR", "UIEFFECT_GRAYSCALE"));
    // The fraction is dropped and the low byte kept: 300.7 becomes 300, and 300 - 256 = 44.
    EXPECT_EQ(material->GetFloat("_BlurDistance"), 44.0f);
    EXPECT_EQ(UIEffectMaterials::GetMaterialCount(), 1);
    // Blurring a plain colour does not change it, so the picture proves only the grey; the blur
    // shows in the keyword and the distance.
    EXPECT_TRUE(RegionIs({0, 0, 64, 64}, kGreyRed));
}

TEST_F(UIMaterialTest, SwitchingAndDestroyingTakeTheLookAwayAndGiveTheMaterialBack) {
    const Handle<Image> image = AddImage(canvas, {0, 0, 64, 64}, Color::kRed);
    const Handle<UIGrayscale> grey = MakeGrey(image, 255);
    const Handle<UIMaterialEffect> effect = image->GetGameObject()->GetComponent<UIMaterialEffect>();
    Render();
    effect->SetEnabled(false);
    Render();
    EXPECT_TRUE(RegionIs({0, 0, 64, 64}, Color::kRed));
    effect->SetEnabled(true);
    Render();
    EXPECT_TRUE(RegionIs({0, 0, 64, 64}, kGreyRed));
    // Switching off and on again must leave one reference, not add a second.
    EXPECT_EQ(CountOf(GreyKey(255)), 1);

    // A key within the tolerance of the present one keeps the material.
    UIEffectMaterialKey near = effect->GetMaterialKey();
    near.HighlightColor.r = 1e-6f;
    effect->SetMaterialKey(near);
    EXPECT_EQ(CountOf(GreyKey(255)), 1);

    // Only the grey component goes. The effect stays on the image without a look, and the next
    // grey uses it again.
    Object::DestroyImmediate(grey);
    Render();
    EXPECT_TRUE(RegionIs({0, 0, 64, 64}, Color::kRed));
    EXPECT_EQ(UIEffectMaterials::GetMaterialCount(), 0);

    MakeGrey(image, 128);
    Render();
    EXPECT_EQ(UIEffectMaterials::GetMaterialCount(), 1);
    // Now the effect goes while its grey component is still there; the reference must come back at
    // once, without a frame.
    Object::DestroyImmediate(effect);
    EXPECT_EQ(UIEffectMaterials::GetMaterialCount(), 0);
}

TEST_F(UIMaterialTest, WithoutItsShaderAGraphicKeepsItsOwnLook) {
    // The shader has to go before the image asks for an effect material.
    Object::DestroyImmediate(effectShader);
    const Handle<Image> image = AddImage(canvas, {0, 0, 64, 64}, Color::kRed);
    MakeGrey(image, 255);
    Render();
    EXPECT_TRUE(RegionIs({0, 0, 64, 64}, Color::kRed));
    EXPECT_THAT(logs.GetErrors(), testing::Contains("Can not found shader: 'UI/Effect'"));
    // Errors left in the log would fail the test in `TearDown`, and the exact match below needs an
    // empty log as well.
    logs.Clear();
    // The default canvas material has no entry in the table, so freeing it must only log an error.
    UIEffectMaterials::Free(CanvasMaterials::GetDefault());
    EXPECT_THAT(logs.GetErrors(), testing::ElementsAre("Can not find the material key."));
    logs.Clear();
}

}  // namespace
}  // namespace Lightfoot
