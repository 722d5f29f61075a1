/*
 * Boots the whole client against a local server and checks how the start copes with dead
 * addresses, damaged or endless answers, refusals and restarts. A test first shapes the query
 * answer or adds faults, because the start reads them early, and then boots in one go or begins,
 * steps to a chosen moment and finishes. Results are read from the loader's step states, the
 * server's request counts and step reports, and the log. The data folder survives StopClient, so a
 * second boot shows what the first one stored.
 */
#include "app/game_root.h"
#include "base/files.h"
#include "base/scope_exit.h"
#include "base/strings.h"
#include "base/utf.h"
#include "client/host/webgl_channel_agent.h"
#include "client/loading/cache/webgl_load_cache.h"
#include "client/shell/io/util_vellum.h"
#include "client/shell/logs/webgl_login_log.h"
#include "client/shell/text/text_utilities.h"
#include "client/startup/webgl_loader.h"
#include "engine/platform/stored_settings.h"
#include "tests/support/client_test.h"
#include "tests/support/patience.h"
#include "tests/support/temp_folder.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Counted from zero among the tab-separated fields of a report.
constexpr size_t kStepIdField = 10;
// Ends in a space. Some reasons begin with one too, so their log lines hold two in a row.
constexpr const char* kFailure = "【游戏启动失败】 ";

class BootTest : public ClientTest {
protected:
    BootTest() { CookSources({}); }

    // Patches add up, so a test may set several parameters in turn. The text goes into the JSON
    // unescaped and must hold no quotes or backslashes.
    void SetParameter(std::string_view name, std::string_view text) {
        server.PatchQueryAnswer(Format(R"({{"param_list": {{"{0}": "{1}"}}}})", name, text));
    }

    void SetVersionText(std::string_view text) {
        server.PatchQueryAnswer(Format(R"({{"version_info": {{"assets_info": {{"version": "{0}"}}}}}})", text));
    }

    void AskForReports() { SetParameter("report_url2", server.GetUrl(server.kStepReportPath)); }

    /// In order of arrival.
    std::vector<std::string> AwaitReportedSteps(size_t count) {
        // Waits for at least this many but returns all that have arrived, so an exact match by the
        // caller also catches surplus reports.
        StepUntil([&] { return server.GetStepReports().size() >= count; });
        std::vector<std::string> steps;
        for (const std::string& report : server.GetStepReports()) {
            steps.emplace_back(Split(report, '\t').at(kStepIdField));
        }
        return steps;
    }

    // The reason must make up the whole rest of the error line, not just occur in it, and the
    // scripts must not have started opening.
    void ExpectFailure(std::string_view reason) {
        EXPECT_FALSE(Boot());
        EXPECT_THAT(logs.GetErrors(), testing::Contains(kFailure + std::string(reason)));
        EXPECT_FALSE(GameRoot::GetInstance()->IsLuaStateOpening());
    }

    // Looks the root up at each call, since a restart replaces it.
    static WebGLLoader& Loader() { return GameRoot::GetInstance()->GetLoader(); }
};

TEST_F(BootTest, ReachesTheScriptsAndReportsItsStepsInOrder) {
    AskForReports();
    SetParameter("channel_id", "ab");
    SetParameter("agent_id", "agent7");
    // Reports travel side by side, so each download is held until those before it have arrived.
    for (const char* path : {"initcfg", "initres", "login_ab"}) {
        server.AddFault({.kind = Serve::FaultKind::Hold, .path = path});
    }
    BeginBoot();
    StepUntil([] { return Loader().GetState(LoadStepType::QueryUrl) == LoadStepState::LoadSucc; });
    const auto deadline = std::chrono::steady_clock::now() + kHangLimit;
    while (server.GetStepReports().empty() && std::chrono::steady_clock::now() < deadline) {
        // Frames of no length let the report arrive in real time while the game clock stands
        // still.
        Step(1, 0ms);
    }
    // Each round waits for the reports so far and for a held download, then lets it go, so the
    // next step cannot be reported too early.
    for (const size_t count : {2, 3}) {
        AwaitReportedSteps(count);
        StepUntil([&] { return server.GetHeldCount() > 0; });
        server.ReleaseHeld();
    }
    AwaitReportedSteps(4);
    // The rounds above release twice for three holds; what is still held ends here, or the boot
    // could not finish.
    server.ClearFaults();
    ASSERT_TRUE(FinishBoot());

    EXPECT_THAT(AwaitReportedSteps(5), ElementsAre("9000", "9005", "9007", "9008", "9010"));
    for (const std::string& report : server.GetStepReports()) {
        // The field at index 10 is the step id, already compared above, and the two after it vary.
        // The agent id comes from the query answer.
        EXPECT_THAT(Split(report, '\t'),
                    ElementsAre("12", "pk42", "tb", "agent7", "-", "25185", "-", "-", "-", "-", testing::_, testing::_,
                                testing::_, HasSubstr("desktop"), "", HasSubstr(assetVersion + "_"), "android_app"));
    }
    EXPECT_EQ(Eval<std::string>("GameRoot.GetAssetVersion()"), assetVersion);
    // The method called on the instance returns the answer, while the function called without one
    // returns an empty text.
    Run("assert(GameRoot.Instance:GetQueryContent():find('update_url') and GameRoot.GetQueryContent() == '')");
}

TEST_F(BootTest, ADeadQueryUrlGivesWayToTheNextAndTheFallbacksComeFirstNextTime) {
    const std::string dead = server.GetUrl("/dead");
    WebGLChannelAgent::queryUrlOverride = dead + "," + server.GetQueryUrl();
    // The first boot stores this fallback. The next one asks it before the override list, so the
    // dead address gets no request beyond its first 8.
    server.PatchQueryAnswer(Format(R"({{"param_list": {{"fallback_url": ["{0}"]}}}})", server.GetQueryUrl()));
    ASSERT_TRUE(Boot());
    EXPECT_EQ(server.CountRequests("/dead"), 8);

    StopClient();
    ASSERT_TRUE(Boot());
    EXPECT_EQ(server.CountRequests("/dead"), 8);
}

TEST_F(BootTest, ADeadAuditUrlFailsTheStartWithoutTryingTheOthers) {
    // Unlike the list in the test before, the first address carries an os placeholder. The working
    // server behind the comma must then not be asked at all.
    WebGLChannelAgent::queryUrlOverride = server.GetUrl("/dead?os={{os}},") + server.GetQueryUrl();
    ExpectFailure("连接服务器失败");
    EXPECT_EQ(server.CountRequests(server.kQueryPath), 0);
}

TEST_F(BootTest, ADeadFirstRootIsLeftForTheRestOfTheChain) {
    SetParameter("update_url", server.GetUrl("/dead"));
    // Without a version in the query answer, the client has to download version.txt, which is the
    // first thing to meet the dead root.
    SetVersionText("");
    ASSERT_TRUE(Boot());
    EXPECT_EQ(server.CountRequests("/dead/version.txt"), 8);
    // The packs lie under lzmas, so this count shows that no later download went back to the dead
    // root.
    EXPECT_EQ(server.CountRequests("/dead/l"), 0);
    EXPECT_EQ(Loader().GetAssetVersion(), assetVersion);

    // It is asked for under a new query at every start, and kept under its own name.
    const Path versionFile = data.GetPath() / "version.txt";
    EXPECT_TRUE(FileExists(versionFile));
    for (const auto& entry : std::filesystem::directory_iterator(data.GetPath())) {
        EXPECT_FALSE(Contains(entry.path().filename().string(), "?")) << entry.path();
    }
}

TEST_F(BootTest, ARootOfTheMachinesFilesIsRefusedWithItsReasonAndTheChainGoesOn) {
    SetParameter("update_url", "file:///etc");
    // Captures the reason for the refusal; that the boot succeeds shows that another root took
    // over.
    const LogCapture refusals;
    ASSERT_TRUE(Boot());
    EXPECT_GT(refusals.Count("is refused: a file outside the package and the data folder"), 0);
}

TEST_F(BootTest, APlainHttpRootOfAnotherMachineIsRefusedWithoutThePackagesSwitch) {
    SetParameter("update_url", "http://cdn.example.com/game");
    const LogCapture refusals;
    ASSERT_TRUE(Boot());
    EXPECT_GT(refusals.Count("is refused: plain http to cdn.example.com; only https leaves this machine"), 0);
}

TEST_F(BootTest, AQueryAnswerPastItsBoundFailsWithALineAndTheNextQueryServerIsAsked) {
    server.Route("/endless",
                 [](const Serve::Request&) { return Serve::Response{.body = std::string((8 << 20) + 1, 'q')}; });
    WebGLChannelAgent::queryUrlOverride = server.GetUrl("/endless,") + server.GetQueryUrl();
    const LogCapture bounds;
    ASSERT_TRUE(Boot());
    EXPECT_GT(bounds.Count("the answer passed its bound of 8388608 bytes, and the request fails"), 0);
}

TEST_F(BootTest, AReportServerThatNeverStopsAnsweringIsLeftAfterTheFirstKilobytes) {
    server.Route("/reports", [](const Serve::Request&) { return Serve::Response{.body = "received"}; });
    server.AddFault({.kind = Serve::FaultKind::Endless, .path = "/reports"});
    SetParameter("report_url2", server.GetUrl("/reports"));
    ASSERT_TRUE(Boot());
    // A good start sends five step reports. No endless answer may still be under way, which means
    // that the client has ended them all itself.
    StepUntil([&] { return server.CountRequests("/reports") == 5 && server.GetEndlessAnswersUnderWay() == 0; });
    // What the buffers of five loopback connections hold, at most.
    EXPECT_LT(server.GetEndlessBytesSent(), int64_t{5} * (64 << 20));
}

TEST_F(BootTest, AnAnswerThatNoScriptReadsIsLeftAfterTheFirstKilobytes) {
    const std::string file = data.Write("upload.txt", "content").string();
    server.Route("/fetch", [](const Serve::Request&) { return Serve::Response{.body = "fetched"}; });
    server.Route("/put", [](const Serve::Request&) { return Serve::Response{.body = "stored"}; });
    server.AddFault({.kind = Serve::FaultKind::Endless, .path = "/fetch"});
    server.AddFault({.kind = Serve::FaultKind::Endless, .path = "/put"});
    ASSERT_TRUE(Boot());
    // Far above what the socket buffers hold, so that only an answer ended early stays below it.
    UtilVellum::SetMaxAnswerBytes(int64_t{1} << 30);
    // The limit is shared by the whole process and would otherwise carry over into later tests.
    const ScopeExit restore([] { UtilVellum::SetMaxAnswerBytes(UtilVellum::kDefaultMaxAnswerBytes); });

    UtilVellum::RequestGet(server.GetUrl("/fetch"), {}, 60);
    ASSERT_TRUE(UtilVellum::Upload(server.GetUrl("/put"), file, {}, 60));
    StepUntil([&] {
        return server.CountRequests("/fetch") + server.CountRequests("/put") == 2 &&
               server.GetEndlessAnswersUnderWay() == 0;
    });
    EXPECT_LT(server.GetEndlessBytesSent(), int64_t{2} * (64 << 20));
}

TEST_F(BootTest, AHugeRootInTheQueryAnswerIsCutInEveryLineThatNamesIt) {
    SetParameter("update_url", server.GetUrl("/dead"));
    // The second root is 2 MiB long and just as dead, so the start fails after naming both.
    SetParameter("update_url2", server.GetUrl("/dead/") + std::string(2 << 20, 'u'));
    const LogCapture lines;
    BeginBoot();
    WebGLLoginLog::Open();
    EXPECT_FALSE(FinishBoot());
    // Makes sure that there are lines naming the roots, as the loop below would pass on an empty
    // log.
    EXPECT_GT(lines.Count("[WebGLUPdateUrl] SetCDN: url=http"), 1);
    for (const LogCapture::Line& line : lines.GetLines()) {
        EXPECT_LT(line.text.size(), 4 * Log::kMaxArgumentLength) << line.text.substr(0, 100);
    }
    // The login log, which a report sends, names the downloads of the start.
    const std::vector<std::string_view> loginLines = Split(WebGLLoginLog::BuildReportText(), '\n');
    EXPECT_GT(loginLines.size(), 10U);
    for (const std::string_view line : loginLines) {
        EXPECT_LT(line.size(), 4 * Log::kMaxArgumentLength) << line.substr(0, 100);
    }
}

TEST_F(BootTest, TwoEqualDeadRootsAreTriedOnce) {
    AskForReports();
    SetParameter("update_url", server.GetUrl("/dead"));
    SetParameter("update_url2", server.GetUrl("/dead/"));
    ExpectFailure(" Lua加载不成功");
    // The trailing slash makes no difference. Trying both roots would give 16 requests instead of
    // 8.
    EXPECT_EQ(server.CountRequests("/dead/lzmas/initcfg"), 8);
    // Reports travel side by side and nothing holds the downloads here, so their order is left
    // open.
    EXPECT_THAT(AwaitReportedSteps(3), testing::UnorderedElementsAre("9000", "9005", "9006"));
}

TEST_F(BootTest, AnAuditAnswerIsReadWithTheKeyOfThePackage) {
    constexpr std::string_view kKey = "k3yOfTheAuditServer0123456789abc";
    CookSources({{"resources/WebGLPlatSetting.asset",
                  Format(R"({{"class": "WebGLPlatSetting", "platType": "Android", "auditKey": "{0}"}})", kKey)}});
    // The server's form: a digit, that many fillers, then the text's units XORed with the key, all in Base64.
    std::u16string units = ToUtf16(Format(R"({{"param_list": {{"update_url": "{0}"}},
                                              "version_info": {{"assets_info": {{"version": "{1}_1"}}}}}})",
                                          server.GetUrl(server.kFirstRoot), assetVersion));
    for (size_t index = 0; index < units.size(); ++index) {
        // The key repeats over the UTF-16 units. Text and key are plain ASCII, so the results stay
        // in that range and survive the conversion to UTF-8.
        units[index] ^= static_cast<char16_t>(kKey[index % kKey.size()]);
    }
    // The digit 2 announces the two fillers a and b.
    server.SetContent("audit.txt", StringUtil::ToBase64Str("2ab" + ToUtf8(units)));
    WebGLChannelAgent::queryUrlOverride = server.GetUrl("/content/audit.txt?os={{os}}");
    ASSERT_TRUE(Boot());
    EXPECT_EQ(Loader().GetAssetVersion(), assetVersion);
    EXPECT_EQ(server.CountRequests(server.kQueryPath), 0);

    StopClient();
    // Without its first unit, the rest meets the key one place off, so it decodes but is no JSON.
    // The digit 0 stands for no fillers.
    server.SetContent("audit.txt", StringUtil::ToBase64Str("0" + ToUtf8(units.substr(1))));
    ExpectFailure("Query解析失败");
}

TEST_F(BootTest, ABlockedPlayerIsToldSoAndNothingIsDownloaded) {
    AskForReports();
    server.PatchQueryAnswer(R"({"ret": "login block", "msg": {"ip": "10.0.0.7"}})");
    // The address in the message comes from the answer. Step 9001 is the only one reported, and no
    // pack is asked for.
    ExpectFailure("IP已被封禁：10.0.0.7");
    EXPECT_THAT(AwaitReportedSteps(1), ElementsAre("9001"));
    EXPECT_EQ(server.CountRequests("lzmas"), 0);
}

TEST_F(BootTest, AHostPagesPreloaderIsWaitedForAndItsAnswerTaken) {
    CookSources({{"resources/WebGLPlatSetting.asset",
                  R"({"class": "WebGLPlatSetting", "platType": "Alipay", "isUseRGUI": true})"}});
    const std::string answer = Format(R"({{"param_list": {{"update_url": "{0}"}},
                                           "version_info": {{"assets_info": {{"version": "{1}_1"}}}}}})",
                                      server.GetUrl(server.kFirstRoot), assetVersion);
    // Plays the part of the host page, which leaves its answer and flags in the stored settings
    // before the client starts.
    StoredSettings::SetInt("JS_START_REQUIRE_QUERY_FLAG_KEY", 1);
    StoredSettings::SetString("PRELOAD_QUERY_DATA_CACHE_KEY", answer);
    StoredSettings::SetInt("PRELOAD_ASSET_START_FLAG_KEY", 1);
    BeginBoot();
    StepUntil([] { return Loader().GetState(LoadStepType::VersionTxt) == LoadStepState::LoadSucc; });
    // The answer is removed once taken, so a later start cannot pick up an old one.
    EXPECT_FALSE(StoredSettings::HasKey("PRELOAD_QUERY_DATA_CACHE_KEY"));

    // The page is still fetching the packs, so the client waits for it.
    Advance(1s);
    // One second has passed and the step has still not begun, as the page's end flags are missing.
    EXPECT_EQ(Loader().GetState(LoadStepType::InitCfgLzma), LoadStepState::WaitLoad);
    for (const char* key :
         {"PRELOAD_INIT_CFG_END_FLAG_KEY", "PRELOAD_INIT_RES_END_FLAG_KEY", "PRELOAD_LUA_LOGIN_END_FLAG_KEY"}) {
        StoredSettings::SetInt(key, 1);
    }
    EXPECT_TRUE(FinishBoot());
    EXPECT_EQ(server.CountRequests(server.kQueryPath), 0);
    EXPECT_EQ(Loader().GetAssetVersion(), assetVersion);
}

TEST_F(BootTest, AVersionThatWouldLeaveTheCacheIsRefused) {
    // Used as part of a path, these dots would climb out of the folder, so the start fails instead
    // of falling back.
    SetVersionText("../../x_1");
    ExpectFailure("version is Invalid: ../../x_1");
}

TEST_F(BootTest, AFaultyPackageOfferIsPassedOverAndOneThatTheHostRefusesFailsTheStart) {
    // This offer names a version but no url, so there is nothing to fetch and the start goes on.
    server.PatchQueryAnswer(R"({"param_list": {"switch_list": {"update_package": true}},
                                "version_info": {"package_info": {"version": "99.9.9", "md5": "ff"}}})");
    EXPECT_TRUE(Boot());
    StopClient();
    // Adds the url that the earlier offer lacked, since patches build on each other. The client
    // now acts on the offer, and the start fails with it.
    server.PatchQueryAnswer(R"({"version_info": {"package_info": {"url": "http://127.0.0.1/game"}}})");
    ExpectFailure("执行换包失败");
}

TEST_F(BootTest, ADamagedPackComesFromTheOtherRootAndDamagedScriptsNeverRun) {
    server.AddFault({.kind = Serve::FaultKind::Corrupt, .path = "/content/lzmas/initres"});
    // The fault above names the folder of one root, so initres can come from another. This one
    // matches the pack wherever it is asked for, which leaves no sound copy.
    server.AddFault({.kind = Serve::FaultKind::Corrupt, .path = "login_ab"});
    ExpectFailure(" Lua加载不成功");
    EXPECT_EQ(Loader().GetState(LoadStepType::InitResLzma), LoadStepState::LoadSucc);
    EXPECT_EQ(Loader().GetState(LoadStepType::LoginLuaLzma), LoadStepState::LoadFail);

    server.ClearFaults();
    GameRoot::GetInstance()->Restart();
    // Succeeds only if the damaged downloads of the failed start are not used again.
    EXPECT_TRUE(FinishBoot());
}

TEST_F(BootTest, ARestartInMidDownloadStartsAfresh) {
    server.AddFault({.kind = Serve::FaultKind::Hold, .path = "initres"});
    BeginBoot();
    StepUntil([&] { return server.GetHeldCount() > 0; });
    GameRoot::GetInstance()->Restart();
    server.ClearFaults();
    EXPECT_TRUE(FinishBoot());
    // One line, not two: the download that the restart cut off must not complete the old start as
    // well.
    EXPECT_EQ(logs.Count("OnAllSucc"), 1);
}

TEST_F(BootTest, AfterARestartTheFirstStepWaitsATenthOfASecondFromTheNewStart) {
    constexpr int kMaxRestartFrames = 10;
    ASSERT_TRUE(Boot());
    const Handle<GameRoot> oldRoot = GameRoot::GetInstance();
    oldRoot->Restart();
    // Long frames between the last frame of the old root and the start of the new one, which no service ticks through.
    const auto hasNewRootStarted = [&] {
        // The handle turns false once the old root is destroyed. Only then can the instance be the
        // new root, and its Lua state shows that it has started.
        return !oldRoot && GameRoot::GetInstance() && GameRoot::GetInstance()->GetLuaState();
    };
    for (int frame = 0; frame < kMaxRestartFrames && !hasNewRootStarted(); ++frame) {
        // If the wait were measured from a clock reading older than these frames, it would be over
        // at once and the first check below would fail.
        Step(1, 500ms);
    }
    ASSERT_TRUE(hasNewRootStarted());

    EXPECT_EQ(Loader().GetState(LoadStepType::QueryUrl), LoadStepState::WaitLoad);
    Advance(80ms);
    EXPECT_EQ(Loader().GetState(LoadStepType::QueryUrl), LoadStepState::WaitLoad);
    // 80 + 40 = 120 ms since the new start, just past the tenth of a second.
    Advance(40ms);
    EXPECT_NE(Loader().GetState(LoadStepType::QueryUrl), LoadStepState::WaitLoad);
    EXPECT_TRUE(FinishBoot());
}

TEST_F(BootTest, TheLoadingBlockRunsOnceTwiceOrNever) {
    // A pass writes ten of the files that wait for the disk.
    constexpr int kFilesPerPass = 10;
    ASSERT_TRUE(Boot());
    int written = 0;
    // Forty files make four passes, as many as the checks below use up: 1 + 2 + 0 + 1.
    for (int index = 0; index < 4 * kFilesPerPass; ++index) {
        WebGLLoadCache::TryWriteCache({.bundleName = Format("b{0}", index),
                                       .size = 1,
                                       .content = {0},
                                       .isOpenAfterWrite = false,
                                       .writeComplete = [&](const BundlePtr&, LoadResult) { ++written; }},
                                      false);
    }
    const auto countPassesAfter = [&](std::string_view script) {
        Run(script);
        Step();
        // Reads the files written in this one frame and resets the counter, so each check starts
        // from zero.
        return std::exchange(written, 0) / kFilesPerPass;
    };
    EXPECT_EQ(countPassesAfter(""), 1);
    EXPECT_EQ(countPassesAfter("WebGLGameEngineEvent.SetIsInFullScreenView(true)"), 2);
    // Full screen has to be off again, or its extra pass would blur the counts for the priority
    // setting.
    Run("WebGLGameEngineEvent.SetIsInFullScreenView(false)");
    EXPECT_EQ(countPassesAfter("ScriptCall.SetLoadUpdateLoopInNormalPriority(0)"), 0);
    EXPECT_EQ(countPassesAfter("ScriptCall.SetLoadUpdateLoopInNormalPriority(1)"), 1);
}

}  // namespace
}  // namespace Lightfoot
