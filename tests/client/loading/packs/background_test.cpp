/*
 * Checks which bundles the background download and preload fetch as a role gains levels. The
 * settings are cooked into a client, scripts report the role and its level, and the letters of the
 * bundles the server was asked for are compared with the expected ones. Those letters add up over
 * a test until the server's history is cleared. One test reads a list straight from bytes, without
 * a client, to see what a device with little memory gets.
 */
#include <gmock/gmock.h>

#include <set>

#include "client/loading/background/level_lists.h"
#include "client/loading/background/webgl_steal_download.h"
#include "client/loading/background/webgl_steal_load.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/loading/memory/webgl_memory.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

using testing::IsEmpty;
using Capacity = WebGLMemory::MemoryCapacity;

class BackgroundTest : public ClientTest {
protected:
    /// Each letter is a bundle "bg/LETTER" with one template.
    void Start(const std::string& settings) {
        SourceFiles files = {{"cook.json", settings}};
        for (const std::string name : {"a", "b", "c", "d", "e", "end_prefab"}) {
            // The letter comes first in the name, so it can be read back from a path. "end_prefab"
            // would show up as "e" too, which lets one missing letter prove that neither was
            // fetched.
            files["bg/" + name + "/thing.prefab"] = "{}";
        }
        usesRGUI = false;
        StartClient(files);
    }

    /// The first letters of the bundles that were asked for, once each awaited one has been open and nothing follows.
    /// A bundle counts from the frame in which it is open: the pools close it again a frame or two after its assets
    /// are in, so one that arrives before another could not be waited for afterwards.
    std::string AwaitFetched(const std::string& awaited) {
        std::set<char> seen;
        StepUntil([&] {
            for (const char letter : awaited) {
                if (WebGLBundleCache::IsExistsBundle("bg/" + std::string(1, letter))) {
                    seen.insert(letter);
                }
            }
            return seen.size() == awaited.size();
        });
        // One more second, so that a bundle that should not be fetched has time to be asked for
        // and to spoil the result.
        Advance(1s);
        std::string letters;
        for (const std::string& path : server.GetPaths("/bg/")) {
            letters += path.at(path.rfind('/') + 1);
        }
        return letters;
    }
};

TEST_F(BackgroundTest, ThePreDownloadStaysFourLevelsAheadAndEndsAtItsEndMark) {
    // At level 2 the reach is 2 + 4 = 6: "a" lies below the level and is passed over, "b" and "c"
    // are fetched. At level 6 it is 10 and "d" at 11 must wait; level 7 reaches it. "e" has the
    // same level but stands behind the end mark, so it is never fetched.
    Start(R"({"preDownload": [[], [{"name": "bg/a", "level": 1}, {"name": "bg/b", "level": 2},
        {"name": "bg/c", "level": 6}, {"name": "bg/d", "level": 11}, {"name": "bg/end_prefab", "level": 11},
        {"name": "bg/e", "level": 11}]]})");
    // The setting id picks the second of the two lists; the first is empty.
    Run("ScriptCall.SetSetalDownloadSettingId(1) WebGLGameEngineEvent.OnSetNowRole(2, 1, 0)");
    WebGLStealDownload::StartStealXinshou();
    EXPECT_EQ(AwaitFetched("c"), "bc");

    Run("WebGLGameEngineEvent.OnRoleLevelUp(6)");
    EXPECT_EQ(AwaitFetched("c"), "bc");
    Run("WebGLGameEngineEvent.OnRoleLevelUp(7)");
    EXPECT_EQ(AwaitFetched("d"), "bcd");
    EXPECT_GT(WebGLStealDownload::GetStealDownloadSize(), 0);
    EXPECT_EQ(WebGLStealDownload::GetStealDownloadIndex(), 5) << "past d and the end mark";
    EXPECT_EQ(WebGLStealDownload::GetTargetDownloadIndex(), 5) << "e, the last entry within four levels of 7";
    WebGLStealDownload::Clear();
    EXPECT_EQ(WebGLStealDownload::GetStealDownloadIndex(), 0);
    EXPECT_EQ(WebGLStealDownload::GetTargetDownloadIndex(), 0);
}

TEST_F(BackgroundTest, ASmallDeviceHasAListOfItsOwnAndLooksLessFarAheadLateInTheGame) {
    using namespace std::string_view_literals;
    // The device counts as small just while the list is read and started. Peek and Advance run
    // with the former capacity, so the choice made at the start must last.
    const Capacity capacity = std::exchange(WebGLMemory::memoryCapacity, Capacity::Low);
    LevelLists<WebGLStealDownload::LoadAbItem> lists;
    // One entry for level 50; for small devices, two for the levels 51 and 52.
    ASSERT_TRUE(lists.Read(AsBytes("\1\0\0\0\2\0\0\0\1\0\0\0\0\62\0\0\0\2\0\0\0\0\63\0\0\0\3\0\0\0\0\64\0\0\0"sv), 0));
    lists.Start(50);
    WebGLMemory::SetMemoryCapacity(capacity);

    ASSERT_TRUE(lists.Peek());
    EXPECT_EQ(lists.Peek()->nameStrId, 2);
    // From level 50 the entry for 51 is within reach and the one for 52 is not, unlike the four
    // levels of the test above.
    lists.Advance();
    EXPECT_FALSE(lists.Peek());
}

TEST_F(BackgroundTest, ThePreLoadBeginsWithTheRolesOwnAssetsAndLaterSkipsThoseOfOthers) {
    // The role has prof 1 and starts at level 1. "a" is its own and "e" is another's at level 0;
    // "b" at level 2 is fetched although it names prof 2, while "c" at level 8 with the same prof
    // is skipped. The missing bundle stands before "b" to show that a failed entry does not stop
    // the list.
    Start(R"({"preLoad": [[
        {"bundle": "bg/a", "asset": "thing.prefab", "level": 0, "prof": 1, "sex": 0},
        {"bundle": "bg/e", "asset": "thing.prefab", "level": 0, "prof": 2, "sex": 0},
        {"bundle": "missing", "asset": "thing.png", "type": "Texture", "level": 2},
        {"bundle": "bg/b", "asset": "thing.prefab", "level": 2, "prof": 2},
        {"bundle": "bg/c", "asset": "thing.prefab", "level": 8, "prof": 2},
        {"bundle": "bg/d", "asset": "thing.prefab", "level": 8}]]})");
    WebGLStealLoad::SetIsUseProfSexXinshou0Load(true);
    WebGLStealLoad::StartSteal();
    Advance(1s);
    EXPECT_THAT(server.GetPaths("/bg/"), IsEmpty()) << "the role is not known yet";

    Run("WebGLGameEngineEvent.OnSetNowRole(1, 1, 0)");
    EXPECT_THAT(AwaitFetched("ab"), testing::UnorderedElementsAre('a', 'b'));
    // Without this, "a" and "b" would be listed again beside "d".
    server.ClearHistory();
    Run("WebGLGameEngineEvent.OnRoleLevelUp(4)");
    EXPECT_EQ(AwaitFetched("d"), "d");
    // The switch is static and would carry over into other tests.
    WebGLStealLoad::SetIsUseProfSexXinshou0Load(false);
}

}  // namespace
}  // namespace Lightfoot
