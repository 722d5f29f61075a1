/*
 * Checks what the client reads from its own disk or package instead of the server, and which paths
 * it refuses. Most tests load a bundle through the fixture, then compare the server's requests and
 * the files on the device with what should have happened. Encryption keys and host callbacks are
 * static, so a key must be set before the restart or read that depends on it.
 */
#include "client/loading/cache/encrypt_mgr.h"
#include "client/loading/cache/webgl_disk_cache.h"
#include "client/loading/cache/webgl_load_cache.h"
#include "client/loading/download/bindings.h"
#include "client/loading/memory/webgl_memory.h"
#include "client/shell/webgl_game_engine_event.h"
#include "tests/client/loading/download/download_test.h"
#include "tests/support/script_test.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using LocalCacheTest = DownloadTest;

TEST_F(LocalCacheTest, ASecondStartFetchesOnlyWhatWasDamaged) {
    const BundleSource whole = PublishBundle("whole");
    const BundleSource cut = PublishBundle("cut");
    EXPECT_TRUE(Load(whole, LoadPriority::StealLow).bundle);
    EXPECT_TRUE(Load(cut).bundle);
    EXPECT_EQ(server.CountRequests(), 2);

    // One missing byte leaves a file that exists under the right name but no longer has the size
    // asked for.
    std::filesystem::resize_file(device / "data/cut_m", cut.size - 1);
    Restart();
    EXPECT_TRUE(Load(whole).bundle);
    EXPECT_TRUE(Load(cut).bundle);
    // `Restart` cleared the history, so this lists only the second run: "whole" came from disk.
    EXPECT_THAT(server.GetPaths(), ElementsAre(testing::EndsWith("cut_m")));
}

TEST_F(LocalCacheTest, ABundleThatCannotBeCachedIsOpenedFromTheDownloadedBytes) {
    const BundleSource hero = PublishBundle("hero");
    const WriteFault fullDisk(1);
    EXPECT_TRUE(Load(hero).bundle);
    // One request shows that the bytes at hand were used and the download was not repeated.
    EXPECT_EQ(server.CountRequests(), 1);
}

TEST_F(LocalCacheTest, NoNameReachesOutsideTheCache) {
    const Bytes bundle = CookBundle("hero");
    // Every path gets a valid bundle, so an error cannot come from a file the server lacks.
    server.Route("/", [&](const auto&) { return Serve::Response{.body = std::string(AsText(bundle))}; });
    // A matching file also waits just outside the data folder, where both names below would lead.
    device.Write("secret_m", bundle);

    for (const std::string& name : {std::string("../secret"), (device / "secret").string()}) {
        EXPECT_EQ(Load({name, "m", CountOf(bundle)}).result, LoadResult::ErrorFile) << name;
        WebGLLoadCache::TryCacheTextToFile(name, "text");
        WebGLLoadCache::TryCacheBytesToFile(name, bundle);
        WebGLLoadCache::TryCacheNativeDataToFile(name, bundle);
        EXPECT_FALSE(WebGLLoadCache::IsExistFileInCache(name + "_m"));
    }
    WebGLLoadCache::DeleteCacheFile("../secret_m");
    // The list shows both that nothing was written outside and that the delete did not reach the
    // file.
    EXPECT_THAT(device.ListFiles(), ElementsAre("secret_m"));
    EXPECT_GT(log.Count("../secret_m is dropped, because it would lie outside the cache"), 0);
}

// The first pass stops at ten small files. The second writes the eleventh and two of 2 MiB, since
// 2 MiB is still under the limit and 4 MiB is over it, which makes 13. The third writes the last
// one.
TEST_F(LocalCacheTest, APassWritesTenFilesOrThreeMegabytes) {
    int written = 0;
    const auto queueWrites = [&](int count, int size) {
        for (int index = 0; index < count; ++index) {
            WebGLLoadCache::TryWriteCache({Format("file{0}", index), ToText(size), "", size, Bytes(size), false,
                                           [&](const BundlePtr&, LoadResult) { ++written; }},
                                          false);
        }
    };
    queueWrites(11, 100);
    queueWrites(3, 2 << 20);
    for (const int expected : {10, 13, 14}) {
        WebGLLoadCache::Update();
        EXPECT_EQ(written, expected);
    }
}

TEST_F(LocalCacheTest, PackagedCopiesNeedNoServerAlsoWhenEncrypted) {
    for (const std::string_view keyText : {"", "7,200,31"}) {
        const auto pack = [&](const Path& path, Bytes content) {
            // `ApplyKey` changes the bytes in place. `content` is a copy, so `bundle` stays plain
            // and its size can be used below.
            EncryptMgr::ApplyKey(content, EncryptMgr::CalcEncryptKey(keyText));
            package.Write(path, content);
        };
        const Bytes bundle = CookBundle("hero");
        pack("AssetBundle/hero_m", bundle);
        pack("file_list.txt", ToBytes("\nAssetBundle/hero_m\n"));
        // The key comes before the restart, so that the services start with it.
        EncryptMgr::InitEncryptKey(keyText);
        Restart();

        EXPECT_TRUE(Load({"hero", "m", CountOf(bundle)}).bundle);
        EXPECT_EQ(server.CountRequests(), 0);
    }
    // Ordinary cached bundles lie directly in "data", so this also shows that the packaged bundle
    // was not cached there a second time.
    EXPECT_THAT(device.ListFiles(), ElementsAre("data/AgentAssets/AssetBundle/hero_m"));
    // A file that lies in neither the package nor the data folder gives an empty path.
    EXPECT_EQ(EncryptMgr::DecryptAgentAssets(device.Write("outside", "text")), Path());
    // 256 does not fit into a byte, and one bad number makes the whole key empty.
    EXPECT_THAT(EncryptMgr::CalcEncryptKey("1,256"), IsEmpty());
}

TEST_F(LocalCacheTest, AScriptReadsAnEncryptedFileOnlyFromThePackageAndTheDataFolder) {
    const std::string_view keyText = "7,200,31";
    const auto encrypt = [&](std::string_view text) {
        Bytes content = ToBytes(text);
        EncryptMgr::ApplyKey(content, EncryptMgr::CalcEncryptKey(keyText));
        return content;
    };
    package.Write("notes.txt", encrypt("packaged"));
    // This file has the right key, so only the refusal of its path can keep its text from the
    // script.
    device.Write("secret.txt", encrypt("secret"));
    EncryptMgr::InitEncryptKey(keyText);
    ScriptState lua;
    lua.Bind(BindDownloads);

    EXPECT_EQ(Evaluate<std::string>(lua, "EncryptMgr.ReadEncryptFile('notes.txt')"), "packaged");
    for (const std::string& path : {std::string("../secret.txt"), (device / "secret.txt").string()}) {
        // Passing the path as a global avoids escaping it inside the script's text.
        lua.SetGlobal("path", path);
        EXPECT_EQ(Evaluate<std::string>(lua, "EncryptMgr.ReadEncryptFile(path)"), "") << path;
        EXPECT_EQ(log.Count(Format("EncryptMgr.ReadEncryptFile refuses the path \"{0}\"", path)), 1) << path;
    }
    EncryptMgr::InitEncryptKey("");
}

TEST_F(LocalCacheTest, TheHostLearnsWhatToSaveAsTheRoleGrows) {
    std::vector<int> modes;
    // The callback is static and holds a reference to the local `modes`, so it must be cleared
    // before the test ends.
    WebGLDiskCache::setDiskCacheMode = [&](int mode, float, int, int) { modes.push_back(mode); };
    WebGLMemory::SetMemoryCapacity(WebGLMemory::MemoryCapacity::Normal);
    WebGLDiskCache::Initialize(false);

    WebGLGameEngineEvent::OnRoleLevelUp(30);
    WebGLGameEngineEvent::OnExcute("LoginStep_EnterGameScene");
    for (const int level : {31, 50, 100, 101}) {
        WebGLGameEngineEvent::OnRoleLevelUp(level);
    }
    WebGLDiskCache::setDiskCacheMode = nullptr;
    // Seven steps precede this, from `Initialize` to level 101, but only five modes arrive: not
    // every event reaches the host.
    EXPECT_THAT(modes, ElementsAre(1, 1, 2, 5, 0));
}

}  // namespace
}  // namespace Lightfoot
