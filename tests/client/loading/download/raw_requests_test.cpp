/*
 * Tests the requests that work below the bundle queue, for text, whole packs and native data,
 * along with the tables and version checks they rely on. The fixture turns callbacks into plain
 * results by running frames until an answer is there. A test then compares that result with three
 * witnesses: the requests the server counted, the files on the device and the lines in the log.
 * Restart divides many tests in two, because a load after it that makes no request must have come
 * from the device.
 */
#include "base/byte_writer.h"
#include "base/digest.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/loading/cache/webgl_load_cache.h"
#include "client/loading/download/webgl_cdn_br.h"
#include "client/loading/download/webgl_native_data_load.h"
#include "client/loading/download/webgl_update_url.h"
#include "client/loading/tables/string_pool.h"
#include "client/loading/tables/webgl_asset_bundle_manifest.h"
#include "client/shell/io/memory_stream_utility.h"
#include "client/shell/system_infos.h"
#include "tests/client/loading/download/download_test.h"
#include "tests/support/allocation_counter.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class RawRequestTest : public DownloadTest {
protected:
    std::string GetUrl(std::string_view path) const { return Format("{0}/{1}", server.GetUrl(kPrimary), path); }

    /// Nothing after a failure.
    std::optional<std::string> LoadNativeData(std::string_view path, int size, int retries = 0) {
        // Empty means no answer yet, while false means a failed one. The callback writes to locals
        // by reference, so this method must not return before it has run.
        std::optional<bool> outcome;
        std::string text;
        WebGLNativeDataLoad::RequestGetNativeData({GetUrl(path), "", size, allocatorType, retries},
                                                  [&](bool isSuccess, const NativeDataPtr& data) {
                                                      outcome = isSuccess;
                                                      // Read before the outcome is looked at, so a failure
                                                      // too must come with a data object and not with a
                                                      // null pointer.
                                                      text = AsText(data->GetNativeArray());
                                                  });
        RunUntil([&] { return outcome.has_value(); });
        return *outcome ? std::optional(text) : std::nullopt;
    }

    bool LoadPack(std::string_view path, int tryCount) {
        std::optional<bool> outcome;
        const auto complete = [&](bool isSuccess, SharedBufferLoan buffer) {
            outcome = isSuccess;
            // The buffer is on loan and goes back on failure as well as on success. LoadPack never
            // looks into it, so a pack with a meaningless body will do for these tests.
            buffer.GiveBack(WebGLSharedBuffers::DestroyType::Immediate);
        };
        WebGLLoadUtility::RequestGetLzma(GetUrl(path), complete, tryCount, 5, true, LoadPriority::Normal);
        RunUntil([&] { return outcome.has_value(); });
        return *outcome;
    }

    /// A pack whose body is stored as it is.
    static Bytes MakePack(const std::vector<std::string>& bundleNames) {
        ByteWriter index;
        ByteWriter bundles;
        for (const std::string& name : bundleNames) {
            const Bytes bundle = CookBundle(name);
            index.WriteString<int16_t>(name);
            // The offset counts from the start of the bundles, not of the pack, and is the length
            // written so far. It must be taken before the bundle is appended: 0 for the first, the
            // size of the first for the second.
            index.Write<int32_t>(CountOf(bundles.GetBytes()));
            index.Write<int32_t>(CountOf(bundle));
            bundles.WriteBytes(bundle);
        }
        const int bodySize = sizeof(int32_t) + CountOf(index.GetBytes()) + CountOf(bundles.GetBytes());
        ByteWriter pack;
        // The first field is the size of the whole pack with its header, the last that of the body
        // alone.
        WriteRecord(pack, PackHeader{MemoryStreamUtility::LzmaHeadByteSize + bodySize, PackHeader::kStored, bodySize});
        pack.Write<int32_t>(CountOf(index.GetBytes()));
        pack.WriteBytes(index.GetBytes());
        pack.WriteBytes(bundles.GetBytes());
        return pack.GetBytes();
    }

    WebGLNativeDataLoad::AllocatorType allocatorType = WebGLNativeDataLoad::AllocatorType::Persistent;
};

TEST_F(RawRequestTest, TextAlwaysComesFromTheServerWithinItsTries) {
    std::vector<std::string> answers;
    const auto get = [&](int tryCount) {
        const size_t before = answers.size();
        WebGLLoadUtility::RequestGet(
            GetUrl("version.txt"),
            [&](bool isSuccess, const auto& text) { answers.push_back(isSuccess ? text : "failed"); }, tryCount, 5);
        // Waits for one more answer than before, since answers keeps those of the earlier calls.
        RunUntil([&] { return answers.size() > before; });
    };
    Publish("version.txt", AsBytes("old"));
    get(1);
    Publish("version.txt", AsBytes("new"));
    // Spoils the next three requests. The first get(2) uses up two of them and fails; the second
    // meets the third and succeeds on its last try. With the one for "old" that makes 1 + 2 + 2 =
    // 5 requests, none saved by a cache.
    server.AddFault({.nth = 1, .count = 3});
    get(2);
    get(2);
    EXPECT_THAT(answers, ElementsAre("old", "failed", "new"));
    EXPECT_EQ(server.CountRequests(), 5);
}

TEST_F(RawRequestTest, APackIsCachedAndATruncatedCopyHeals) {
    const Bytes pack = MakePack({"hero"});
    Publish("lzmas/pack_m", pack);
    EXPECT_TRUE(LoadPack("lzmas/pack_m", 0));
    Restart();
    EXPECT_TRUE(LoadPack("lzmas/pack_m", 0));
    // The restart also began a new count, so 0 means that the pack was read from the device.
    EXPECT_EQ(server.CountRequests(), 0);

    // Half a pack stands in for a write that was cut short. One request must be enough to replace
    // it, and the file on the device must then equal the served pack byte for byte.
    std::filesystem::resize_file(device / "data/lzmas/pack_m", pack.size() / 2);
    EXPECT_TRUE(LoadPack("lzmas/pack_m", 2));
    EXPECT_EQ(server.CountRequests(), 1);
    EXPECT_EQ(ReadFile(device / "data/lzmas/pack_m"), pack);
}

TEST_F(RawRequestTest, TheBundlesOfAPackShareOneRequestAtEachRoot) {
    const Bytes pack = MakePack({"hero", "horse"});
    Publish("lzmas/pack_m", pack);
    // Fails the first root, so the pack has to come from the second. Three waiting bundles still
    // cause one request at each root, not three.
    server.AddFault({.path = "/one/"});
    for (const char* name : {"hero", "horse", "absent"}) {
        Request({name, "m", CountOf(pack), "lzmas/pack"}, LoadPriority::Normal);
    }
    RunUntil([&] { return deliveries.size() == 3; });

    EXPECT_TRUE(deliveries["hero"].front().bundle);
    EXPECT_TRUE(deliveries["horse"].front().bundle);
    // The pack itself arrived. "absent" fails because the index has no entry of that name, which
    // must not disturb the two bundles that are there.
    EXPECT_EQ(deliveries["absent"].front().result, LoadResult::ExceptionFile);
    EXPECT_THAT(server.GetPaths("pack"), ElementsAre("/one/game/assets/lzmas/pack_m", "/two/game/assets/lzmas/pack_m"));
    EXPECT_EQ(WebGLLoadUtility::downloadingCount, 0);
}

TEST_F(RawRequestTest, APackIsReadNoFurtherThanItsSizeAtEitherRoot) {
    const Bytes pack = MakePack({"hero"});
    Publish("lzmas/pack_m", pack);
    // The path fits both roots, so neither can deliver, and the load ends after one request to
    // each.
    server.AddFault({.kind = FaultKind::Endless, .path = "pack"});
    Request({"hero", "m", CountOf(pack), "lzmas/pack"}, LoadPriority::Normal);
    RunUntil([&] { return deliveries.size() == 1; });

    EXPECT_EQ(deliveries["hero"].front().result, LoadResult::BadError);
    EXPECT_EQ(server.CountRequests("pack"), 2);
    // What the buffers of two loopback connections hold, at most.
    EXPECT_LT(server.GetEndlessBytesSent(), 2 * (64 << 20));
}

TEST_F(RawRequestTest, NativeDataIsSharedWhilePendingAndCachedAfterwards) {
    Publish("scene_m.txt", AsBytes("hills"));
    NativeDataPtr first;
    WebGLNativeDataLoad::RequestGetNativeData({GetUrl("scene_m.txt"), "", 5},
                                              [&](bool, const NativeDataPtr& data) { first = data; });
    // Asked for while the first request is pending, so it joins that one. By the time this call
    // returns, both callbacks have been served by a single request.
    EXPECT_EQ(LoadNativeData("scene_m.txt", 5), "hills");
    EXPECT_EQ(first->GetBytes(), ToBytes("hills"));
    EXPECT_EQ(server.CountRequests(), 1);

    Restart();
    EXPECT_EQ(LoadNativeData("scene_m.txt", 5), "hills");
    EXPECT_EQ(server.CountRequests(), 0);

    // The file has 5 bytes and 4 are expected, so it is refused each time: one try and three
    // retries make four log lines.
    EXPECT_EQ(LoadNativeData("scene_m.txt", 4, 3), std::nullopt);
    EXPECT_EQ(log.Count("大小不一致"), 4);
}

TEST_F(RawRequestTest, NativeDataIsReadNoFurtherThanItsSize) {
    Publish("atlas_m.txt", AsBytes("atlas"));
    // The first answer alone is endless. The retry gets the real five bytes, so one size mismatch
    // is logged.
    server.AddFault({.kind = FaultKind::Endless, .path = "atlas", .nth = 1});
    EXPECT_EQ(LoadNativeData("atlas_m.txt", 5, 1), "atlas");
    EXPECT_EQ(log.Count("大小不一致"), 1);
    // What the buffers of a loopback connection hold, at most.
    EXPECT_LT(server.GetEndlessBytesSent(), 64 << 20);
}

TEST_F(RawRequestTest, APackAndAFileAreHeldOnceOnTheirWay) {
    constexpr int kSize = 16 << 20;
    // The file, and what the loading passes hold meanwhile.
    constexpr double kMostHeld = kSize * 1.1;
    // The header counts towards kSize, so the pack is as large as the plain file below and one
    // limit serves both. That limit is about 17.6 MiB, while a second copy would bring the total
    // to 32 MiB.
    ByteWriter pack;
    const int bodySize = kSize - MemoryStreamUtility::LzmaHeadByteSize;
    WriteRecord(pack, PackHeader{kSize, PackHeader::kStored, bodySize});
    pack.WriteBytes(Bytes(bodySize, 1));
    Publish("lzmas/large_m", pack.GetBytes());
    Publish("large_m.txt", Bytes(kSize, 2));

    // Reset after the test data is built, so that the allocations made on the way there do not set
    // the peak.
    Base::ResetPeakHeldBytes();
    EXPECT_TRUE(LoadPack("lzmas/large_m", 1));
    EXPECT_LT(Base::GetPeakHeldBytes(), kMostHeld);

    Base::ResetPeakHeldBytes();
    NativeDataPtr file;
    WebGLNativeDataLoad::RequestGetNativeData({GetUrl("large_m.txt"), "", kSize},
                                              [&](bool, const NativeDataPtr& data) { file = data; });
    RunUntil([&] { return file != nullptr; });
    EXPECT_EQ(file->GetByteSize(), kSize);
    EXPECT_LT(Base::GetPeakHeldBytes(), kMostHeld);
}

/// The table of compressed copies, holding that of "data/scene".
Bytes MakeCopyTable(const std::string& text, const Bytes& compressed) {
    // Fills the pool so that the path has id 1 and the digest id 2, the numbers the table refers
    // to. A caller loses whatever the pool held before.
    StringPool::ReadDataInSo({"", "data/scene", Md5Hex(compressed)});
    ByteWriter table;
    for (const int32_t value : {1, 1, 2, CountOf(compressed), CountOf(text)}) {
        table.Write<int32_t>(value);
    }
    return table.GetBytes();
}

TEST_F(RawRequestTest, ACompressedCopyIsUnpackedAndADamagedOneIsNotKept) {
    const std::string text(1000, 'x');
    const Bytes compressed = BrotliCompress(AsBytes(text));
    const std::string copyPath = Format("data/scene_{0}.br", Md5Hex(compressed));
    const Bytes table = MakeCopyTable(text, compressed);
    // The table is five int32 values, 20 bytes, so 19 cut into the last one and must be refused.
    EXPECT_FALSE(WebGLCdnBr::ReadDataInBuffer(ByteSpan(table).first(19)));
    ASSERT_TRUE(WebGLCdnBr::ReadDataInBuffer(table));

    // As long as the real copy, so the damage can't be told from the number of bytes received.
    const Bytes damaged(compressed.size(), 0xFF);
    Publish(copyPath, damaged);
    EXPECT_EQ(LoadNativeData("data/scene_m.txt", 1000), std::nullopt);
    EXPECT_THAT(device.ListFiles(), IsEmpty());

    // A stream can be damaged and still unpack to the promised size.
    const Bytes otherText = BrotliCompress(AsBytes(std::string(text.size(), 'y')));
    // Both the compressed and the unpacked size now agree with the table. What still differs is
    // the digest of the compressed bytes, so nothing else can give this copy away.
    ASSERT_EQ(otherText.size(), compressed.size());
    Publish(copyPath, otherText);
    EXPECT_EQ(LoadNativeData("data/scene_m.txt", 1000), std::nullopt);
    EXPECT_THAT(device.ListFiles(), IsEmpty());

    Publish(copyPath, compressed);
    // A damaged copy lies on the device while the server has a good one. The single retry has to
    // get past the first and fetch the second.
    device.Write("data/" + copyPath, damaged);
    EXPECT_EQ(LoadNativeData("data/scene_m.txt", 1000, 1), text);
    // The cache is asked by the plain name, although the download went by the name of the
    // compressed copy. Deleting by the plain name must remove everything stored for it.
    EXPECT_TRUE(WebGLLoadCache::IsExistFileInCache("data/scene_m.txt"));

    WebGLLoadCache::DeleteCacheFile(GetUrl("data/scene_m.txt"));
    EXPECT_THAT(device.ListFiles(), IsEmpty());
}

TEST_F(RawRequestTest, ACompressedCopyNamedBelowNoContentRootIsUnpackedByItsName) {
    const std::string text(1000, 'x');
    const Bytes compressed = BrotliCompress(AsBytes(text));
    ASSERT_TRUE(WebGLCdnBr::ReadDataInBuffer(MakeCopyTable(text, compressed)));
    const std::optional<WebGLCdnBr::Copy> copy = WebGLCdnBr::TryGetCdnBrUrl("data/scene_m.txt");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->url, Format("data/scene_{0}.br", Md5Hex(compressed)));

    // Holds the compressed bytes at first; DecompressNativeData puts the unpacked ones in their
    // place.
    WebGLNativeData received{NativeArray<uint8_t>(Bytes(compressed))};
    EXPECT_TRUE(WebGLCdnBr::DecompressNativeData("data/scene_m.txt", received));
    EXPECT_EQ(AsText(received.GetNativeArray()), text);
    EXPECT_THAT(log.GetErrors(), IsEmpty());
}

TEST_F(RawRequestTest, PooledArraysAreReusedAgeAndNeverOverflow) {
    SystemInfos::SetIsInsideNetWork(true);
    Restart();
    allocatorType = WebGLNativeDataLoad::AllocatorType::Temp;
    // The baseline for the end of the test, as arrays may already be in use before the first load.
    const int arraysBefore = NativeMems::totalCount;
    Publish("long_m.txt", AsBytes("a longer file"));
    Publish("short_m.txt", AsBytes("short"));
    // The download stops a byte past the size, so only a file as large as its array can reach the array's end.
    Publish("flood_m.txt", Bytes(300000));

    EXPECT_EQ(LoadNativeData("long_m.txt", 13), "a longer file");
    EXPECT_EQ(LoadNativeData("short_m.txt", 5), "short");
    // 256 << 10 is 262,144 and the file has 300,000 bytes, so it would run past the array. It must
    // be stopped and logged, not written.
    EXPECT_EQ(LoadNativeData("flood_m.txt", 256 << 10), std::nullopt);
    EXPECT_EQ(log.Count("ReceiveData BigBug"), 1);
    // The second and third loads took over the array of the first, so one array served all three.
    EXPECT_EQ(WebGLDownloadHandlers::GetStatistics().reusePoolBufferCount, 2);

    // The idle array is still there after 119 seconds and gone after 121.
    RunFrame(119s);
    EXPECT_EQ(NativeMems::totalCount, arraysBefore + 1);
    RunFrame(2s);
    EXPECT_EQ(NativeMems::totalCount, arraysBefore);
}

TEST_F(RawRequestTest, ABackgroundDownloadHoldsItsBundleForAWhileAndIsNotRepeated) {
    StringPool::ReadDataInSo({"", "m"});
    // The 1 is the id of "m" in the pool filled above, which gives the file name mesh_m.txt, and 5
    // is its size in bytes.
    WebGLAssetBundleManifest::AddNativeData("mesh", 1, 5, 2);
    Publish("mesh_m.txt", AsBytes("bytes"));
    std::vector<bool> outcomes;
    const auto record = [&](const std::string&, bool isAllSuccess) { outcomes.push_back(isAllSuccess); };

    EXPECT_TRUE(WebGLLoadUtility::StealDownload("mesh", true, record, 10));
    RunUntil([&] { return !outcomes.empty(); });
    RunFor(9s);
    EXPECT_TRUE(WebGLBundleCache::IsExistsBundle("mesh"));
    RunFor(2s);
    EXPECT_FALSE(WebGLBundleCache::IsExistsBundle("mesh"));

    // The return value tells whether a download was begun, not whether the bundle is there. For
    // "mesh" it is false while the callback reports true; for an unknown name both are false. No
    // frame runs before the check, so these two callbacks come during the call.
    EXPECT_FALSE(WebGLLoadUtility::StealDownload("mesh", true, record, 10));
    EXPECT_FALSE(WebGLLoadUtility::StealDownload("unknown", true, record, 10));
    EXPECT_THAT(outcomes, ElementsAre(true, true, false));
}

TEST_F(RawRequestTest, AVersionIsNewUntilItsConfigurationHasBeenRead) {
    WebGLUpdateUrl::SetAssetVersion("seen twice");
    // Setting the same version again does not make it old; OnInitConfigRead does. A start that
    // ended before its configuration was read therefore still counts as new.
    WebGLUpdateUrl::SetAssetVersion("seen twice");
    EXPECT_TRUE(WebGLUpdateUrl::IsAssetVersionChange());

    WebGLUpdateUrl::OnInitConfigRead();
    WebGLUpdateUrl::SetAssetVersion("seen twice");
    EXPECT_FALSE(WebGLUpdateUrl::IsAssetVersionChange());
    WebGLUpdateUrl::SetAssetVersion("next");
    EXPECT_TRUE(WebGLUpdateUrl::IsAssetVersionChange());
}

}  // namespace
}  // namespace Lightfoot
