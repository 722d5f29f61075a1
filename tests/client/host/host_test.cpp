/*
 * Checks what the client allows and answers at its border with the host: which addresses a request
 * may reach, how query addresses are built, how callbacks are routed, and where scripts may save
 * files. No virtual machine or page is started here, so scripts get the client's own fallback
 * answers. Both fixtures initialise the channel agent and bind the host classes to a script state,
 * after which a test calls the native classes or runs script text. The agent's settings are one
 * shared object that tests write before the call that reads them.
 */
#include <gmock/gmock.h>

#include "base/format.h"
#include "client/host/bindings.h"
#include "client/host/request_rules.h"
#include "client/host/webgl_channel_agent.h"
#include "client/host/webgl_device.h"
#include "client/host/webgl_player_prefs.h"
#include "client/loading/memory/webgl_memory.h"
#include "client/shell/json/json_convert.h"
#include "tests/support/log_capture.h"
#include "tests/support/script_test.h"
#include "tests/support/temp_folder.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;

class HostTest : public ScriptTest {
protected:
    HostTest() {
        WebGLChannelAgent::Initialize();
        state->Bind(BindHost);
    }

    // Members are set up before the constructor's body runs Initialize, so this reference has to
    // name an object that Initialize keeps. Writes through it are what the agent reads later.
    PlatformValues& setting = WebGLChannelAgent::GetPlatSetting();
    LogCapture log;
};

TEST(RequestRulesTest, HttpsGoesAnywherePlainHttpStaysHomeAndFilesInsideTheClientsFolders) {
    const TempFolder data;
    const std::string inside = "file://" + (data / "cache/a.txt").string();
    // Begins with the data folder's own path and leaves it through "..", so comparing the start of
    // the text would not be enough to refuse it.
    const std::string climbing = "file://" + (data / "../a.txt").string();
    const struct {
        std::string url;
        bool isPlainHttpAllowed;
        std::string refusal;
        bool mayRedirectToPlainHttp;
    } cases[] = {
        {"https://cdn.example.com/a", false, "", false},
        {"https://cdn.example.com/a", true, "", true},
        {"http://127.0.0.1:6001/q", false, "", false},
        {"http://127.0.0.1:6001/q", true, "", true},
        {"http://localhost/q", false, "", false},
        {"http://LocalHost/q", false, "", false},
        {"http://[::1]:80/q", false, "", false},
        {"http://127.255.0.9/q", false, "", false},
        {"http://127.0.0.1.evil.example/a", false,
         "plain http to 127.0.0.1.evil.example; only https leaves this machine", true},
        {"http://127.evil.example/a", false, "plain http to 127.evil.example; only https leaves this machine", true},
        {"http://127.0.0.256/a", false, "plain http to 127.0.0.256; only https leaves this machine", true},
        {"http://[::1]evil.example/a", false, "plain http to [::1]evil.example; only https leaves this machine", true},
        {"http://[::1/a", false, "plain http to [::1; only https leaves this machine", true},
        {"http://evil.example\\@127.0.0.1/a", false, "", false},
        {"http://cdn.example.com/a", true, "", true},
        {"http://cdn.example.com/a", false, "plain http to cdn.example.com; only https leaves this machine", true},
        {"http://127.0.0.1@evil.example/a", false, "plain http to evil.example; only https leaves this machine", true},
        {inside, false, "", true},
        {climbing, false, "a file outside the package and the data folder", true},
        {"file:///etc/hostname", true, "a file outside the package and the data folder", true},
        {"ftp://cdn.example.com/a", true, "the scheme \"ftp\"", true},
    };
    for (const auto& [url, isPlainHttpAllowed, refusal, mayRedirect] : cases) {
        const HttpUrlVerdict verdict = RequestRules{isPlainHttpAllowed, {"", data.GetPath()}}.Check(url);
        EXPECT_EQ(verdict.refusal, refusal) << url;
        EXPECT_EQ(verdict.mayRedirectToPlainHttp, mayRedirect) << url;
    }
}

TEST_F(HostTest, StoredFallbacksComeFirstAndAuditTemplatesApart) {
    // The entries are split at the comma. The one with placeholders serves as the audit address
    // and stays out of the query list. There {{plat}} becomes dev, {{os}} becomes android and
    // {{speed}} becomes nothing.
    setting.queryUrl = "http://a,http://b?p={{plat}}&o={{os}}&s={{speed}}";
    const auto answer = JsonConvert::AnalysisJson(R"(["http:\/\/c", "http://d"])");
    WebGLChannelAgent::SaveFallbackUrl(answer->As<JsonArray>());

    const std::string device = Korbelt::DeviceTool::GetDeviceID().value();
    const std::string tail = "?os=android&plat=dev&pkg=&data=&device=" + device;
    EXPECT_THAT(WebGLChannelAgent::GetQueryUrls(),
                ElementsAre("http://c" + tail, "http://d" + tail, "http://a" + tail));
    EXPECT_EQ(WebGLChannelAgent::GetAuditQueryUrl(), "http://b?p=dev&o=android&s=");

    WebGLChannelAgent::SetQueryChannelID("other");
    // The list now has one entry: the stored c and d do not follow to another channel, while the
    // address from the settings does.
    EXPECT_THAT(WebGLChannelAgent::GetQueryUrls(), ElementsAre(testing::HasSubstr("http://a?os=android&plat=other")));
}

TEST_F(HostTest, NavigationCallbacksAreRoutedAndALoginIsNotLogged) {
    Run(R"(
        calls = ""
        WebGLChannelAgent.LoginEvent = function(result) calls = calls .. result end
        WebGLChannelAgent.FromJSCallbackEvent = function(all) calls = calls .. table.concat(all) end
    )");
    // The first text hands "secret" to LoginEvent. The second lacks its result and the third its
    // name, which makes the two logged misses. The last goes as a whole array to the other event,
    // where joining it gives "shared".
    for (const char* text : {R"(["LoginCallBack", "secret"])", R"(["LoginCallBack"])", "[]", R"(["share", "d"])"}) {
        WebGLChannelAgent::OnNavigaCallBack(text);
    }
    EXPECT_EQ(Eval<std::string>("calls"), "secretshared");
    EXPECT_EQ(log.Count("an element is missing"), 2);
    EXPECT_EQ(log.Count("secret"), 0);
}

TEST_F(HostTest, EachHostHasItsMemoryClassAndItsWayWithSettings) {
    struct Case {
        WebGLPlatType host;
        std::string platform;
        WebGLMemory::MemoryCapacity capacity;
        int readBack;
    };
    // The value 5 is stored and then read with the default 2. Android gives back 5, Web gives the
    // default, and Weixin gives 0, which is neither.
    const Case cases[] = {
        {WebGLPlatType::Weixin, "ios", WebGLMemory::MemoryCapacity::Low, 0},
        {WebGLPlatType::Web, "", WebGLMemory::MemoryCapacity::Normal, 2},
        {WebGLPlatType::Android, "", WebGLMemory::MemoryCapacity::Big, 5},
    };
    for (const Case& each : cases) {
        setting.platType = each.host;
        WebGLDevice::platform = each.platform;
        // Derives the memory class from the host and platform, so both are set before it runs.
        WebGLDevice::Initialize();
        WebGLPlayerPrefs::SetInt("key", 5);
        EXPECT_EQ(WebGLMemory::memoryCapacity, each.capacity);
        EXPECT_EQ(WebGLPlayerPrefs::GetInt("key", 2), each.readBack);
    }
}

/// The engine wants its folders as it starts, so they come first among the fixture's bases.
struct SavedFileFolders {
    TempFolder data;
    /// Beside the data folder, so that a path can climb out to it.
    TempFolder outside;
};

class SavedFileTest : protected SavedFileFolders, public ScriptTest {
protected:
    SavedFileTest() : ScriptTest({}, {.platform = {.persistentRoot = data.GetPath()}}) {
        WebGLChannelAgent::Initialize();
        state->Bind(BindHost);
        // Lets a script build absolute paths into the data folder.
        state->SetGlobal("data", data.GetPath().string());
    }

    LogCapture log;
};

TEST_F(SavedFileTest, ASavedFileIsTakenAnywhereInTheDataFolderButNeverOutOfIt) {
    Run(R"(WebGLDevice.SaveFile("notes/relative.txt", "one")
           WebGLDevice.SaveFile(data .. "/notes/absolute.txt", "two"))");
    EXPECT_EQ(ReadTextFile(data / "notes/relative.txt"), "one");
    EXPECT_EQ(ReadTextFile(data / "notes/absolute.txt"), "two");
    EXPECT_EQ(log.Count("保存文件成功"), 2);

    // A folder moved away by a link is no fault, but nothing is written through it.
    std::filesystem::create_directory_symlink(outside.GetPath(), data / "moved");
    // Three ways out: climbing with "..", an absolute path, and a path that looks local but passes
    // through the link. With data at /tmp/x and outside at /tmp/y, the first is ../y/escaped.txt.
    const std::string escapes[] = {"../" + outside.GetPath().filename().string() + "/escaped.txt",
                                   (outside / "escaped.txt").string(), "moved/escaped.txt"};
    for (const std::string& path : escapes) {
        state->SetGlobal("path", path);
        Run(R"(WebGLDevice.SaveFile(path, "text"))");
        EXPECT_EQ(log.Count(Format("WebGLDevice.SaveFile refuses the path \"{0}\"", path)), 1) << path;
    }
    // Only the path through the link gets this extra line. It names the resolved target, so the
    // expected text is made canonical too, in case the temporary folder itself lies behind a link.
    EXPECT_EQ(log.Count(Format("{0} is a link to {1}, outside the data folder", (data / "moved").string(),
                               std::filesystem::canonical(outside.GetPath()).string())),
              1);
    // Still the two saves from the start, so no refused path was reported as a success.
    EXPECT_EQ(log.Count("保存文件成功"), 2);
    EXPECT_TRUE(outside.ListFiles().empty());
}

// Copied text can be read back without a host, and an integer never stored gives the default
// passed in. The recorder gets Lua's error function as its callback, so calling it would raise an
// error instead of passing unnoticed.
TEST_F(HostTest, WithoutJavaOrAPageScriptsGetPlainAnswers) {
    // Versions compare part by part as numbers, with missing parts taken as 0: 1.2 equals 1.2.0,
    // 1.10 is above 1.9, and 2 is below 10. An empty part, as in 1..2, raises an error.
    Run(R"(
        Korbelt.ClipboardTool.CopyTextToClipboard("剑")
        assert(Korbelt.ClipboardTool.GetTextClipboard() == "剑")
        assert(Korbelt.ChannelAgent.GetChannelID() == nil and not Korbelt.AudioRecorder.Start(error))
        assert(WXRewardedVideo.Instance == nil and WXGameClub.CreateGameClubBtn(1, 2) == 0)
        assert(WebPlayerPrefs.GetInt("key", 4) == 4)

        local Compare = AlipayDevice.CompareVersion
        assert(Compare("1.2", "1.2.0") == 0 and Compare("1.10", "1.9") == 1 and Compare("2", "10") == -1)
        assert(not pcall(Compare, "1..2", "1.0"))
    )");
}

}  // namespace
}  // namespace Lightfoot
