/*
 * Checks that the language chosen in the stored settings decides which texts, Lua scripts and
 * asset names a client gets. StartIn stores a choice and then starts a client whose sources hold
 * base files and en counterparts for some of them; the tests compare what scripts, bundles and the
 * static language queries answer. The last test instead fills a package by hand from bytes and a
 * string pool. Settings and language state are static, so the order of storing, starting and
 * stopping matters.
 */
#include <gmock/gmock.h>

#include "client/loading/bundles/rgui_asset_bundle.h"
#include "client/loading/languages/webgl_language_package.h"
#include "client/loading/languages/webgl_languages.h"
#include "client/loading/tables/string_pool.h"
#include "engine/assets/text_asset.h"
#include "engine/platform/stored_settings.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

using namespace std::string_view_literals;
using testing::ElementsAre;

class LanguagesTest : public ClientTest {
protected:
    void StartIn(int langType) {
        // The choice has to be stored first, since the client picks its language while it starts.
        // With the list below, 0 is cn and 1 is en.
        StoredSettings::SetInt(WebGLLanguages::kStoredChoiceKey, langType);
        StartClient({
            {"resources/WebGLPlatSetting.asset", R"({"class": "WebGLPlatSetting", "isUseLanguage": true})"},
            {"cook.json",
             R"({"languages": ["cn", "en"], "renames": [{"clientName": "GetFrameCount", "scriptName": "f"}]})"},
            {"signs/inn.txt", "客栈"},
            {"props/cup.txt", "cup"},
            {"lua/lib/startup.lua", "greeting = require('words')"},
            {"lua/words.lua", "return '你好'"},
            {"languages/en/signs/inn.txt", "The Inn"},
            {"languages/en/lua/words.lua", "return 'Well met'"},
        });
    }

    std::string ReadSign() { return std::string(LoadBundle("signs")->LoadAsset<TextAsset>("inn.txt")->GetText()); }
};

TEST_F(LanguagesTest, ALanguagePackRedirectsABundleAndALuaPack) {
    StartIn(1);
    // startup.lua asks for the words script during the start, so the redirect is already in place
    // by then.
    EXPECT_EQ(Eval<std::string>("greeting"), "Well met");
    EXPECT_EQ(ReadSign(), "The Inn");
    EXPECT_TRUE(WebGLLanguages::IsExistsLangAbName("signs"));
    EXPECT_FALSE(WebGLLanguages::IsExistsLangAbName("props"));
    EXPECT_EQ(WebGLLanguages::TryConvertToCnAssetBundleName("language_en/signs"), "signs");
    Run("assert(ScriptCall.f() > 0)");

    // Only the stored choice changes between the two starts; the cooked files stay as they are, so
    // the other sign text comes from the choice alone.
    StopClient();
    StoredSettings::SetInt(WebGLLanguages::kStoredChoiceKey, 0);
    ASSERT_TRUE(Boot());
    EXPECT_EQ(ReadSign(), "客栈");
    EXPECT_FALSE(WebGLLanguages::IsExistsLangAbName("signs"));
}

TEST_F(LanguagesTest, AStopKeepsTheChoiceAndThePackForTheServicesThatStopAfterIt) {
    StartIn(1);
    WebGLLanguages::OnGameStop();
    EXPECT_TRUE(WebGLLanguages::IsUseLang());
    EXPECT_EQ(WebGLLanguages::GetUseLangType(), 1);
    EXPECT_TRUE(WebGLLanguages::IsVaildLangType(1));
    EXPECT_TRUE(WebGLLanguages::IsExistsLangAbName("signs"));
}

TEST_F(LanguagesTest, AChoiceOutsideTheListFallsBackToTheBaseLanguageForGood) {
    StartIn(7);
    EXPECT_EQ(Eval<std::string>("greeting"), "你好");
    EXPECT_EQ(StoredSettings::GetInt(WebGLLanguages::kStoredChoiceKey, -1), 0);
    EXPECT_EQ(server.CountRequests("langpackages"), 0);
    Run("assert(ScriptCall.f() > 0)");

    // Two slots, and records of the types 9 and 0.
    ASSERT_TRUE(WebGLLanguages::ReadDataInBuffer(AsBytes("\2\0\0\0\11\1\0x\0\0\0\0\0\0\0\2\0cn\0\0\0\0\0\0"sv)));
    // Type 9 has no place in two slots, yet the read goes on to the next record. Type 1 has a slot
    // but no record, which is not enough to make it valid.
    EXPECT_EQ(WebGLLanguages::GetLangName(0), "cn");
    EXPECT_FALSE(WebGLLanguages::IsVaildLangType(1));
    EXPECT_FALSE(WebGLLanguages::IsVaildLangType(9));
}

TEST_F(LanguagesTest, NamesAreConvertedAsTheStoredPackSays) {
    StartClient();
    // The stored pack refers to names by their position in this pool, so the order of the entries
    // matters.
    StringPool::ReadDataInSo({"", "ui", "title", "title_en"});
    const ByteSpan stored = AsBytes(
        "\1\0\0\0"                                                  // The language.
        "\1\0\0\0\1\0\0\0\1\0\2\0\0\0\3\0\0\0\0\0\0\0"              // One bundle with one asset name.
        "\1\0\0\0\77\1\0\0\0\2\0\0\0\0\0\0\0\0\0\0\0"               // A file of an unknown kind.
        "\1\0\0\0\5\0\0\0\1\0\0\0\4\0\0\0\2\0hi\0\0\0\0\0\0\0\0"sv  // One text, and no renames.
    );
    WebGLLanguagePackage package;
    // With one byte missing the read fails and leaves nothing behind, and the same object can then
    // read the whole.
    EXPECT_FALSE(package.ReadDataInBuffer(stored.first(stored.size() - 1)));
    EXPECT_FALSE(package.IsExistsLangAbName("ui"));
    ASSERT_TRUE(package.ReadDataInBuffer(stored));

    EXPECT_EQ(package.TryConvertToLangAssetName("ui", "title"), "title_en");
    EXPECT_EQ(package.TryConvertToLangAssetName("other", "title"), "title");
    EXPECT_EQ(package.TryConvertToLangSpriteName("ui", "title"), "title");
    // The names are converted in place: one that the pack does not know, such as icon, keeps its
    // spot and spelling.
    std::vector<std::string> names = {"title_en", "icon"};
    package.TryConvertToCnNames("ui", names);
    EXPECT_THAT(names, ElementsAre("title", "icon"));
    ASSERT_EQ(package.GetRguiTexts(5).size(), 1U);
    EXPECT_EQ(package.GetRguiTexts(5)[0].text, "hi");
}

}  // namespace
}  // namespace Lightfoot
