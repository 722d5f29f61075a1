/*
 * Drives Korbelt.LoadRawImageURL from Lua and checks what its RawImage then shows. SetUp opens a
 * prefab with the script on it and puts two PNGs on the test server; SetUrl assigns the address,
 * and GetShown reads the texture back from the image. Server addresses are answered over later
 * frames, so those tests wait with StepUntil, while a file path loads or raises a Lua error within
 * the assignment. The pictures differ in size, so the width tells which one is shown.
 */
#include "base/files.h"
#include "base/scope_exit.h"
#include "client/shell/io/util_vellum.h"
#include "engine/graphics/resources/pixel_image.h"
#include "engine/graphics/resources/texture.h"
#include "engine/ui/layout/aspect_ratio_fitter.h"
#include "engine/ui/widgets/image.h"
#include "tests/support/temp_folder.h"
#include "tests/support/widget_test.h"

namespace Lightfoot {
namespace {

class RawImageUrlTest : public WidgetTest {
protected:
    void SetUp() override {
        Start({{"ui/picture.prefab", R"({"components": [{"class": "RectTransform", "sizeDelta": [50, 50]},
                   {"class": "RawImage"}, {"class": "AspectRatioFitter"},
                   {"class": "LoadRawImageURL", "autoFitNativeSize": true, "autoUpdateAspectRatio": true}]})"}});
        server.SetFile("/pics/wide.png", PixelImage(40, 20, Color32{255, 0, 0, 255}).EncodePng());
        server.SetFile("/pics/tall.png", PixelImage(10, 30, Color32{0, 255, 0, 255}).EncodePng());
        Open("picture.prefab");
        Step();
        image = Find<RawImage>("");
    }

    // The address travels as a Lua global instead of being pasted into the script text, so quotes
    // or backslashes in a path need no escaping.
    void SetUrl(const std::string& url) {
        GetLua().SetGlobal("url", url);
        Run("view:GetComponent(Korbelt.LoadRawImageURL).URL = url");
    }

    Handle<Texture2D> GetShown() const { return image->GetTexture().As<Texture2D>(); }

    Handle<RawImage> image;
};

// The server holds the first download while the second address is set and its picture appears.
// Only then is the first let go, so its answer comes last and must be dropped.
TEST_F(RawImageUrlTest, ANewLocationDuringASlowDownloadShowsOnlyTheSecondPicture) {
    EXPECT_FALSE(image->IsEnabled());
    server.AddFault({.kind = Serve::FaultKind::Hold, .path = "wide"});
    SetUrl(server.GetUrl("/pics/wide.png"));
    StepUntil([&] { return server.GetHeldCount() > 0; });
    SetUrl(server.GetUrl("/pics/tall.png"));
    StepUntil([&] { return static_cast<bool>(GetShown()); });
    server.ReleaseHeld();
    StepUntil([&] { return server.CountRequests("wide") > 0 && server.GetHeldCount() == 0; });
    // A few more frames give the late answer time to reach the image, so a stale picture would
    // show in the checks below.
    Step(5);

    ASSERT_TRUE(GetShown());
    EXPECT_EQ(GetShown()->GetWidth(), 10);
    EXPECT_TRUE(image->IsEnabled());
    EXPECT_EQ(image->GetRectTransform()->GetSizeDelta(), Vector2(10, 30));
    EXPECT_FLOAT_EQ(Find<AspectRatioFitter>("")->GetAspectRatio(), 10.0f / 30.0f);
}

TEST_F(RawImageUrlTest, APictureLargerThanTheScriptsDownloadBoundIsNotShown) {
    // A PNG's signature and header chunk alone take 33 bytes, so the picture must pass this bound.
    // The setting outlives the fixture, hence the ScopeExit, which also runs when a check ends the
    // test early.
    UtilVellum::SetMaxAnswerBytes(16);
    const ScopeExit restore([] { UtilVellum::SetMaxAnswerBytes(UtilVellum::kDefaultMaxAnswerBytes); });
    SetUrl(server.GetUrl("/pics/wide.png"));
    StepUntil([&] { return logs.Count("Load image from url failed") > 0; });
    Step(5);
    EXPECT_FALSE(GetShown());
    EXPECT_THAT(logs.TakeErrors(), testing::ElementsAre(testing::HasSubstr("passed its bound of 16 bytes"),
                                                        "Load image from url failed: Too large: more than 16 bytes"));
}

TEST_F(RawImageUrlTest, AFileIsReadAtOnceAndAFileThatIsNoPictureClearsTheImage) {
    const Path picture = data / "wide.png";
    ASSERT_TRUE(WriteFile(picture, PixelImage(40, 20).EncodePng()));
    SetUrl(picture.string());
    ASSERT_TRUE(GetShown());
    EXPECT_EQ(GetShown()->GetFormat(), TextureFormat::RGBA32);
    EXPECT_EQ(GetShown()->GetWrapMode(), TextureWrapMode::Clamp);
    EXPECT_FLOAT_EQ(Find<AspectRatioFitter>("")->GetAspectRatio(), 2.0f);

    const Path notes = data / "notes.txt";
    ASSERT_TRUE(WriteFile(notes, AsBytes("no picture")));
    // Content that can be read but not decoded clears the earlier picture, unlike a refused path,
    // which leaves it standing.
    SetUrl(notes.string());
    EXPECT_FALSE(GetShown());
    EXPECT_FALSE(image->IsEnabled());

    // Without the native size the fitter gives the width of 50 the picture's ratio.
    Run("view:GetComponent(Korbelt.LoadRawImageURL).AutoFitNativeSize = false");
    image->GetRectTransform()->SetSizeDelta({50, 50});
    // The picture's ratio is 40 / 20 = 2, so a fixed width of 50 gives a height of 25.
    Find<AspectRatioFitter>("")->SetAspectMode(AspectRatioFitter::AspectMode::WidthControlsHeight);
    SetUrl(picture.string());
    Step();
    EXPECT_EQ(image->GetRectTransform()->GetSizeDelta(), Vector2(50, 25));

    EXPECT_THAT(ErrorOf("view:GetComponent(Korbelt.LoadRawImageURL).URL = 'missing/file.png'"),
                testing::HasSubstr("cannot read missing/file.png"));
}

TEST_F(RawImageUrlTest, AFileOutsideTheDataFolderIsNeverRead) {
    const Bytes png = PixelImage(40, 20).EncodePng();
    // A relative address is looked up in the data folder.
    ASSERT_TRUE(WriteFile(data / "pics/wide.png", png));
    SetUrl("pics/wide.png");
    EXPECT_TRUE(GetShown());

    const TempFolder outside;
    const Path picture = outside.Write("wide.png", PixelImage(10, 30).EncodePng());
    std::filesystem::create_directory_symlink(outside.GetPath(), data / "moved");
    // Three ways out: climbing with "..", an absolute path, and a link that lies inside the data
    // folder while its target does not. The last cannot be told from the path's text alone.
    const std::string escapes[] = {"../" + outside.GetPath().filename().string() + "/wide.png", picture.string(),
                                   "moved/wide.png"};
    for (const std::string& path : escapes) {
        GetLua().SetGlobal("url", path);
        EXPECT_THAT(ErrorOf("view:GetComponent(Korbelt.LoadRawImageURL).URL = url"),
                    testing::HasSubstr(Format("Korbelt.LoadRawImageURL refuses the path \"{0}\"", path)));
        ASSERT_TRUE(GetShown());
        EXPECT_EQ(GetShown()->GetWidth(), 40) << "the picture of the data folder stays";
    }
}

}  // namespace
}  // namespace Lightfoot
