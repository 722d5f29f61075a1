/*
 * Drives the whole client with its profile window and checks what the window shows and what
 * reaches the report service. StartProfiling brings the client up; a test then taps items by name
 * and steps frames until the console text, an item's state or a callback shows that an upload has
 * ended. Stored files and recorded requests are compared with figures that follow from the
 * controlled clock and the fixed start-up script. Faults on the report path hold or refuse chosen
 * uploads, which makes the states between a tap and its answer visible.
 */
#include "client/devtools/profiling/profile_window.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "app/game_root.h"
#include "base/strings.h"
#include "client/devtools/profiling/profile_controls.h"
#include "client/devtools/profiling/profiling_registration.h"
#include "client/devtools/profiling/webgl_cpu_profile.h"
#include "client/devtools/profiling/webgl_generate_reports.h"
#include "client/devtools/profiling/webgl_lua_profile.h"
#include "client/devtools/profiling/webgl_memory_profile.h"
#include "client/host/webgl_player_prefs.h"
#include "client/rgui/controls/selectables/rgui_button.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/shell/system_infos.h"
#include "client/shell/timing/srp_time.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/canvas_renderer.h"
#include "engine/ui/events/execute_events.h"
#include "engine/ui/widgets/selectable.h"
#include "engine/ui/widgets/text.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// The returned name becomes the prefix of the uploaded files, as in sample_fps_graph.csv. The
// count of 2048 kilobytes is what the memory table shows as 2.0 in its Lua column.
constexpr std::string_view kStartup = R"(
    callbacks = {}
    function ScriptUtil_InvokeFun_Param_Number_Object(id, number, object) callbacks[id](number, object) end
    function GetLuaProfileName() return "sample" end
    function Collectgarbage(option) if option == "count" then return 2048 end return 0 end
)";

// Text that ends in a line break yields an empty last entry, which is why the loops over table
// rows stop one short of the end.
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    for (const std::string_view line : Split(text, "\n")) {
        lines.emplace_back(line);
    }
    return lines;
}

Handle<GameObject> WindowObject() {
    return GameObject::Find("GameRoot/UILayer/ProfileWindow");
}

// The window and the path must exist, as nothing is checked on the way. To ask whether there is a
// window at all, use WindowObject, which then returns an empty handle.
Handle<GameObject> Child(std::string_view path) {
    return WindowObject()->GetTransform()->Find(path)->GetGameObject();
}

std::string Console() {
    return Child("BackGround/bg/ConsoleTxt")->GetComponent<Text>()->GetText();
}

/// The whole client in profile mode against a report service on loopback, with the window of the project's content.
class ProfileWindowTest : public ClientTest {
protected:
    ProfileWindowTest() { addsProjectContent = true; }

    void TearDown() override {
        // The flag is static and outlives the client. Clearing it here keeps it from the next test
        // even when the one that set it fails halfway.
        SystemInfos::SetIsInsideNetWork(false);
        ClientTest::TearDown();
    }

    // Both usesRGUI and startup are read here, so a test that wants other values sets them before
    // the call. Without useProfile nothing is clicked, since there may be no window to find.
    void StartProfiling(bool useProfile = true) {
        const std::string setting = Format(
            R"({{"class": "WebGLPlatSetting", "platType": "Android", "isUseRGUI": {0}, "useProfile": {1},
                 "reportUrl": "{2}"}})",
            usesRGUI ? "true" : "false", useProfile ? "true" : "false", server.GetProfileReportUrl());
        StartClient({{"resources/WebGLPlatSetting.asset", setting}, {"lua/lib/startup.lua", startup}});
        if (useProfile) {
            // The buttons take clicks only while the panel is shown.
            Click(Child("Toggle"));
        }
    }

    static ProfileWindow& Window() { return GameRoot::GetInstance()->GetProfileWindow(); }

    // Throws on an unknown name, so that a misspelt or missing item fails the test with its name
    // instead of a null dereference.
    static const ProfileWindow::ProfileItem& Item(std::string_view name) {
        const ProfileWindow::ProfileItem* item = Window().FindItem(name);
        if (!item) {
            throw std::runtime_error(Format("no item {0}", name));
        }
        return *item;
    }

    static std::string Label(std::string_view name) { return Item(name).text->GetText(); }

    // The event is handed straight to the target's handlers with a default pointer, so neither its
    // position on the screen nor anything covering it matters.
    static void Click(const Handle<GameObject>& target) {
        PointerEventData pointer;
        ExecuteEvents::Execute(target, EventTriggerType::PointerClick, pointer);
    }

    static void Tap(std::string_view name) { Click(Item(name).button->GetGameObject()); }

    /// The uploads of that file, in order.
    std::vector<Serve::Request> Uploads(std::string_view fileName) const {
        std::vector<Serve::Request> found;
        for (Serve::Request& request : server.GetRequests(Serve::ContentServer::kProfileReportPath)) {
            if (!request.form.empty() && request.form.front().fileName == fileName) {
                found.push_back(std::move(request));
            }
        }
        return found;
    }

    std::string startup{kStartup};

    // A report that was never stored reads as "(none)", which makes a comparison fail with
    // readable text rather than throw.
    std::string Stored(std::string_view name) const { return server.GetStoredReport(name).value_or("(none)"); }

    void WaitForConsole(std::string_view text) {
        StepUntil([&] { return Console() == text; });
    }

    template <class Profile>
    static Profile& GetProfile(WebGLProfileType type) {
        // The cast to a reference throws std::bad_cast when the type value and the class asked for
        // don't belong together.
        return dynamic_cast<Profile&>(WebGLProfiles::GetProfile(type));
    }
};

TEST_F(ProfileWindowTest, OutsideProfileModeThereIsNoWindowAndNothingIsUploaded) {
    StartProfiling(false);
    EXPECT_FALSE(WebGLProfiles::IsOpenProfile());
    EXPECT_FALSE(WindowObject());
    EXPECT_FALSE(Window().IsOpen());
    EXPECT_FALSE(WebGLProfiles::GetProfile(WebGLProfileType::WebGLFpsProfile).IsOpen());
    Step(100);
    EXPECT_EQ(server.CountRequests(Serve::ContentServer::kProfileReportPath), 0);
}

TEST_F(ProfileWindowTest, TheStoredSwitchOpensTheWindowToo) {
    // The stored switch must be set before the start, where it wins over useProfile being false.
    // It is deleted at the end so that it can't open the window in a later test.
    WebGLPlayerPrefs::SetInt("openprofile_v2", 1);
    StartProfiling(false);
    EXPECT_TRUE(Window().IsOpen());
    EXPECT_TRUE(WebGLProfiles::IsOpenProfile());
    EXPECT_TRUE(WindowObject());
    WebGLPlayerPrefs::DeleteKey("openprofile_v2");
}

TEST_F(ProfileWindowTest, TheWindowListsEveryProfileAndStartsThoseThatOpenByThemselves) {
    StartProfiling();
    ASSERT_TRUE(WindowObject());
    EXPECT_FALSE(Child("BackGround/Panel/CommonBtn1")->IsActiveSelf());
    // StartProfiling has already shown the panel, so this click hides it and the next one brings
    // it back.
    Click(Child("Toggle"));
    EXPECT_FALSE(Child("BackGround")->IsActiveSelf());
    Click(Child("Toggle"));

    const Handle<Transform> panel = Child("BackGround/Panel")->GetTransform();
    constexpr int kTemplatesAndSummary = 3;
    constexpr int kLuaPanelButtons = 3;
    constexpr int kProfileButtons = 22;
    // That is 3 + 22 + 3 = 28 children, of which the last 25 are read as labels. The three buttons
    // of the Lua panel sit directly after the Lua profile's own button.
    ASSERT_EQ(panel->GetChildCount(), kTemplatesAndSummary + kProfileButtons + kLuaPanelButtons);
    std::vector<std::string> labels;
    for (int index = kTemplatesAndSummary; index < panel->GetChildCount(); ++index) {
        labels.push_back(panel->GetChild(index)->GetGameObject()->GetComponentInChildren<Text>(true)->GetText());
    }
    EXPECT_THAT(labels,
                ElementsAre("结束ErrorLog", "打开LuaProfile", "开始Cpu", "开始Mem", "结束监测", "结束FpsProfile",
                            "开始CpuProfile", "结束GLRenderInfo", "结束MemProfile", "结束Download", "结束Load",
                            "结束AssetBundle", "结束Asset", "结束GameObject", "结束Login", "打开Power",
                            "结束ParticleSystem", "结束Skin", "结束Effect", "结束Scene", "结束UI", "开始FrameDebug",
                            "打开Verify", "结束Socket", "结束ScriptWrap"));
    const auto& items = Window().GetItems();
    // Of the 18 that start by themselves, the Lua profile has a panel of its own, which is closed again at once.
    constexpr int kCollectingByThemselves = 17;
    EXPECT_EQ(std::ranges::count(items, ProfileState::Collect, &ProfileWindow::ProfileItem::state),
              kCollectingByThemselves);
    EXPECT_EQ(Item("LuaProfile").state, ProfileState::None);
    EXPECT_EQ(Child("BackGround/Panel/GenerateReportsBtn")->GetComponentInChildren<Text>()->GetText(), "生成分析报告");
    EXPECT_TRUE(WebGLProfiles::GetProfile(WebGLProfileType::WebGLFpsProfile).IsOpen());
    EXPECT_FALSE(WebGLProfiles::GetProfile(WebGLProfileType::WebGLCpuProfile).IsOpen());

    // The RGUI copies answer through their RGUI components.
    const RGUINode* node = RGUINodeTree::GetNodeInGo(Item("CpuProfile").button->GetGameObject());
    ASSERT_NE(node, nullptr);
    EXPECT_NE(node->entity->GetCom(ComType::Button), nullptr);
    Tap("CpuProfile");
    EXPECT_EQ(Label("CpuProfile"), "结束CpuProfile");
    EXPECT_TRUE(WebGLProfiles::GetProfile(WebGLProfileType::WebGLCpuProfile).IsOpen());
    // Once the game's own interface shows, the engine-UI canvases rebuild only while the shown panel asks them to.
    GameRoot::GetInstance()->DestoryLoaderView();
    Tap("CpuProfile");
    EXPECT_EQ(Label("CpuProfile"), "上传中");
    Step();
    const Handle<Mesh> label = Item("CpuProfile").text->GetGameObject()->GetComponent<CanvasRenderer>()->GetMesh();
    ASSERT_TRUE(label);
    constexpr int kCornersOfAGlyph = 4;
    // The three characters of the new label make 12 vertices. The label before it had twelve
    // characters and would give 48, so a mesh that was not rebuilt is noticed.
    EXPECT_EQ(label->GetVertexCount(), 3 * kCornersOfAGlyph);

    Click(Child("Toggle"));
    EXPECT_FALSE(Child("BackGround")->IsActiveSelf());
    Click(Child("Toggle"));
    EXPECT_TRUE(Child("BackGround")->IsActiveSelf());
}

TEST_F(ProfileWindowTest, AStartUpScriptThatFailsStillStartsTheProfiles) {
    // The error is raised on a line after the definitions, so the functions of kStartup exist
    // although the script as a whole fails.
    startup += "error('the start-up script breaks')";
    StartProfiling();
    ASSERT_TRUE(GameRoot::GetInstance()->HasStartupScriptFailed());
    EXPECT_EQ(Item("FpsProfile").state, ProfileState::Collect);
    EXPECT_EQ(Label("LuaProfile"), "打开LuaProfile");
    EXPECT_TRUE(WebGLProfiles::GetProfile(WebGLProfileType::WebGLMemoryProfile).IsOpen());
}

TEST_F(ProfileWindowTest, EngineButtonsKeepOnlyTheWindowsListener) {
    usesRGUI = false;
    StartProfiling();
    const Handle<Button> button = Item("CpuProfile").button;
    EXPECT_EQ(button->onClick.GetCount(), 1u);
    Tap("CpuProfile");
    EXPECT_EQ(Item("CpuProfile").state, ProfileState::Collect);

    // A listener given later replaces the window's, as the window's replaced the template's.
    int taps = 0;
    ListenButtonClick(button, [&] { ++taps; });
    Tap("CpuProfile");
    EXPECT_EQ(taps, 1);
    // The window's own listener would have moved the item on to Uploading. The unchanged state
    // shows that it was replaced and not merely joined by the new one.
    EXPECT_EQ(Item("CpuProfile").state, ProfileState::Collect);

    Click(Child("Toggle"));
    EXPECT_FALSE(Child("BackGround")->IsActiveSelf());
}

TEST_F(ProfileWindowTest, TheFrameRateReportIsUploadedOnceAndAFailureLetsTheNextTapCollectAgain) {
    StartProfiling();
    // Frames last 20 ms here, so 500 of them are ten seconds, and the rows read 50.0 frames per
    // second and 20 ms.
    Step(500);
    Tap("FpsProfile");
    EXPECT_EQ(Label("FpsProfile"), "上传中");
    EXPECT_EQ(Console(), "正在上传，请稍候...");
    // A tap during the upload must change nothing: the state stays, and further down exactly one
    // upload is counted.
    Tap("FpsProfile");
    EXPECT_EQ(Item("FpsProfile").state, ProfileState::Uploading);
    WaitForConsole("FpsProfile上传成功");
    EXPECT_EQ(Label("FpsProfile"), "开始FpsProfile");

    const std::vector<Serve::Request> uploads = Uploads("sample_fps_graph.csv");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].method, "POST");
    EXPECT_EQ(uploads[0].query, "game_id=pk42_tb_dev");
    ASSERT_EQ(uploads[0].form.size(), 1u);
    EXPECT_EQ(uploads[0].form[0].name, "file");
    EXPECT_EQ(uploads[0].form[0].contentType, "application/txt");
    const std::vector<std::string> rows = Lines(Stored("sample_fps_graph.csv"));
    ASSERT_GE(rows.size(), 10u);
    EXPECT_EQ(rows[0], "AvgFPS, FrameTime(ms), LuaTime(ms), Event");
    EXPECT_THAT(rows[1], StartsWith("50.0,20,"));
    EXPECT_THAT(rows[1], HasSubstr(",Show{AvgFps:"));
    // Only the first row may carry the Show event. The last entry is the empty rest after the
    // final line break and is left out.
    for (size_t row = 2; row + 1 < rows.size(); ++row) {
        EXPECT_THAT(rows[row], StartsWith("50.0,20,")) << row;
        EXPECT_THAT(rows[row], testing::Not(HasSubstr("Show{")));
    }

    server.AddFault({.kind = Serve::FaultKind::Refuse, .path = "/profile/report", .nth = 1, .status = 500});
    Tap("FpsProfile");
    Step(60);
    Tap("FpsProfile");
    StepUntil([] { return Item("FpsProfile").state == ProfileState::UploadFail; });
    EXPECT_THAT(Console(), StartsWith("FpsProfile上传失败，原因："));
    // The text must be longer than its prefix, so a failure without a reason is caught too.
    EXPECT_GT(Console().size(), std::string_view("FpsProfile上传失败，原因：").size());
    EXPECT_EQ(Label("FpsProfile"), "开始FpsProfile");
    Tap("FpsProfile");
    EXPECT_EQ(Item("FpsProfile").state, ProfileState::Collect);
    EXPECT_TRUE(WebGLProfiles::GetProfile(WebGLProfileType::WebGLFpsProfile).IsOpen());
}

TEST_F(ProfileWindowTest, TheCpuTraceNestsTheScriptStepInTheFrameAndIsWrittenOverFrames) {
    StartProfiling();
    // Lets the script move the test clock. The looper's 3 ms fall inside LuaLooper_Update and
    // appear as a duration of 3000, since the trace counts in microseconds; the frame's span has
    // to enclose them.
    GetLua().SetGlobal(
        "spend", std::function([this](int milliseconds) { clock.Advance(std::chrono::milliseconds(milliseconds)); }));
    Run("spender = function() spend(3) end; Vellum.Looper.Add(spender)");
    Tap("CpuProfile");
    Step(5);
    Tap("CpuProfile");
    WaitForConsole("CpuProfile上传成功");
    const nlohmann::json trace = nlohmann::json::parse(Stored("sample_cpuprofile.json"));
    const auto first = [&](std::string_view name) {
        for (const nlohmann::json& event : trace["traceEvents"]) {
            if (event["name"] == name) {
                return event;
            }
        }
        throw std::runtime_error(Format("no {0}", name));
    };
    const nlohmann::json frame = first("GameRoot_Update");
    const nlohmann::json script = first("LuaLooper_Update");
    EXPECT_EQ(script["ph"], "X");
    EXPECT_EQ(script["pid"], 1);
    EXPECT_EQ(script["dur"], 3000);
    EXPECT_GE(script["ts"], frame["ts"]);
    EXPECT_LE(script["ts"].get<int64_t>() + 3000, frame["ts"].get<int64_t>() + frame["dur"].get<int64_t>());
    // Left in place, the function would go on advancing the clock by 3 ms in each frame stepped
    // below.
    Run("Vellum.Looper.Remove(spender)");

    auto& cpu = GetProfile<WebGLCpuProfile>(WebGLProfileType::WebGLCpuProfile);
    cpu.Start();
    // No frame is stepped between Start and Stop, so the trace holds just these 1000 spans, which
    // with two more lines make the 1002 expected. The eleven frames depend on how much of the
    // trace one frame writes, so changing that share changes the count.
    for (int span = 0; span < 1000; ++span) {
        cpu.Begin("Long");
        clock.Advance(2ms);
        cpu.End();
    }
    std::optional<bool> stored;
    cpu.Stop([&](bool success, const std::string&) { stored = success; });
    int frames = 0;
    while (cpu.IsStepReporting()) {
        Step();
        ++frames;
    }
    EXPECT_EQ(frames, 11);
    StepUntil([&] { return stored.has_value(); });
    EXPECT_EQ(Lines(Stored("sample_cpuprofile.json")).size(), 1002u);

    // Without the reset the wait would end at once on the former answer. A run without spans must
    // still give a complete JSON document with an empty list.
    stored.reset();
    cpu.Start();
    cpu.Stop([&](bool success, const std::string&) { stored = success; });
    StepUntil([&] { return stored.has_value(); });
    EXPECT_EQ(Stored("sample_cpuprofile.json"), "{\n\"traceEvents\": [\n]}");
}

TEST_F(ProfileWindowTest, ATraceKeepsItsTimesBeyondTheRangeOf32BitTicks) {
    StartProfiling();
    auto& cpu = GetProfile<WebGLCpuProfile>(WebGLProfileType::WebGLCpuProfile);
    cpu.Start();
    // The 10 MHz stopwatch passes 2^31 ticks after about 215 s.
    clock.Advance(300s);
    // By now the stopwatch stands at 3,000,000,000 ticks, above the 2,147,483,647 that a signed
    // 32-bit value can hold. The expected start is the same 300 s in microseconds, counted from
    // Start.
    cpu.Begin("Late");
    clock.Advance(2ms);
    cpu.End();
    std::optional<bool> stored;
    cpu.Stop([&](bool success, const std::string&) { stored = success; });
    StepUntil([&] { return stored.has_value(); });

    const nlohmann::json events = nlohmann::json::parse(Stored("sample_cpuprofile.json"))["traceEvents"];
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "Late");
    EXPECT_EQ(events[0]["dur"], 2000);
    EXPECT_EQ(events[0]["ts"], 300'000'000);
}

TEST_F(ProfileWindowTest, MemoryIsSampledEverySecondAndEveryRequestForTheTableIsAnswered) {
    StartProfiling();
    // At 20 ms a frame, 150 frames are three seconds and give about three samples. The bounds of 4
    // and 6 lines include the heading and the empty last entry.
    Step(150);
    Tap("MemProfile");
    WaitForConsole("MemProfile上传成功");
    const std::vector<std::string> rows = Lines(Stored("sample_mem_graph.csv"));
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows[0], "Heap,Reserve,Graphic,Lua,Event");
    EXPECT_LE(rows.size(), 6u);
    for (size_t row = 1; row + 1 < rows.size(); ++row) {
        EXPECT_THAT(rows[row], testing::EndsWith(",2.0,")) << row;
    }
    EXPECT_EQ(Uploads("sample_memlog.txt").size(), 1u);

    Tap("MemProfile");
    Step(60);
    auto& memory = GetProfile<WebGLMemoryProfile>(WebGLProfileType::WebGLMemoryProfile);
    std::vector<std::string> answers;
    std::string summary;
    // The stop and the summary are requested without a frame between them, and both callbacks must
    // come. The earlier tap, this stop and the summary each upload the table, which makes three.
    // The answers and the summary text are held by reference and have to outlive the wait.
    memory.Stop([&](bool success, const std::string&) { answers.push_back(Format("stop {0}", success)); });
    memory.GenerateReport(summary,
                          [&](bool success, const std::string&) { answers.push_back(Format("summary {0}", success)); });
    StepUntil([&] { return answers.size() == 2; });
    EXPECT_THAT(answers, ElementsAre("stop True", "summary True"));
    EXPECT_EQ(Uploads("sample_mem_graph.csv").size(), 3u);
    EXPECT_EQ(Lines(Stored("sample_mem_graph.csv")).size(), 2u);
    EXPECT_THAT(summary, StartsWith("\n【GLRenderInfo】\n内存峰值：Reserve:"));
    EXPECT_THAT(summary, testing::EndsWith(", Lua:2.0\n"));
}

TEST_F(ProfileWindowTest, TheSummaryWalksEveryProfileAndReportsItsOwnUpload) {
    StartProfiling();
    // Stopped, the error log and the script summary add no uploads of their own to the analyses.
    Tap("ErrorLog");
    GetProfile<WebGLLuaProfile>(WebGLProfileType::WebGLLuaProfile).OnClickSummaryProfileBtn();
    // Their shared lists go up unwatched; they must be in before the faults below count the uploads.
    const auto isMergeDone = [&](std::string_view prefix) {
        // Equal counts also hold at 0 == 0, before anything was uploaded. The wait below therefore
        // also asks for the error log's final state and for a first Lua summary file.
        return Uploads(Format("{0}summary_Android_pk42_tb_dev.csv", prefix)).size() ==
               Uploads(Format("{0}ignore_Android_pk42_tb_dev.csv", prefix)).size();
    };
    StepUntil([&] {
        return Item("ErrorLog").state == ProfileState::None && isMergeDone("alldevice_errorlog_") &&
               !Uploads("alldevice_lua_summary_Android_pk42_tb_dev.csv").empty() && isMergeDone("alldevice_lua_");
    });
    const Handle<GameObject> button = Child("BackGround/Panel/GenerateReportsBtn");
    // Views, login, bundles, objects, assets, loads, downloads, scene, effect, skin, particle systems, four graphics
    // tables, memory log, memory table, frame rate, summary.
    constexpr int kUploadsOfAnAnalysis = 19;
    // The nineteenth upload is the summary itself. Holding it freezes the analysis at its end,
    // with the last type still on the console.
    server.AddFault({.kind = Serve::FaultKind::Hold, .path = "/profile/report", .nth = kUploadsOfAnAnalysis});
    Click(button);
    EXPECT_EQ(button->GetComponentInChildren<Text>()->GetText(), "正在分析...");
    // The analysis walks the types from the last to the first.
    constexpr int kTypes = ToUnderlying(WebGLProfileType::MaxCount);
    // The walk runs downwards, so the type with the value kTypes - 1 has place 1 and the type with
    // the value 0 has place kTypes. The Lua profile is the latter, hence its {0}/{0} below.
    constexpr int kUIPlace = kTypes - ToUnderlying(WebGLProfileType::WebGLUIProfile);
    EXPECT_EQ(Console(), Format("正在分析: SrpEngine.WebGL.WebGLUIProfile,{0}/{1}", kUIPlace, kTypes));
    StepUntil([&] { return server.GetHeldCount() == 1; });
    EXPECT_EQ(Console(), Format("正在分析: SrpEngine.WebGL.WebGLLuaProfile,{0}/{0}", kTypes));
    // A click while the analysis runs must not start a second one, which the single upload of the
    // summary confirms afterwards.
    Click(button);
    server.ClearFaults();
    WaitForConsole("分析完成");
    EXPECT_EQ(button->GetComponentInChildren<Text>()->GetText(), "生成分析报告");
    EXPECT_EQ(Uploads("sample_reports.txt").size(), 1u);

    const std::string report = Stored("sample_reports.txt");
    const std::vector<std::string> lines = Lines(report);
    EXPECT_THAT(lines[0], testing::MatchesRegex("游戏在线时长:0min, -[0-9:]{8} , 等级:Lv.0 - Lv.-1"));
    EXPECT_EQ(lines[1], "功耗:0格电，0.0格电/分钟");
    const size_t login = report.find("【Login】");
    const size_t memory = report.find("【GLRenderInfo】");
    const size_t frameRate = report.find("【CPU性能】");
    // A section that is not found gives npos, the largest value. Two strict comparisons and the
    // last section being found therefore prove that all three are there and in order.
    EXPECT_LT(login, memory);
    EXPECT_LT(memory, frameRate);
    EXPECT_NE(frameRate, std::string::npos);

    server.AddFault(
        {.kind = Serve::FaultKind::Refuse, .path = "/profile/report", .nth = kUploadsOfAnAnalysis, .status = 500});
    Click(button);
    StepUntil([] { return !WebGLGenerateReports::IsGenerating(); });
    EXPECT_THAT(Console(), StartsWith("上传失败，原因："));
}

TEST_F(ProfileWindowTest, OnTheInternalNetworkThreeSummariesFollowTheGameScene) {
    StartProfiling();
    SystemInfos::SetIsInsideNetWork(true);
    // Reaches the given time in a single long frame, waits for a summary that this may have
    // started, and returns how many were uploaded so far. The times passed must increase, since
    // the frame's length is the difference from the current frame time.
    const auto stepTo = [&](float second) {
        Step(1, std::chrono::duration_cast<std::chrono::nanoseconds>(
                    std::chrono::duration<float>(second - SRPTime::GetFrameTime())));
        StepUntil([] { return !WebGLGenerateReports::IsGenerating(); });
        return Uploads("sample_reports.txt").size();
    };
    stepTo(100.0f);
    Run("WebGLGameEngineEvent.OnExcute('LoginStep_EnterGameScene')");
    // The scene is entered at 100 s, so the summaries fall due 600 s apart, at 700, 1300 and 1900
    // s. Each is checked half a second or more around its time, and the step to 2600.5 shows that
    // no fourth follows.
    EXPECT_EQ(stepTo(699.5f), 0u);
    EXPECT_EQ(stepTo(700.5f), 1u);
    EXPECT_EQ(stepTo(1299.5f), 1u);
    EXPECT_EQ(stepTo(1300.5f), 2u);
    EXPECT_EQ(stepTo(1900.5f), 3u);
    EXPECT_EQ(stepTo(2600.5f), 3u);
    const std::vector<std::string> lines = Lines(Stored("sample_reports.txt"));
    EXPECT_THAT(lines[0], StartsWith("游戏在线时长:30min, "));
    EXPECT_EQ(lines[1], "功耗:0格电，0.0格电/分钟");
}

TEST_F(ProfileWindowTest, ARestartDuringUploadsLeavesTheNewWindowItsOwnProfiles) {
    StartProfiling();
    // With no number given, the fault holds the uploads as they come. Two held requests mean that
    // both the frame rate report and the analysis still wait for an answer when the client
    // restarts.
    server.AddFault({.kind = Serve::FaultKind::Hold, .path = "/profile/report"});
    Tap("FpsProfile");
    Click(Child("BackGround/Panel/GenerateReportsBtn"));
    StepUntil([&] { return server.GetHeldCount() >= 2; });
    // A handle, since the new profile may well be made at the old one's address.
    const Handle<WebGLBaseProfile> before(&WebGLProfiles::GetProfile(WebGLProfileType::WebGLFpsProfile));
    ASSERT_TRUE(RestartClient());
    server.ClearFaults();
    // The frames give answers to the old uploads time to arrive. They must neither change the new
    // item's state nor write to the new console.
    Step(30);
    EXPECT_EQ(Item("FpsProfile").state, ProfileState::Collect);
    EXPECT_EQ(Label("FpsProfile"), "结束FpsProfile");
    EXPECT_EQ(Console(), "");
    EXPECT_FALSE(WebGLGenerateReports::IsGenerating());
    EXPECT_FALSE(before) << "the old window's profile is gone";
}

}  // namespace
}  // namespace Lightfoot
