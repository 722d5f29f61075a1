/*
 * Tests how packs of bundles are fetched, opened and given up, and what the base resources keep
 * loaded. Some tests cook and start a whole client and watch its requests; others hand a pack
 * directly to WebGLLzmaBundles in a shared buffer, as a download would. Stepping the clock or
 * single frames shows when a bundle opens and when it is closed again. Stopping and booting the
 * client shows what is still there without the server.
 */
#include <gmock/gmock.h>

#include "client/loading/bundles/rgui_asset_bundle.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/loading/packs/webgl_base_res.h"
#include "client/loading/packs/webgl_lzma_bundles.h"
#include "client/shell/io/memory_stream_utility.h"
#include "cook/content/pack_writer.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr const char* kPackOfAll = R"({"packs": [{"name": "lzmas/ui", "bundles": ["ui/*"]}]})";

/// Lent as a download lends it.
SharedBufferLoan ToSharedBuffer(ByteSpan content) {
    // The loan is returned to the caller, so whoever takes the pack from it also takes over giving
    // the buffer back.
    SharedBufferLoan buffer(WebGLSharedBuffers::Allocate(static_cast<int>(content.size()), "test"),
                            WebGLSharedBuffers::DestroyType::Delay);
    std::ranges::copy(content, buffer->bytes.begin());
    // Set by hand, because copying into bytes does not tell a reader how much of the buffer is
    // content.
    buffer->length = static_cast<int>(content.size());
    return buffer;
}

SharedBufferLoan MakeStoredPack(ByteSpan body) {
    ByteWriter writer;
    // Only the total size, header included, is given; the other header fields keep their defaults.
    WriteRecord(writer, PackHeader{.bytesSize = MemoryStreamUtility::LzmaHeadByteSize + static_cast<int>(body.size())});
    writer.WriteBytes(body);
    return ToSharedBuffer(writer.GetBytes());
}

using BundlePacksTest = ClientTest;

TEST_F(BundlePacksTest, OneRequestBringsAllBundlesOfAPackAndLaterTheyComeSingly) {
    StartClient({{"ui/a/a.txt", "a"}, {"ui/b/b.txt", "b"}, {"ui/c/c.txt", "c"}, {"cook.json", kPackOfAll}});
    // Forgets the requests of the start itself, so the one path expected below is that of the
    // pack.
    server.ClearHistory();
    EXPECT_TRUE(LoadBundle("ui/a"));
    EXPECT_TRUE(LoadBundle("ui/b"));
    EXPECT_THAT(server.GetPaths(), ElementsAre(HasSubstr("lzmas/ui_")));
    // Once its bundles have been taken over, the pack no longer counts as a source. That is why
    // "ui/c" is fetched by itself at the end.
    EXPECT_FALSE(WebGLLzmaBundles::IsValid("lzmas/ui"));

    // Nobody has asked for "ui/c", so it is let go after about 300 seconds: still open at 299,
    // closed at 302. "ui/a" was loaded and not released, so it outlasts that time.
    Step(299, 1s);
    EXPECT_TRUE(WebGLBundleCache::IsExistsBundle("ui/c"));
    Step(3, 1s);
    EXPECT_FALSE(WebGLBundleCache::IsExistsBundle("ui/c"));
    EXPECT_TRUE(WebGLBundleCache::IsExistsBundle("ui/a"));
    EXPECT_TRUE(LoadBundle("ui/c"));
    EXPECT_EQ(server.CountRequests("ui/c_"), 1);
}

TEST_F(BundlePacksTest, APackSpreadOverFramesOpensThreeBundlesInEachAndEndsWithAStop) {
    SourceFiles files = {{"cook.json", kPackOfAll}};
    // Seven bundles at three a frame take three frames: 0 to 2, 3 to 5, then 6 alone. After two
    // frames "ui/5" is open and "ui/6" is not, and the completion comes with the third.
    for (int number = 0; number < 7; ++number) {
        files[Format("ui/{0}/a.txt", number)] = "a";
    }
    StartClient(files);
    const Bytes pack = ReadFile(cooked / "server" / FindServedFile("lzmas/ui_")).value();
    int completions = 0;
    const auto open = [&] {
        // Makes a new buffer for each run, since the loan is handed over with the call.
        WebGLLzmaBundles::AsyncReadLzmaAndLoadAB("lzmas/ui", "", ToSharedBuffer(pack), "", [&] { ++completions; });
    };

    open();
    Step(2);
    EXPECT_TRUE(WebGLBundleCache::IsExistsBundle("ui/5"));
    EXPECT_FALSE(WebGLBundleCache::IsExistsBundle("ui/6"));
    EXPECT_EQ(completions, 0);
    Step();
    EXPECT_EQ(completions, 1);

    open();
    // Stops with the pack handed over but no frame run. Its completion must not come now, nor
    // after the next boot.
    StopClient();
    ASSERT_TRUE(Boot());
    EXPECT_EQ(completions, 1);
}

TEST_F(BundlePacksTest, ABundleThatWillNotOpenIsSkippedAndADamagedIndexFailsThePack) {
    StartClient({{"good/a.txt", "a"}});
    const Bytes good = ReadFile(cooked / "server" / FindServedFile("good_")).value();
    const Bytes body = Cook::JoinWithIndex<BundlePackEntry>(
        std::array<Cook::PackedFile, 2>{{{"bad", AsBytes("junk")}, {"good", good}}});
    // Seventeen bytes cover the length of the index and the whole entry of "bad": 4 + 2 + 3 + 4 +
    // 4. The view needs its length spelled out, as it would otherwise end at the first zero byte.
    EXPECT_EQ(AsText(body).substr(0, 17), std::string_view("\33\0\0\0\3\0bad\0\0\0\0\4\0\0\0", 17));

    data.Write("lzmas/p", "a persistent copy");
    EXPECT_FALSE(
        WebGLLzmaBundles::ReadLzmaAndLoadAB("p", "", MakeStoredPack(ByteSpan(body).first(body.size() - 1)), "lzmas/p"));
    EXPECT_THAT(logs.TakeErrors(), ElementsAre(HasSubstr("damaged")));
    EXPECT_FALSE(FileExists(data / "lzmas/p"));

    // The index is sound here, so the pack succeeds although "bad" holds junk; the bundle behind
    // it must open all the same.
    EXPECT_TRUE(WebGLLzmaBundles::ReadLzmaAndLoadAB("p", "", MakeStoredPack(body), "lzmas/p"));
    EXPECT_FALSE(WebGLBundleCache::IsExistsBundle("bad"));
    EXPECT_TRUE(WebGLBundleCache::IsExistsBundle("good"));
}

TEST_F(BundlePacksTest, PackagedFilesAndASecondStartNeedNoServer) {
    StartClient({{"misc/bundle/a.txt", "a"}, {"cook.json", R"({"packaged": ["lzmas/"]})"}});
    // The login bundle does not lie below "lzmas/", so it is not packaged and is the one file the
    // first start has to fetch.
    EXPECT_THAT(server.GetPaths(server.kFirstRoot), ElementsAre(HasSubstr("lua/login_ab_")));
    EXPECT_TRUE(WebGLBundleCache::IsExistsBundle("misc/bundle"));

    StopClient();
    server.ClearHistory();
    ASSERT_TRUE(Boot());
    // By now that bundle is stored on the device as well, so the second start asks the first root
    // for nothing.
    EXPECT_THAT(server.GetPaths(server.kFirstRoot), IsEmpty());
}

TEST_F(BundlePacksTest, TheBaseResourcesSayWhatStays) {
    using Policy = WebGLMemory::AssetUnloadPolicy;
    StartClient({{"kept/a.txt", "a"}, {"misc/bundle/baseressetting.asset", R"({"class": "WebGLBaseResSetting",
        "cacheAbNames": ["kept"], "unloadInMemWarmNames": ["both"], "notUnloadNames": ["both", "never"],
        "enterBornScenePreloadAsset": ["b,all", "1_0,b,own", "1_1,b,other", "x,b,odd", "1_0,b,a,four"]})"}});
    WebGLBaseRes& baseRes = *WebGLBundleCache::GetBaseRes();
    // "both" stands in two lists, and unloading when memory is warm wins over never unloading. In
    // the next line "never" alone decides, so a match on either of the two names is enough.
    EXPECT_EQ(baseRes.GetAssetUnloadPolicy("both", "never"), Policy::UnloadInMemWarm);
    EXPECT_EQ(baseRes.GetAssetUnloadPolicy("plain", "never"), Policy::NotUnload);

    ASSERT_TRUE(LoadBundle("kept"));
    WebGLBundleCache::ReleaseAssetBundle("kept");
    // Named in cacheAbNames, so releasing its one load does not close it.
    EXPECT_TRUE(WebGLBundleCache::IsExistsBundle("kept"));

    // The first login takes the entry for all and the one for 1_0. The second, for 1_1, must not
    // add "other" to a list already chosen. "x,b,odd" has no valid role and the last entry has
    // four parts, so both are dropped.
    Run("WebGLGameEngineEvent.OnReqRoleLogin(1, 1, 0) WebGLGameEngineEvent.OnReqRoleLogin(1, 1, 1)");
    constexpr auto kName = &WebGLBaseRes::PreloadAssetItem::assetName;
    EXPECT_THAT(baseRes.enterScenePreloadAssets, ElementsAre(Field(kName, "all"), Field(kName, "own")));
}

}  // namespace
}  // namespace Lightfoot
