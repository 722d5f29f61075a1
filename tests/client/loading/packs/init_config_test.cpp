/*
 * Tests the tables read at the start: strings, manifest, database and alias atlases, along with
 * the packed block that brings them. Some tests feed bytes straight to a reader, others cook a
 * client and look its content up. The tables are static and refer to strings by id, so the pool
 * has to be read before whatever uses it. A pool is read again only after the version changes,
 * which is why tests that feed one first set a new version.
 */
#include <gmock/gmock.h>

#include "base/digest.h"
#include "base/strings.h"
#include "client/loading/download/webgl_update_url.h"
#include "client/loading/tables/string_pool.h"
#include "client/loading/tables/webgl_alias_atlas.h"
#include "client/loading/tables/webgl_asset_bundle_manifest.h"
#include "client/loading/tables/webgl_database.h"
#include "client/loading/tables/webgl_init_cfg_lzma_bundle.h"
#include "client/shell/io/memory_stream_utility.h"
#include "client/shell/webgl_game_engine_event.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

using namespace std::string_view_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using Manifest = WebGLAssetBundleManifest;

class InitConfigTest : public ClientTest {
protected:
    std::string GetPackPath() const { return Format("{0}_{1}", WebGLInitCfgLzmaBundle::kPackName, assetVersion); }

    Bytes ReadServedBlock() const {
        const Bytes pack = ReadFile(cooked / "server" / GetPackPath()).value();
        PackHeader header;
        MemoryStreamUtility::TryReadLzmaHeader(pack, header);
        // The header gives the unpacked size, and the block must be filled to its last byte. The
        // check is an EXPECT, since a method that returns a value can't use an ASSERT.
        Bytes block(header.decompressSize);
        EXPECT_TRUE(MemoryStreamUtility::DeCompressToFixStreamInBrotli(pack, block).Delivered(block.size()));
        return block;
    }

    /// The string pool is read only for a version that is new.
    static void ChangeVersion() {
        // Counts on across all tests of the process, so that no version comes up twice.
        static int version = 0;
        WebGLUpdateUrl::SetAssetVersion(std::to_string(++version));
    }

    // Tries the ids 0 to 999 in turn and returns -1 if none fits. With a smaller pool it also asks
    // for ids past the end, which yield an empty view and not an error.
    static int FindStringId(std::string_view text) {
        constexpr int kLastId = 1000;
        for (int id = 0; id < kLastId; ++id) {
            if (StringPool::GetView(id) == text) {
                return id;
            }
        }
        return -1;
    }
};

TEST_F(InitConfigTest, StringsAndManifestAreReadFromTheirStoredLayout) {
    ChangeVersion();
    ASSERT_TRUE(StringPool::ReadDataInBuffer(AsBytes("\3\0\0\0\14\0\0\0\17\0\0\0\17\0\0\0abcde"sv)));
    // "abc" is string 0, string 1 is empty and "de" is string 2. The ids on either side, -1 and 3,
    // give an empty string.
    EXPECT_THAT((std::array{StringPool::GetString(-1), StringPool::GetString(0), StringPool::GetString(1),
                            StringPool::GetString(2), StringPool::GetString(3)}),
                ElementsAre("", "abc", "", "de", ""));

    // The count in front says 9, and is not what ends the section.
    Manifest::Clear();
    ASSERT_TRUE(Manifest::ReadDataInBuffer(AsBytes("\11\0\0\0\0\0\0\0\2\0\0\0\7\1\0\0\5\0\0\0\1\0\0\0\2\0ui"sv)));
    // The name and the md5 are ids into the pool read above, 0 and 2, so this part depends on it.
    EXPECT_EQ(Manifest::TryGetInfo("abc").value().md5, "de");
    EXPECT_EQ(Manifest::TryGetABSize("abc"), 263);
    EXPECT_EQ(Manifest::GetABAssetCount("abc"), 5);
    EXPECT_THAT(Manifest::GetABDepList("abc"), ElementsAre("ui"));
    // "ui" is named as a dependency, which does not make it an entry of its own.
    EXPECT_FALSE(Manifest::TryGetInfo("ui"));

    EXPECT_FALSE(StringPool::ReadDataInBuffer(AsBytes("\2\0\0\0\10\0\0\0\14\0\0\0abc"sv))) << "starts past the end";
}

TEST_F(InitConfigTest, AScriptsStringLastsUntilTheRingHasGoneRound) {
    StartClient();
    // Starts the ring afresh, as the client's start may have used ids already. The loop below
    // relies on "text0" getting id 0.
    StringPool::Initialize();
    // Empty and nil get -1 and take up no place in the ring.
    Run("assert(StringPool.LuaStringToId('') == -1 and StringPool.LuaStringToId(nil) == -1)");
    Run("for i = 0, 1999 do assert(StringPool.LuaStringToId('text' .. i) == i) end");
    EXPECT_EQ(StringPool::IdToLuaString(0), "text0");
    // The ring has 2000 places, so the 2001st string returns to id 0 and replaces "text0". An id
    // kept that long silently leads to another text.
    EXPECT_EQ(StringPool::LuaStringToId("again"), 0);
    EXPECT_EQ(StringPool::IdToLuaString(0), "again");
    EXPECT_EQ(StringPool::IdToLuaString(2000), "");
}

TEST_F(InitConfigTest, TheDatabaseLeadsFromAGuidToItsAsset) {
    StartClient({{"Items/Sword.txt", "sharp"}});
    // The guid is the digest of the path in small letters, although the source is written
    // "Items/Sword.txt".
    const auto path = WebGLDatabase::GuidToPath(FindStringId(Md5Hex(AsBytes("items/sword.txt"))));
    ASSERT_TRUE(path);
    EXPECT_EQ(path->abName + " " + path->assetName, "items sword.txt");

    // A missing id is reported once and then remembered, so each run of this test needs one not
    // yet used. Of the four lookups below, 0 and -1 stay silent and the repeated id logs a single
    // line.
    static int missingId = 5000;
    ++missingId;
    for (const int id : {0, -1, missingId, missingId}) {
        EXPECT_FALSE(WebGLDatabase::GuidToPath(id));
    }
    EXPECT_EQ(logs.Count("GuidToPath"), 1);
}

TEST_F(InitConfigTest, ABlockCutAnywhereIsRefusedWithALogLine) {
    StartClient({{"a/a.txt", "a"}, {"cook.json", R"({"languages": ["cn"]})"}});
    const Bytes block = ReadServedBlock();
    // Without a new version the string pool would be skipped, and cuts inside it would go
    // untested.
    ChangeVersion();
    // Cuts at 0, 7, 14 and so on. Clearing the log each time shows that every cut gives exactly
    // one error, neither none nor a chain of them.
    for (size_t size = 0; size < block.size(); size += 7) {
        logs.Clear();
        ASSERT_FALSE(WebGLInitCfgLzmaBundle::ReadSections(ByteSpan(block).first(size))) << size;
        ASSERT_EQ(logs.GetErrors().size(), 1U) << size;
    }
    EXPECT_TRUE(WebGLInitCfgLzmaBundle::ReadSections(block));

    EXPECT_TRUE(WebGLInitCfgLzmaBundle::ReadSections(AsBytes("\0\0\0\0"sv))) << "a wrong count is only reported";
    EXPECT_EQ(logs.Count("headCount"), 1);
}

TEST_F(InitConfigTest, AStartAfterADamagedPackGoesToTheServerAndReadsTheNewStrings) {
    StartClient({{"old/a.txt", "a"}});
    StopClient();
    CookSources({{"new/a.txt", "a"}});
    Bytes damaged = ReadFile(cooked / "server" / GetPackPath()).value();
    // The header stays whole, so the damage comes to light when the body is unpacked and not
    // before.
    std::fill(damaged.begin() + MemoryStreamUtility::LzmaHeadByteSize, damaged.end(), 0xff);
    data.Write(GetPackPath(), damaged);

    // With the second root failing as well, this start can't recover and must report it. The fault
    // is still there for the next boot, which succeeds all the same.
    server.AddFault({.path = server.kSecondRoot});
    EXPECT_FALSE(Boot());
    StopClient();
    ASSERT_TRUE(Boot());
    EXPECT_TRUE(LoadBundle("new"));
    // The strings and the manifest must both be those of the new version; entries of the old one
    // would lead to files no longer cooked.
    EXPECT_FALSE(Manifest::IsExists("old"));
}

TEST_F(InitConfigTest, ASpriteComesFromTheAliasAtlasOfThePresentPhase) {
    using Step = WebGLGameEngineEvent::LoginStepAction;
    using Type = WebGLAliasAtlas::AliasAtlasType;
    std::vector<std::string> atlases;
    // All five atlases hold the same sprite, so the bundle name in the answer tells which of them
    // was chosen.
    for (const char* name : {"Login", "Xinshou0", "MainUI", "MainUITask", "ItemIcon"}) {
        atlases.push_back(Format(
            R"({{"name": "{0}", "bundle": "{0}", "sprites": [{{"source": "uis/icons/item_1/a", "name": "copy"}}]}})",
            name));
    }
    StartClient({{"cook.json", R"({"aliasAtlases": [)" + Join(atlases, ",") + "]}"}});

    // The login view decides whatever type is asked for. In the game scene "Xinshou0" goes first
    // up to level 10, and from 11 on the type decides. With no phase or type that fits, the sprite
    // comes from "ItemIcon".
    const std::tuple<Step, int, Type, std::string> cases[] = {
        {Step::LoginStep_OpenLoginView, 1, Type::MainUI, "Login"},
        {Step::LoginStep_StartGame, 1, Type::None, "ItemIcon"},
        {Step::LoginStep_EnterGameScene, 10, Type::MainUITask, "Xinshou0"},
        {Step::LoginStep_EnterGameScene, 11, Type::MainUITask, "MainUITask"},
        {Step::LoginStep_EnterGameScene, 11, Type::MainUI, "MainUI"},
    };
    for (const auto& [step, level, type, expected] : cases) {
        WebGLGameEngineEvent::loginStepAction = step;
        WebGLGameEngineEvent::roleLevel = level;
        EXPECT_EQ(WebGLAliasAtlas::TryGetAliasName("uis/icons/item_1", "a", type).value().abName, expected);
        // "b" is in none of the atlases, so the result is empty and not a guess at another sprite.
        EXPECT_FALSE(WebGLAliasAtlas::TryGetAliasName("uis/icons/item_1", "b", type));
    }
}

TEST_F(InitConfigTest, ASpriteFromTheWrongAtlasIsReportedUnderItsOriginalName) {
    StartClient({{"resources/WebGLPlatSetting.asset", R"({"class": "WebGLPlatSetting", "isDebug": true})"},
                 {"cook.json", R"({"aliasAtlases": [
        {"name": "Common", "bundle": "common", "sprites": [{"source": "uis/bag/ok", "name": "copy"}]}]})"}});
    // "copy" belongs to "common", so finding it in the login atlas is an error, reported with the
    // source folder and name. The second call names the right atlas and must add no line.
    WebGLAliasAtlas::TryCheckAliasAtlasWarm(WebGLAliasAtlas::aliasAtlasAbName_Login, "copy", {});
    WebGLAliasAtlas::TryCheckAliasAtlasWarm("common", "copy", {});
    EXPECT_THAT(logs.GetErrors(), ElementsAre(HasSubstr("Login uis/bag ok")));
}

}  // namespace
}  // namespace Lightfoot
