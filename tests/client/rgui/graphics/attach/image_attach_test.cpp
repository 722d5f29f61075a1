/*
 * Checks how images, raw images and sprites by guid borrow pictures from the atlas and texture
 * pools, show them and give them back. The tests boot on pictures made in memory and step until a
 * pixel, a sprite or a callback tells that a load has arrived. They then deactivate, destroy,
 * reload or stop, and read the loan and reference counts. The pictures have plain colours, so a
 * single pixel tells which asset is on screen.
 */
#include <gmock/gmock.h>

#include "base/service_states.h"
#include "client/assets/typed/texture_pools.h"
#include "client/rgui/graphics/attach/rgui_image_attach.h"
#include "client/rgui/graphics/attach/rgui_sprite_pools.h"
#include "client/rgui/graphics/images/rgui_raw_image.h"
#include "client/shell/webgl_game_engine_event.h"
#include "tests/client/rgui/graphics/images/drawing_test.h"

namespace Lightfoot {
namespace {

using namespace std::chrono_literals;

// The width also identifies the full-resolution sprite, since the low-resolution version is
// narrower.
constexpr int kStripesSide = 64;

std::string MakePicture(const Color& color, int side = 16) {
    return std::string(AsText(PixelImage(side, side, ToColor32(color)).EncodePng()));
}

/// Red and green columns, one pixel wide. A smaller version blends them.
std::string MakeStripes() {
    PixelImage picture(kStripesSide, kStripesSide);
    for (int y = 0; y < kStripesSide; ++y) {
        for (int x = 0; x < kStripesSide; ++x) {
            picture.At(x, y) = ToColor32(x % 2 == 0 ? Color::kRed : Color::kGreen);
        }
    }
    return std::string(AsText(picture.EncodePng()));
}

// uis/bag and uis/shop hold an atlas file beside their pictures and are asked for sprites by bare
// name, while uis/banners is a native bundle whose pictures are asked for by file name with
// extension. Jade is 8 pixels wide where the others in these bundles are 16 or 64, which the
// native size check relies on.
SourceFiles MakePictures() {
    return {
        {"cook.json", R"({"nativeBundles": ["uis/banners"],
            "uiLodPacks": [{"name": "lzmas/bag_lod_brotli", "bundles": ["uis/lods/*"]}]})"},
        {"uis/bag/images_atlas.rguiatlas", "{}"},
        {"uis/bag/ruby.png", MakePicture(Color::kRed)},
        {"uis/bag/stripes.png", MakeStripes()},
        {"uis/shop/images_atlas.rguiatlas", "{}"},
        {"uis/shop/jade.png", MakePicture(Color::kGreen, 8)},
        {"uis/banners/sky.png", MakePicture(Color::kBlue)},
        {"uis/banners/grass.png", MakePicture(Color::kGreen)},
    };
}

class RGUIImageAttachTest : public DrawingTest {
protected:
    static std::string Icon(std::string_view sprite) {
        // Format turns doubled braces into single ones and puts the sprite name at {0}, so
        // Icon("ruby") gives a full-screen image that loads ruby from uis/bag.
        return Node("Icon", kScreen,
                    Format(R"({{"class": "Image"}}, {{"class": "ImageAttach", "bundleName": "uis/bag",
                        "assetName": "{0}"}})",
                           sprite));
    }

    void StepUntilCentreIs(const Color& color) {
        // The predicate renders on each pass because a sprite that has just arrived shows only in
        // a newly drawn frame.
        StepUntil([&] {
            Render();
            return static_cast<bool>(PixelIs(32, 32, color));
        });
    }

    // Find's result is dereferenced unchecked, so pass only a bundle that already has a loan
    // record, as one has after a sprite was requested from it.
    static int CountLent(std::string_view bundleName) { return RGUISpriteAtlasPools::loans.Find(bundleName)->refCount; }
};

TEST_F(RGUIImageAttachTest, AnImageShowsItsLowResolutionSpriteAndThenTheRealOne) {
    SourceFiles files = MakePictures();
    files["ui/bag.rgui"] = Node("View", kScreen, {}, Icon("stripes"));
    // Links bag.prefab in the ui bundle to the pack that cook.json fills from uis/lods, so that
    // this view has a low-resolution sprite to show first.
    files["misc/bundle/uilodssetting.asset"] = R"({"class": "UILodsSetting", "isUse": true, "prefabs": [
        {"abNameStrId": {"$string": "ui"}, "assetNameStrId": {"$string": "bag.prefab"},
         "packageStrIdList": [{"$string": "lzmas/bag_lod_brotli"}]}]})";
    Start(files);
    // Holding the real atlas back leaves the low-resolution sprite as the only one that can appear
    // in the next frames.
    server.AddFault({.kind = Serve::FaultKind::Hold, .path = "uis/bag"});
    Open("ui/bag.rgui");
    Step(2);
    Render();
    // Shrinking one-pixel red and green columns blends them, so both channels come out nearly
    // equal and well above black. The full picture would give 255 in one channel and 0 in the
    // other.
    EXPECT_NEAR(frame.At(32, 32).r, frame.At(32, 32).g, 8);
    EXPECT_GT(frame.At(32, 32).r, 100);

    StepUntil([&] {
        // Released on each pass, so that a request held after the first release gets through as
        // well.
        server.ReleaseHeld();
        return ImageAt("Icon").GetSprite()->width == kStripesSide;
    });
    Render();
    // At full size the columns are sharp again: 32 is even and therefore red, 33 is odd and
    // therefore green.
    EXPECT_TRUE(PixelIs(32, 32, Color::kRed));
    EXPECT_TRUE(PixelIs(33, 32, Color::kGreen));
}

TEST_F(RGUIImageAttachTest, AnImageGetsTheRightSpriteAfterItsAtlasWasUnloadedAndItsSpriteReused) {
    ShowNodes(Icon("ruby") + "," + Node("Other", {0, 0, 4, 4}, R"({"class": "Image"}, {"class": "ImageAttach"})"),
              MakePictures());
    StepUntilCentreIs(Color::kRed);
    EXPECT_TRUE(PixelIs(1, 1, Color::kRed)) << "a white image waits unseen for its names";
    EXPECT_GT(RGUISpriteAtlasPools::GetSpriteAtlasMemSize(), 0);

    Find("Icon").SetGoActive(false);
    // A hidden image returns its loan at once, but the atlas and the image's sprite may stay until
    // the pool unloads them, which the loop below waits for.
    EXPECT_EQ(CountLent("uis/bag"), 0);
    // Zero thresholds leave no room for an atlas that nobody borrows. The loop stops once the
    // image has lost its sprite, and gives up after 200 steps of 10 seconds, in which case the
    // expectation after it fails.
    WebGLMemory::SetMemoryThreshold(0, 0, 0, 0);
    for (int step = 0; step < 200 && ImageAt("Icon").GetSprite(); ++step) {
        Step(1, 10s);
    }
    EXPECT_FALSE(ImageAt("Icon").GetSprite());
    EXPECT_EQ(RGUISpriteAtlasPools::GetSpriteAtlasCount(), 0);
    EXPECT_EQ(RGUISpriteAtlasPools::GetSpriteAtlasMemSize(), 0);

    Run(R"(local attach = view.transform:Find("Other"):GetComponent(ImageAttach)
        attach:SetIsUseNativeSize(true)
        attach:LoadSprite("uis/shop", "jade", function() arrived = true end))");
    StepUntilLua("arrived");
    // The node was 4 by 4; native size makes it take the 8 by 8 of jade.
    EXPECT_TRUE(Find("Other").rectTransform->GetSizeDelta() == Vector2(8, 8));
    Find("Icon").SetGoActive(true);
    Render();
    // Jade was loaded after the ruby atlas went, so it may occupy the sprite object that Icon used
    // before. A green centre would mean that Icon still showed that object instead of asking for
    // ruby again.
    EXPECT_FALSE(PixelIs(32, 32, Color::kGreen));
    StepUntilCentreIs(Color::kRed);
    EXPECT_TRUE(PixelIs(2, 2, Color::kGreen));
    logs.Clear();
}

TEST_F(RGUIImageAttachTest, AStopForgetsTheAtlasesThatTheImagesBorrowed) {
    ShowNodes(Icon("ruby"), MakePictures());
    StepUntilCentreIs(Color::kRed);
    StopClient();
    EXPECT_THAT(Base::ServiceStates::NotInitial(), testing::IsEmpty());
    ASSERT_TRUE(Boot());
}

TEST_F(RGUIImageAttachTest, ANewbieSeesTheAliasCopyUntilTheRoleHasOutgrownIt) {
    SourceFiles files = MakePictures();
    files["ui/bag.rgui"] = Node("View", kScreen, {}, Icon("ruby"));
    files["uis/icons/aliasatlas/xinshou0_atlas/images_atlas.rguiatlas"] = "{}";
    files["uis/icons/aliasatlas/xinshou0_atlas/copy.png"] = MakePicture(Color::kBlue);
    files["cook.json"] = R"({"aliasAtlases": [{"name": "Xinshou0", "bundle": "uis/icons/aliasatlas/xinshou0_atlas",
        "sprites": [{"source": "uis/bag/ruby", "name": "copy"}]}]})";
    Start(files);
    WebGLGameEngineEvent::loginStepAction = WebGLGameEngineEvent::LoginStepAction::LoginStep_CloseLoginView;
    // Level 10 still gets the blue copy and level 11 the red original, so the colour of the centre
    // tells which atlas was used.
    WebGLGameEngineEvent::roleLevel = 10;
    Open("ui/bag.rgui");
    StepUntilCentreIs(Color::kBlue);

    WebGLGameEngineEvent::roleLevel = 11;
    // The view stays open while an unrelated atlas loads. The image must then change from the copy
    // to the real sprite by itself and return its loan of the alias atlas.
    StepUntil(
        [] { return RGUISpriteAtlasPools::TryLoadSprite("uis/shop", "jade", {}, LoadPriority::UISprite, false); });
    StepUntilCentreIs(Color::kRed);
    EXPECT_EQ(CountLent(WebGLAliasAtlas::aliasAtlasAbName_Xinshou0), 0);
}

TEST_F(RGUIImageAttachTest, ANewbieOnTheMainViewTakesItsCopyFromTheMainViewAtlasOnceThatIsOpen) {
    SourceFiles files = MakePictures();
    for (const std::string_view phase : {"xinshou0", "mainui"}) {
        files[Format("uis/icons/aliasatlas/{0}_atlas/images_atlas.rguiatlas", phase)] = "{}";
        // Both copies are blue, so pixels could not tell them apart; the test compares bundle
        // names instead.
        files[Format("uis/icons/aliasatlas/{0}_atlas/copy.png", phase)] = MakePicture(Color::kBlue);
    }
    files["cook.json"] = R"({"aliasAtlases": [
        {"name": "Xinshou0", "bundle": "uis/icons/aliasatlas/xinshou0_atlas",
         "sprites": [{"source": "uis/bag/ruby", "name": "copy"}]},
        {"name": "MainUI", "bundle": "uis/icons/aliasatlas/mainui_atlas",
         "sprites": [{"source": "uis/bag/ruby", "name": "copy"}]}]})";
    Start(files);
    WebGLGameEngineEvent::loginStepAction = WebGLGameEngineEvent::LoginStepAction::LoginStep_CloseLoginView;
    WebGLGameEngineEvent::roleLevel = 10;
    const auto aliasBundle = [] {
        return WebGLAliasAtlas::TryGetAliasName("uis/bag", "ruby", WebGLAliasAtlas::AliasAtlasType::MainUI)->abName;
    };
    // The main view alias is asked for, but its atlas is not loaded yet, so the answer falls back
    // to the newbie atlas. After the wait below the same question gives the main view atlas.
    EXPECT_EQ(aliasBundle(), WebGLAliasAtlas::aliasAtlasAbName_Xinshou0);

    StepUntil([] {
        return RGUISpriteAtlasPools::TryLoadSprite(WebGLAliasAtlas::aliasAtlasAbName_MainUI, "copy", {},
                                                   LoadPriority::UISprite, false);
    });
    EXPECT_EQ(aliasBundle(), WebGLAliasAtlas::aliasAtlasAbName_MainUI);
}

TEST_F(RGUIImageAttachTest, ALoadOnANodeThatNeverAwokeIsGivenBackWithTheNode) {
    // The node starts inactive, so its components receive a load before they have ever awoken.
    ShowNodes(R"({"name": "Icon", "active": false, "components": [{"class": "Image"}, {"class": "ImageAttach"}]})",
              MakePictures());
    bool isComplete = false;
    Find<RGUIImageAttach>("Icon", ComType::ImageAttach).LoadSprite("uis/bag", "ruby", [&] { isComplete = true; });
    StepUntil([&] { return isComplete; });
    EXPECT_TRUE(ImageAt("Icon").GetSprite());

    // When the view is destroyed, ruby is on loan and jade is still loading. The loan must return
    // to zero and the late callback must not run, or ADD_FAILURE reports it.
    Find<RGUIImageAttach>("Icon", ComType::ImageAttach).LoadSprite("uis/shop", "jade", [] { ADD_FAILURE(); });
    RGUIGameObjects::Destroy(view->GetGameObject());
    Step(20);
    EXPECT_EQ(CountLent("uis/bag"), 0);
}

TEST_F(RGUIImageAttachTest, AScriptChangesTheTextureOfARawImageAndHearsWhenItShows) {
    ShowNodes(Node("Banner", kScreen, R"({"class": "RawImage"},
        {"class": "RawImageAttach", "bundleName": "uis/banners", "assetName": "sky.png"})"),
              MakePictures());
    StepUntilCentreIs(Color::kBlue);

    Run(R"(local attach = view.transform:Find("Banner"):GetComponent(RawImageAttach)
        attach:SetRenderingCallback(function(key) shown = key end, "banner")
        attach:LoadTexture("uis/banners", "grass.png"))");
    // The callback receives the key given at registration, so the value of shown proves both that
    // it ran and that it got "banner".
    StepUntilLua("shown == 'banner'");
    Render();
    EXPECT_TRUE(PixelIs(32, 32, Color::kGreen));
    // Replacing the texture must also drop the reference to the former one.
    EXPECT_EQ(TexturePools::pools.GetRefCount("uis/banners", "sky.png"), 0);
}

TEST_F(RGUIImageAttachTest, SpritesByGuidComeFromAnAtlasOrShareOneWholeTexture) {
    const std::string sky = R"({"class": "Image"}, {"class": "SpriteAttach", "sprite": "uis/banners/sky.png"})";
    ShowNodes(Node("Left", {0, 0, 20, 64}, sky) + "," + Node("Right", {44, 0, 20, 64}, sky) + "," +
                  Node("Gem", {20, 0, 24, 64}, R"({"class": "Image"},
                      {"class": "SpriteAttach", "sprite": "uis/bag/ruby.png", "useAtlas": true})"),
              MakePictures());
    StepUntil([&] { return ImageAt("Left").GetSprite() && ImageAt("Right").GetSprite(); });
    // Gem covers x from 20 to 44, so the centre pixel shows the atlas sprite, while pixel 10 lies
    // in Left and shows the sky.
    StepUntilCentreIs(Color::kRed);
    EXPECT_TRUE(PixelIs(10, 32, Color::kBlue));
    // Left and Right show the same file, yet the pool counts one reference, because both images
    // use one sprite made from the whole texture.
    EXPECT_EQ(TexturePools::pools.GetRefCount("uis/banners", "sky.png"), 1);

    view->SetGoActive(false);
    EXPECT_EQ(TexturePools::pools.GetRefCount("uis/banners", "sky.png"), 0);
    EXPECT_EQ(CountLent("uis/bag"), 0);
}

}  // namespace
}  // namespace Lightfoot
