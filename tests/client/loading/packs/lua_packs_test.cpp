/*
 * Starts clients on small cooked Lua packs and checks when their scripts can be found, in which
 * order string pools run, how script memory is released, and which served variant of a pack is
 * fetched. The sources are cooked and served first, then the client boots, then LoadLuaPack brings
 * further packs in. Results are read back from Lua globals, the captured log, the memory total and
 * the server's request history. Much of the loader state is static, so it outlasts a single
 * client.
 */
#include <gmock/gmock.h>

#include "app/game_root.h"
#include "base/compression.h"
#include "client/loading/lua/lua_bundle_loader.h"
#include "client/loading/lua/webgl_lua_jit_native_datas.h"
#include "client/loading/lua/webgl_lua_native_datas.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class LuaPacksTest : public ClientTest {
protected:
    void TearDown() override {
        // The flag is static and one test turns it on from Lua, so it is reset here to keep later
        // tests on source scripts.
        WebGLLuaJitNativeDatas::SetIsUseJit(false);
        ClientTest::TearDown();
    }

    /// Serves the file with its last byte changed, compressed copy and all, under the names of the real one.
    void Tamper(const std::string& pack) {
        Bytes content = ReadFile(cooked / "server" / FindServedFile(pack + "_", ".txt")).value();
        // Flipping the lowest bit always yields a different byte. The changed content is then
        // compressed anew, so it unpacks without an error and only a check of the content itself
        // can tell. The cooked file on disk stays whole.
        content.back() ^= 1;
        server.SetContent(FindServedFile(pack + "_", ".br"), BrotliCompress(content));
    }
};

TEST_F(LuaPacksTest, ScriptsAreFoundByFileNameInThePacksThatHaveArrived) {
    StartClient({{"lua/lib/startup.lua", "order = (order or '') .. 'startup '"},
                 {"lua/login_strpool.lua", "order = 'pool '"},
                 {"lua/game/Logic/Main.lua", "return 'main'"},
                 {"lua/game/empty.lua", ""}});
    // The pool assigns and the start-up script appends, so the reverse order would leave just
    // 'pool '.
    EXPECT_EQ(Eval<std::string>("order"), "pool startup ");

    EXPECT_THAT(ErrorOf("require('main')"), HasSubstr("not found"));
    EXPECT_EQ(logs.Count("不存在luaAbItem"), 1);

    ASSERT_TRUE(LoadLuaPack("lua/game_ab"));
    // The folder, the letter case and everything from the first dot on are ignored, which leaves
    // main.
    EXPECT_EQ(Eval<std::string>("dofile('Other/Folder/MAIN.x.lua')"), "main");
    Step();
    Run("require('empty')");
    EXPECT_NE(ErrorOf("dofile('main')"), "") << "a script is handed out once";
    EXPECT_NE(ErrorOf("dofile('.lua')"), "");
}

TEST_F(LuaPacksTest, SetsThatBecomeReadyInOneArrivalAreBuiltMiscBeforeNewbie) {
    StartClient({{"lua/misc/game_strpool.lua", "pools = (pools or '') .. 'misc '"},
                 {"lua/xinshou/xinshou_strpool.lua", "pools = (pools or '') .. 'newbie '"},
                 {"lua/game/empty.lua", ""}});
    LuaBundleLoader& loader = *GameRoot::GetInstance()->GetLuaLoader();
    // Reported before their scripts are at hand, the two sets wait for a later arrival.
    for (const std::string_view pack : {LuaBundleLoader::kXinshouPack, LuaBundleLoader::kMiscPack}) {
        loader.TryAddLuaBundle(pack);
    }
    for (const std::string_view pack : {LuaBundleLoader::kXinshouPack, LuaBundleLoader::kMiscPack}) {
        // Empty means no answer yet, which differs from a failed load. The callback writes to this
        // local, so the wait below has to finish before the loop moves on.
        std::optional<bool> outcome;
        WebGLLuaNativeDatas::LoadLuaAb(pack, [&](bool isSuccess, ILoadItem*) { outcome = isSuccess; });
        StepUntil([&] { return outcome.has_value(); });
        ASSERT_TRUE(*outcome) << pack;
    }
    // Having the scripts at hand builds nothing yet; that waits for the pack loaded below.
    EXPECT_EQ(Eval<std::string>("tostring(pools)"), "nil");

    // The misc set is built first, and its pool's read builds the newbie set, whose pool so runs first.
    ASSERT_TRUE(LoadLuaPack(LuaBundleLoader::kGamePack));
    EXPECT_EQ(Eval<std::string>("pools"), "newbie misc ");
}

TEST_F(LuaPacksTest, TheLoginStringPoolRunsBeforeTheScriptStartBindsTheInterface) {
    // The string pool comes with the login pack, before the libraries, the globals and the client's classes.
    StartClient({{"lua/login_strpool.lua",
                  "early = (ScriptCall or GameRoot or print_log or struct or GAME_ASSETBUNDLE) ~= nil"}});
    // As text, since a pool that never ran would leave nil, which reads as false.
    EXPECT_EQ(Eval<std::string>("tostring(early)"), "false");
    // The expression in the pool is true if any one of the names exists, while this one needs all
    // of them.
    EXPECT_TRUE(Eval<bool>("ScriptCall and GameRoot and print_log and struct and GAME_ASSETBUNDLE"));
}

/// The script of a pack, or the start-up script, whose error quotes a server's answer.
class StartFailureTest : public LuaPacksTest, public testing::WithParamInterface<const char*> {};

TEST_P(StartFailureTest, IsLoggedWithinTheBoundOfATraceback) {
    CookSources({{GetParam(), "error('answer ' .. string.rep('a', 1000000))"}});
    BeginBoot();
    static_cast<void>(FinishBoot());
    // Whether the boot succeeds is left open, but the error must have been logged, or the loop
    // below would prove nothing.
    EXPECT_GT(logs.Count("answer aaaa"), 0);
    for (const LogCapture::Line& line : logs.GetLines()) {
        EXPECT_LT(line.text.size(), Log::kMaxTracebackLength + 100) << line.text.substr(0, 100);
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, StartFailureTest, testing::Values("lua/login_strpool.lua", "lua/lib/startup.lua"));

TEST_F(LuaPacksTest, MemoryIsGivenBackOnceMoreThanHalfHasBeenHandedOut) {
    SourceFiles files;
    for (int number = 0; number < 10; ++number) {
        files[Format("lua/game/s{0}.lua", number)] = Format("return {0}", number);
    }
    // Each script reads like "return 0", which is 8 characters.
    constexpr int kScriptSize = 8;
    StartClient(files);
    Step();
    ASSERT_EQ(WebGLLuaNativeDatas::GetTotalNativeMemSize(), 0);
    ASSERT_TRUE(LoadLuaPack("lua/game_ab"));
    const int whole = WebGLLuaNativeDatas::GetTotalNativeMemSize();

    // This hands out s0, s2, s4, s6 and s8. Five of ten is exactly half, so nothing is released;
    // s1 makes it six, and the next step gives back 6 * 8 = 48 bytes.
    Run("for i = 0, 8, 2 do require('s' .. i) end");
    Step();
    EXPECT_EQ(WebGLLuaNativeDatas::GetTotalNativeMemSize(), whole);
    Run("require('s1')");
    Step();
    EXPECT_EQ(WebGLLuaNativeDatas::GetTotalNativeMemSize(), whole - 6 * kScriptSize);

    // s7 is just one of the four scripts left, so the share alone would not release it; closing
    // the loading scene does so at once, without a step. The returned numbers show that the
    // remaining scripts survive each release intact.
    Run("assert(require('s7') == 7) WebGLGameEngineEvent.OnCloseLoadingSceneView()");
    EXPECT_EQ(WebGLLuaNativeDatas::GetTotalNativeMemSize(), whole - 7 * kScriptSize);
    Run("assert(require('s3') + require('s5') + require('s9') == 17)");
    Step();
    EXPECT_EQ(WebGLLuaNativeDatas::GetTotalNativeMemSize(), 0);
}

TEST_F(LuaPacksTest, APackWithOneByteChangedNeverRunsAndIsNotKept) {
    CookSources({{"lua/game/prize.lua", "return 1"}});
    // The pack must be cooked before it can be changed, and changed before the client boots.
    Tamper("lua/game_ab");
    ASSERT_TRUE(Boot());

    EXPECT_FALSE(LoadLuaPack("lua/game_ab"));
    // The damaged copy is fetched again within the pack's tries, as any damaged download is, and refused each time.
    EXPECT_GT(logs.Count("does not match its md5"), 0);
    EXPECT_THAT(WebGLLuaNativeDatas::GetAllAssetNames("lua/game_ab"), IsEmpty());

    const std::string compressed = FindServedFile("lua/game_ab_", ".br");
    // The whole copy returns under the same name, so this load succeeds only if the refused one
    // left nothing in its way.
    server.SetContent(compressed, ReadFile(cooked / "server" / compressed).value());
    ASSERT_TRUE(LoadLuaPack("lua/game_ab"));
    Run("assert(require('prize') == 1)");
}

TEST_F(LuaPacksTest, BytecodeIsFetchedInTheBackgroundAndUsedAtTheNextStart) {
    // Larger than one part, and larger as bytecode than as source.
    StartClient({{"lua/game/big.lua", "return {text = '" + std::string(600'000, 'x') + "', hero = {level = 7}}"}});
    Run("WebGLLuaJitNativeDatas.SetIsUseJit(true)");
    ASSERT_TRUE(LoadLuaPack("lua/game_ab"));

    Run("WebGLGameEngineEvent.OnRoleLevelUp(9)");
    // Forty seconds outlast the delay tested below, so level 9 would have caused a request by now
    // if it counted. After level 10 nothing is fetched at 29 seconds, while at 31 the fetch may
    // begin.
    Step(40, 1s);
    Run("WebGLGameEngineEvent.OnRoleLevelUp(10)");
    Advance(29s);
    EXPECT_EQ(server.CountRequests("_jit"), 0);
    Advance(2s);
    StepUntil([&] { return server.CountRequests("game_ab_jit") == 2; });
    StepUntil([&] { return FileExists(data / FindServedFile("lua/game_ab_jit1_", ".br")); });
    EXPECT_EQ(server.CountRequests("profile"), 0);

    StopClient();
    ASSERT_TRUE(Boot());
    // From here on the history holds only what this second run requests, so an empty list for the
    // pack means that it came from the data folder.
    server.ClearHistory();
    ASSERT_TRUE(LoadLuaPack("lua/game_ab"));
    EXPECT_EQ(logs.Count("使用LuaJit:lua/game_ab"), 1);
    EXPECT_THAT(server.GetPaths("game_ab"), IsEmpty());
    Run("local big = require('big') assert(#big.text == 600000 and big.hero.level == 7)");
}

TEST_F(LuaPacksTest, ProfileModeIsServedFromTheTwins) {
    StartClient({{"lua/game/quest.lua", "return 3"}});
    WebGLLuaNativeDatas::SetIsOpenProfile(true);
    server.ClearHistory();
    ASSERT_TRUE(LoadLuaPack("lua/game_ab"));
    // The single request shows that the profile twin replaces the plain pack and is not fetched in
    // addition to it.
    EXPECT_THAT(server.GetPaths(), ElementsAre(HasSubstr("lua/profile/game_ab_")));
    Run("assert(require('quest') == 3)");
}

}  // namespace
}  // namespace Lightfoot
