/*
 * Checks how the host's figures turn into reports, with no window or server involved. Text sent to
 * the JsToVellum object reaches the registered profiles: render records become rows of the four
 * graphics tables and also feed the running scene stay, while a frame capture becomes a text
 * report. The fixture opens the profiles before it takes references to them, and its Frame helper
 * stands in for the client's loop. A render record is measured against the one before it, so a
 * first record sets the reference, and a stay enters the report when the next load begins.
 */
#include <gmock/gmock.h>

#include "base/format.h"
#include "base/strings.h"
#include "client/devtools/profiling/profiling_registration.h"
#include "client/devtools/profiling/webgl_frame_debug_profile.h"
#include "client/devtools/profiling/webgl_gl_render_info_profile.h"
#include "client/devtools/profiling/webgl_scene_profile.h"
#include "client/host/page/js_to_vellum.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "client/shell/timing/srp_time.h"
#include "engine/graphics/view/camera.h"
#include "engine/scene/game_object.h"
#include "tests/support/engine_test.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// What a host page counts over one interval, written as it sends it.
struct HostRecord {
    int bufferData = 0;
    int bufferSubData = 0;
    int dc = 0;
    int triangles = 0;
    int glCommands = 0;
    /// Draw calls, triangles and commands of the scene, role, effect and interface shaders.
    std::array<std::array<int, 3>, 4> categories{};

    // Five totals and four triples make the 17 fields that ParseRecord requires. Only the position
    // tells what a figure means, so the order here has to match the parser's.
    std::string Text() const {
        std::vector<std::string> fields = {std::to_string(bufferData), std::to_string(bufferSubData),
                                           std::to_string(dc), std::to_string(triangles), std::to_string(glCommands)};
        for (const auto& category : categories) {
            for (const int value : category) {
                fields.push_back(std::to_string(value));
            }
        }
        return Join(fields, "|");
    }
};

// Indexes into HostRecord::categories, which runs scene, role, effect, interface.
constexpr size_t kScene = 0;
constexpr size_t kUI = 3;

/// The lines of a report without the header.
std::vector<std::string> Rows(std::string_view report) {
    // The report must have at least its header, since the first line is erased without a check.
    std::vector<std::string> rows;
    for (const std::string_view line : Split(report, '\n', EmptyPieces::Drop)) {
        rows.emplace_back(line);
    }
    rows.erase(rows.begin());
    return rows;
}

/// Fresh profiles from the developer tools' factories.
struct RegisteredProfiles {
    // The fixture inherits from this type because bases are constructed before members: the
    // registry is filled and open by the time the fixture's reference members look up their
    // profiles.
    RegisteredProfiles() {
        RegisterProfiles();
        WebGLProfiles::OnGameStop();
        WebGLProfiles::OpenProfile();
    }
};

/// The profiles of the host's statistics as the registry makes them, fed through the page's receiver.
class HostStatisticsTest : public EngineTest, private RegisteredProfiles {
protected:
    HostStatisticsTest() { Frame(); }

    void TearDown() override {
        // The profiles are stopped while the engine is still up.
        WebGLProfiles::OnGameStop();
        EngineTest::TearDown();
    }

    // Steps the engine first, then the shell's clock, then the profiles, so that the profiles'
    // updates see the time of the frame just made.
    void Frame(int count = 1) {
        for (int frame = 0; frame < count; ++frame) {
            Step();
            // The client's frame loop does these.
            SRPTime::Update();
            WebGLProfiles::GetProfile(WebGLProfileType::WebGLSceneProfile).Update();
            WebGLProfiles::GetProfile(WebGLProfileType::WebGLFrameDebugProfile).Update();
        }
    }

    static void Send(std::string_view method, std::string_view text) {
        JsToVellum::Instance()->GetGameObject()->SendMessage(method, std::string(text));
    }

    template <class Profile>
    static Profile& Get(WebGLProfileType type) {
        // The cast to a reference throws if the registry holds another type under this key, so a
        // wrong registration fails at construction and not later in a test.
        return dynamic_cast<Profile&>(WebGLProfiles::GetProfile(type));
    }

    WebGLGLRenderInfoProfile& gl = Get<WebGLGLRenderInfoProfile>(WebGLProfileType::WebGLGLRenderInfoProfile);
    WebGLSceneProfile& scenes = Get<WebGLSceneProfile>(WebGLProfileType::WebGLSceneProfile);
    WebGLFrameDebugProfile& frameDebug = Get<WebGLFrameDebugProfile>(WebGLProfileType::WebGLFrameDebugProfile);
};

TEST_F(HostStatisticsTest, TheHostRecordIsSeventeenIntegers) {
    // The 7 appears once in this text, so each Replace below spoils exactly one field.
    const std::string good = HostRecord{.dc = 7}.Text();
    EXPECT_TRUE(WebGLGLRenderInfoProfile::ParseRecord(good));
    EXPECT_TRUE(WebGLGLRenderInfoProfile::ParseRecord(good + "|later"));
    // Blanks around a number, a minus sign and a trailing carriage return are accepted; index 16
    // is the last of the 17 values.
    EXPECT_EQ((*WebGLGLRenderInfoProfile::ParseRecord(" 1|-2|3 |4|5|6|7|8|9|10|11|12|13|14|15|16|17\r"))[16], 17);
    // In order: 16 fields, a fraction, a letter, an empty field, an empty text, and a number too
    // large for an int.
    for (const std::string& bad : {good.substr(0, good.rfind('|')), Replace(good, "7", "7.5"), Replace(good, "7", "x"),
                                   Replace(good, "|7|", "||"), std::string(), Replace(good, "7", "99999999999")}) {
        EXPECT_FALSE(WebGLGLRenderInfoProfile::ParseRecord(bad)) << bad;
    }
}

TEST_F(HostStatisticsTest, ARecordIsDividedByTheFramesSinceThePreviousOne) {
    gl.Start();
    scenes.Start();
    WebGLProfiles::OnLoadSceneBegin("map01");
    WebGLProfiles::OnLoadSceneEnd("map01");
    HostRecord record{.bufferData = 3'145'727, .dc = 600, .triangles = 90'000};
    record.categories[kScene] = {300, 60'000, 0};
    record.categories[kUI] = {40, 0, 0};

    // The first record after a start sets the reference; one of the same frame, or a malformed one, is no row.
    Send("SetWebGLRenderInfo", record.Text());
    Send("SetWebGLRenderInfo", record.Text());
    Frame(20);
    // This text has three fields and gives no row, but it still moves the reference to the present
    // frame, as the figures below show.
    Send("SetWebGLRenderInfo", "1|2|3");
    Frame(20);
    Send("SetWebGLRenderInfo", record.Text());

    ASSERT_EQ(gl.GetRecords().size(), 1u);
    const WebGLGLRenderInfoProfile::RenderInfo& info = gl.GetRecords()[0];
    // 600 draw calls over 20 frames are 30. The divisor is the 20 frames since the malformed
    // record, not the 40 since the last good one, which would give 15. The triangles follow suit:
    // 90000 / 20 = 4500.
    EXPECT_EQ(info.dcCount, 30);
    EXPECT_EQ(info.triangleCount, 4500);
    // Buffer sizes are kept as sent and are not divided by the frames.
    EXPECT_EQ(info.glBufferDataSize, 3'145'727);
    EXPECT_EQ(info.shaderDcAvgCounts[ToUnderlying(GLShaderType::UI)], 2);

    // The scene's stay took the scene category: 15 draw calls and 3000 triangles.
    WebGLProfiles::OnLoadSceneBegin("map02");
    // The load of map02 has closed map01's stay, which is what brings it into the report. The last
    // four columns are average and greatest draw calls, then average and greatest triangles in
    // thousands.
    EXPECT_THAT(Rows(scenes.BuildReport()), ElementsAre(testing::EndsWith(",15,15,3,3")));
}

TEST_F(HostStatisticsTest, TheFourTablesShowTheirAveragesOnTheFirstRowAndEventsOnTheirSecond) {
    gl.Start();
    Send("SetWebGLRenderInfo", HostRecord{}.Text());
    // 3145727 is one byte less than three times 1048576, so the whole-number division gives 2 and
    // would show up any rounding.
    HostRecord first{.bufferData = 3'145'727, .dc = 10, .triangles = 4000, .glCommands = 30};
    first.categories[kScene] = {4, 2000, 12};
    HostRecord second = first;
    second.dc = 30;
    Frame();
    // A comma separates columns in the table, so the one in this event name is written as a blank.
    gl.AddEventName("OnLoadScene a,b");
    gl.AddEventName("OnRoleLevelUp 3");
    Send("SetWebGLRenderInfo", first.Text());
    // The clock moves on by two seconds but the record still covers one frame: its 30 draw calls
    // stay undivided, and the events remain on the first row.
    Advance(2s);
    Frame();
    Send("SetWebGLRenderInfo", second.Text());

    const std::string graph = gl.ReportGLRenderInfo();
    EXPECT_EQ(graph, Format("glBufferDataSize(m),glBufferSubDataSize(m),dc,triangle(k),Event\n"
                            "2,0,10,4,OnLoadScene a b;OnRoleLevelUp 3;"
                            "Show{{avgBD:2m avgSBD:0m avgDC:20 avgTri:4k glCmd:30}}\n"
                            "{0},0,30,4,\n",
                            3'145'727 / 1'048'576));
    // The averages run over both rows, (10 + 30) / 2 = 20 draw calls, and are written once, after
    // the events of the first row.
    EXPECT_THAT(Rows(gl.ReportDcs()), ElementsAre("10,4,0,0,0,OnLoadScene a b;OnRoleLevelUp 3;"
                                                  "Show{avgDC all:20 scene:4 role:0 effect:0 ui:0}",
                                                  "30,4,0,0,0,"));
    EXPECT_THAT(Rows(gl.ReportTriangles()), ElementsAre(HasSubstr("4,2,0,0,0,"), "4,2,0,0,0,"));
    EXPECT_THAT(Rows(gl.ReportGLCmdCounts())[0],
                testing::EndsWith("Show{avgGLCmd all:30 scene:12 role:0 effect:0 ui:0}"));

    std::string summary;
    gl.AnalyzeReport(summary);
    EXPECT_EQ(summary,
              "\n【GLRenderInfo】\n平均每秒显存分配: 2M,  平均每秒显存数据更新: 0M\n"
              "平均DC:20, 场景:4, 角色:0, 特效:0, UI:0\n平均面数:4k, 场景:2k, 角色:0k, 特效:0k, UI:0k\n"
              "平均GLCmd:30, 场景:12, 角色:0, 特效:0, UI:0\n");
}

TEST_F(HostStatisticsTest, WithoutRecordsEachTableIsItsHeader) {
    // With no rows there is nothing to average over; the summary has to show zeros instead of
    // dividing by the row count.
    EXPECT_EQ(gl.ReportDcs(), "all,scene,role,effect,ui,Event\n");
    std::string summary;
    gl.AnalyzeReport(summary);
    EXPECT_THAT(summary, HasSubstr("平均DC:0, 场景:0"));
}

TEST_F(HostStatisticsTest, TheHostIsToldToCountOnlyWhileTheProfileIsOpen) {
    std::vector<std::string> calls;
    gl.SetProfileGLRenderInfoAction([&] { calls.push_back("open"); }, [&] { calls.push_back("stop"); });
    gl.Start();
    // The other order of calls: this profile is started before it has its actions, so its open
    // action has to run as soon as it is set.
    WebGLGLRenderInfoProfile late;
    late.Start();
    late.SetProfileGLRenderInfoAction([&] { calls.push_back("late open"); }, {});
    EXPECT_THAT(calls, ElementsAre("open", "late open"));
}

/// Command names 0 to 3 and a capture of one frame, as the host writes them.
constexpr std::string_view kNames = "a b _glUseProgram _glDrawElements";

// Entries are joined by semicolons; inside an entry a comma sets the parameter apart from the
// command's index.
std::string Capture(std::initializer_list<std::string_view> entries) {
    return Join(std::vector<std::string_view>(entries), ";");
}

TEST_F(HostStatisticsTest, ACaptureIsWrittenByCameraWithTheCostOfEachShaderCategory) {
    Send("SetFrameDebugGLCmdNames", kNames);
    // 2 is _glUseProgram and its parameter 1 selects Scene; 0 and 3 follow under that category.
    // The use-program counts as well, which makes Scene:3, while the marks 1000, 1001 and 1005 are
    // not commands and count nowhere.
    frameDebug.AnalyzeFrameDebugData(Capture({"1000", "1001", "2,1", "0", "3", "1005"}));
    EXPECT_EQ(frameDebug.BuildReport(),
              "【FrameDebug汇总分析】\n第1帧, 指令总数:3\n"
              "Shader/Unknown:0     Shader/Scene:3     Shader/Role:0     Shader/Effect:0     Shader/UI:0     \n\n"
              "\n\n"
              "########第1帧开始######## \n【MainCamera】\n_glUseProgram Shader/Scene  1\na \n"
              "_glDrawElements Shader/Scene  \n########第1帧结束########  \n\n\n");
}

TEST_F(HostStatisticsTest, EntriesThatNameNoCommandAreWrittenAsUnknown) {
    Send("SetFrameDebugGLCmdNames", kNames);
    // A draw before any category counts in none; a use-program whose parameter is no number keeps the category.
    frameDebug.AnalyzeFrameDebugData(
        Capture({"1000", "3,x", "", "-1", "9", "zz,1", "0,1,2", "10000", "2,4", "2,four", "3", "1005", "1000"}));
    const std::string report = frameDebug.BuildReport();
    // An entry with three parts, "0,1,2", keeps its command but loses its parameters, and "zz,1"
    // keeps its parameter although its command is unknown. Of the entries "", "-1" and "9", two
    // lines are written.
    EXPECT_THAT(report, HasSubstr("_glDrawElements x\nUnknowCmdName \nUnknowCmdName \nUnknowCmdName 1\na \n"
                                  "UnknowCmdName \n_glUseProgram Shader/UI  4\n_glUseProgram Shader/UI  four\n"
                                  "_glDrawElements Shader/UI  \n"));
    // Nine lines less the first draw leave 8 for UI. The five entries between that draw and the
    // first use-program are therefore charged to UI too, although they came before it was chosen.
    EXPECT_THAT(report, HasSubstr("第1帧, 指令总数:9\nShader/Unknown:0     Shader/Scene:0     Shader/Role:0     "
                                  "Shader/Effect:0     Shader/UI:8     \n"));
    // The second 1000 opens another frame that has no content and no end mark, so the report stops
    // after its heading.
    EXPECT_THAT(report, testing::EndsWith("########第2帧开始######## \n"));
}

TEST_F(HostStatisticsTest, TheFrameIsTaggedWhileOpenAndTheHostStoppedAfterEachRender) {
    std::vector<std::string> calls;
    const Handle<GameObject> main = GameObject::Create("Main");
    main->SetTag("MainCamera");
    const Handle<Camera> mainCamera = main->AddComponent<Camera>();
    const Handle<Camera> other = GameObject::Create("Other")->AddComponent<Camera>();

    auto& profile = frameDebug;
    profile.SetFrameDebugAction([&] { calls.push_back("start"); }, [&] { calls.push_back("stop"); },
                                [&](int tag) { calls.push_back(std::to_string(tag)); });
    profile.Start();
    Frame();
    WebGLProfiles::OnPipelineMonitorRenderBegin();
    // The camera tagged MainCamera is told apart from the other one: 1001 is the tag that the
    // report prints as MainCamera.
    profile.OnCameraRenderBegin(*mainCamera);
    profile.OnCameraRenderBegin(*other);
    WebGLProfiles::OnPipelineMonitorRenderEnd();
    profile.Stop(nullptr);
    Frame();
    WebGLProfiles::OnPipelineMonitorRenderBegin();
    // The frame and the render begun after Stop add no further tag; the list closes with the two
    // stops.
    EXPECT_THAT(calls, ElementsAre("start", "10000", "1000", "1001", "1004", "1005", "stop", "stop"));
}

TEST_F(HostStatisticsTest, EachSceneKeepsTheBestOfItsFoldedStays) {
    scenes.Start();
    gl.Start();
    Send("SetWebGLRenderInfo", HostRecord{}.Text());
    const auto stay = [&](std::string_view name, int frames, std::chrono::milliseconds frameTime, int sceneDc) {
        HostRecord record;
        record.categories[kScene] = {sceneDc, 2 * 1000, 0};
        // Each record covers one frame; those of the load are not the scene's.
        const auto frame = [&](std::chrono::milliseconds duration) {
            // The same order as in Frame, but with a chosen duration and a record after every
            // frame.
            Step(1, duration);
            SRPTime::Update();
            scenes.Update();
            Send("SetWebGLRenderInfo", record.Text());
        };
        WebGLProfiles::OnLoadSceneBegin(name);
        for (int loading = 0; loading < 3; ++loading) {
            frame(100ms);
        }
        WebGLProfiles::OnLoadSceneEnd(name);
        for (int played = 0; played < frames; ++played) {
            frame(frameTime);
        }
    };
    // 110 frames of 20 ms are 2.2 s, written as 2, at 50 fps.
    stay("A", 110, 20ms, 10);
    // 99 frames of 40 ms are 3.96 s, written as 3; with the 0.3 s of loading it would be 4. With
    // fewer than 100 frames the 1% low is 0.0.
    stay("B", 99, 40ms, 0);
    stay("A", 150, 33ms, 20);
    // The running stay is not in the report.
    EXPECT_THAT(Rows(scenes.BuildReport()), ElementsAre("A,1,2,50.0,50.0,10,10,2,2", "B,1,3,25.0,0.0,0,0,2,2"));
    WebGLProfiles::OnLoadSceneBegin("C");
    // The second stay in A adds 150 frames of 33 ms, so 2.2 + 4.95 = 7.15 s are written as 7. The
    // frame rate stays at the better 50.0 of the first stay, and the draw calls take the higher
    // 20, not the mean of 15.
    EXPECT_THAT(Rows(scenes.BuildReport()), ElementsAre("A,2,7,50.0,50.0,20,20,2,2", "B,1,3,25.0,0.0,0,0,2,2"));
}

TEST_F(HostStatisticsTest, ALoadThatNeverEndedCountsNoPlayTime) {
    scenes.Start();
    WebGLProfiles::OnLoadSceneBegin("stuck");
    // These five seconds belong to a load without an end, so the row counts one entry but no time,
    // and the rates stay 0 although no frame was played.
    Advance(5s);
    WebGLProfiles::OnLoadSceneBegin("next");
    EXPECT_THAT(Rows(scenes.BuildReport()), ElementsAre("stuck,1,0,0.0,0.0,0,0,0,0"));
}

}  // namespace
}  // namespace Lightfoot
