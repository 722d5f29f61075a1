// Pictures as large as a texture can be, and as many as published scenes carry, cooked by the program itself. A
// developer's machine has 8 GB.

#include <gmock/gmock.h>

#include <chrono>

#include "base/format.h"
#include "tests/support/cook_runs.h"
#include "tests/support/model_files.h"

namespace Lightfoot {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// Decimal, as the limits on held memory below are; the limit of a bundle is 2^31 - 1 bytes
// instead.
constexpr size_t kGigabyte = 1'000'000'000;
constexpr Vellum::Color32 kOrange{255, 128, 0, 255};

/// Names the first picture of "models/scene.glb".
constexpr const char* kMaterialOfTheFirstPicture = R"({"shader": {"$asset": "resources/shaders/unlit.shader"},
    "textures": {"_MainTex": {"$asset": "models/scene.glb#image0"}}})";

// Each case asks for more than one bundle may hold and expects a single complaint, about the first
// picture that passes the limit. At four bytes a pixel, 4096 x 4096 pixels take 67,108,864 bytes,
// so the thirty-second picture brings the sum to 2,147,483,648, one byte too many. At 16384 x
// 16384 the second picture does.
TEST(PictureLimitsTest, PicturesThatNoBundleCanHoldAreRefusedByFileBundleAndLimitWithoutHoldingThemAll) {
    struct Case {
        const char* what;
        int pictureCount;
        int size;
        // For forty pictures this lies below their 2.68 GB of pixels, so a cook that gathered them
        // all before it refused would fail here.
        size_t mostHeld;
        std::string refused;
    };
    const std::string limit = "it would pass 2147483647 bytes, the most that one bundle holds";
    // In the model the thirty-second picture is image31. In the folder it is p37.png, because the
    // names are taken in the order of text: p0, p1, p10 to p19, p2, p20 to p29, p3, p30 to p37.
    const Case cases[] = {
        {"forty in a model", 40, 4096, 2 * kGigabyte, "models/scene.glb: image31: the bundle models cannot hold"},
        {"forty files in a folder", 40, 4096, 2 * kGigabyte, "pictures/p37.png: the bundle pictures cannot hold"},
        {"three of the largest size", 3, 16384, 4 * kGigabyte, "models/scene.glb: image1: the bundle models cannot"},
    };
    for (const Case& test : cases) {
        const CookRun run = CookGame([&](const TempFolder& source) {
            const std::string picture = MakePlainPng(test.size, test.size, kOrange);
            // The path that the expected complaint starts with also picks the layout: one model
            // with the pictures inside, or loose files.
            if (test.refused.starts_with("models/")) {
                source.Write("models/scene.glb", MakeModelOfPictures(test.pictureCount, picture));
                source.Write("mats/scene.material", kMaterialOfTheFirstPicture);
                return;
            }
            for (int index = 0; index < test.pictureCount; ++index) {
                source.Write(Format("pictures/p{0}.png", index), picture);
            }
        });
        EXPECT_EQ(run.exitCode, 1) << test.what;
        // Once, and alone: that the material lacks the model's picture follows from the refusal of the model.
        EXPECT_THAT(ListComplaints(run.said), ElementsAre(AllOf(StartsWith(test.refused), HasSubstr(limit))))
            << test.what;
        EXPECT_LT(run.peakBytes, test.mostHeld) << test.what;
    }
}

TEST(PictureLimitsTest, ABundleThatFitsIsHeldOnceForTheCacheTheServedFileEveryLanguageAndTheNextCook) {
    // Twenty pictures of 4096 x 4096 with their mip levels make a bundle of 1.34 GB; one picture is 90 MB of that. The
    // second cook finds the bundle in the cache and its files written already.
    constexpr int kCookCount = 2;
    constexpr int kPictureCount = 20;
    constexpr int kSize = 4096;
    // Twenty times 67,108,864, so it has to change along with kPictureCount or kSize.
    constexpr size_t kBundleBytes = 1'342'177'280;
    // Leaves 250 MB beside the bundle; a second copy of it, held at any moment, would go far past
    // that.
    constexpr size_t kMostHeld = kBundleBytes + kGigabyte / 4;
    const CookRun run = CookGame(
        [](const TempFolder& source) {
            source.Write("cook.json", R"({"languages": ["cn", "en"]})");
            source.Write("models/scene.glb", MakeModelOfPictures(kPictureCount, MakePlainPng(kSize, kSize, kOrange)));
        },
        kCookCount);
    EXPECT_EQ(run.exitCode, 0) << run.said;
    EXPECT_LT(run.peakBytes, kMostHeld);
}

TEST(PictureLimitsTest, APictureWhoseDataInflatesAThousandfoldIsRefusedForTheCostOfItsSize) {
    constexpr int kSize = 1024;
    constexpr uint64_t kInflation = 1000;
    const CookRun run = CookGame([](const TempFolder& source) {
        // The product is 4,194,304,000, more than an int holds. It begins with kInflation so that
        // all of it is worked out in 64 bits.
        const std::string picture = MakePlainPng(kSize, kSize, kOrange, kInflation * 4 * kSize * kSize);
        source.Write("art/flood.png", picture);
        source.Write("models/flood.glb", MakeModelOfPictures(1, picture));
    });
    EXPECT_EQ(run.exitCode, 1);
    const std::string fault = ": is not a PNG or JPEG picture that fits a texture: its rows inflate to more than twice";
    EXPECT_THAT(run.said, HasSubstr("art/flood.png" + fault));
    // The same picture comes as a file and inside a model. Both ways must refuse it, each naming
    // the place where it was found.
    EXPECT_THAT(run.said, HasSubstr("models/flood.glb: images[0]" + fault));
    // Less than a tenth of the inflated rows, so they cannot have been held whole.
    EXPECT_LT(run.peakBytes, 400'000'000U);
}

TEST(PictureLimitsTest,
     FortyThousandPicturesOfOneBufferViewBehindAHundredThousandTexturesCookInSecondsAsTheyAreOrInAstc) {
    constexpr int kPictureCount = 40'000;
    // A search through all textures for each picture would take 40,000 x 100,000, or four billion,
    // steps and miss the time limit.
    constexpr int kUnshownTextureCount = 100'000;
    constexpr auto kMostTime = std::chrono::seconds(10);
    // The time limit holds for each of the two cooks. In the second a 4 x 4 picture is smaller
    // than one 6 x 6 block.
    for (const char* import : {"{}", R"({"pictures": {"format": "ASTC_RGBA_6x6"}})"}) {
        const CookRun run = CookGame([&](const TempFolder& source) {
            source.Write("models/crowd.glb",
                         MakeModelOfPictures(kPictureCount, MakePlainPng(4, 4, kOrange), kUnshownTextureCount));
            source.Write("models/crowd.glb.import", import);
        });
        EXPECT_EQ(run.exitCode, 0) << import << run.said;
        EXPECT_LT(run.seconds, kMostTime) << import;
    }
}

}  // namespace
}  // namespace Lightfoot
