/*
 * Drives the running client from outside: a test clicks the profile window's buttons, plays the
 * host page by sending messages to the JsToVellum object, and reads back what the loopback report
 * server received. Records sent through SetWebGLRenderInfo become table rows, a tap on an item
 * starts its upload, and StepUntil pumps frames until the console text or the item's state shows
 * the outcome. Uploads finish over later frames, so stored files are read after that wait. SetUp
 * opens the panel first, because a hidden panel's buttons take no clicks.
 */
#include <gmock/gmock.h>

#include "app/game_root.h"
#include "base/format.h"
#include "base/strings.h"
#include "client/assets/scenes/scene_loads.h"
#include "client/devtools/profiling/profile_window.h"
#include "client/devtools/profiling/webgl_gl_render_info_profile.h"
#include "client/host/page/js_to_vellum.h"
#include "client/shell/timing/srp_time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/events/execute_events.h"
#include "engine/ui/widgets/selectable.h"
#include "engine/ui/widgets/text.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;

/// A record of the host page in which only the scene's shaders drew.
std::string SceneRecord(int dc, int triangles) {
    // Positions 2 and 3 hold the totals and 5 and 6 the scene's share, so both get the same
    // figures: SceneRecord(5, 5000) starts with "0|0|5|5000|0|5|5000|0".
    std::vector<std::string> fields(WebGLGLRenderInfoProfile::kRecordFieldCount, "0");
    fields[2] = fields[5] = std::to_string(dc);
    fields[3] = fields[6] = std::to_string(triangles);
    return Join(fields, "|");
}

/// The whole client in profile mode against a report service on loopback, with a host page that sends its figures.
class HostPageReportsTest : public ClientTest {
protected:
    HostPageReportsTest() { addsProjectContent = true; }

    void SetUp() override {
        ClientTest::SetUp();
        const std::string setting =
            Format(R"({{"class": "WebGLPlatSetting", "platType": "Android", "useProfile": true, "reportUrl": "{0}"}})",
                   server.GetProfileReportUrl());
        // The name that the Lua function returns becomes the prefix of the uploaded files, as in
        // sample_scene.csv. The town scene is the one that the bundle test loads.
        StartClient({{"resources/WebGLPlatSetting.asset", setting},
                     {"lua/lib/startup.lua", "function GetLuaProfileName() return 'sample' end"},
                     {"maps/town/town.scene", R"({"roots": [{"name": "Ground"}]})"}});
        // The buttons take clicks only while the panel is shown.
        Click(Child("Toggle"));
    }

    static Handle<GameObject> Child(std::string_view path) {
        return GameObject::Find("GameRoot/UILayer/ProfileWindow")->GetTransform()->Find(path)->GetGameObject();
    }

    static void Click(const Handle<GameObject>& target) {
        PointerEventData pointer;
        ExecuteEvents::Execute(target, EventTriggerType::PointerClick, pointer);
    }

    static const ProfileWindow::ProfileItem& Item(std::string_view name) {
        return *GameRoot::GetInstance()->GetProfileWindow().FindItem(name);
    }

    static void Tap(std::string_view name) { Click(Item(name).button->GetGameObject()); }
    static std::string Console() { return Child("BackGround/bg/ConsoleTxt")->GetComponent<Text>()->GetText(); }

    static void Send(std::string_view method, std::string_view text) {
        JsToVellum::Instance()->GetGameObject()->SendMessage(method, std::string(text));
    }

    int CountUploads(std::string_view fileName) const {
        // Refused requests count as well, so a test can tell an upload that failed from one that
        // was not sent.
        int count = 0;
        for (const Serve::Request& request : server.GetRequests(Serve::ContentServer::kProfileReportPath)) {
            count += !request.form.empty() && request.form.front().fileName == fileName ? 1 : 0;
        }
        return count;
    }

    // The header stays in as row 0, and a name that was not stored gives an empty list. The lines
    // are copied because they are cut from a local string.
    std::vector<std::string> StoredRows(std::string_view name) const {
        std::vector<std::string> rows;
        const std::string stored = server.GetStoredReport(name).value_or("");
        for (const std::string_view line : Split(stored, '\n', EmptyPieces::Drop)) {
            rows.emplace_back(line);
        }
        return rows;
    }
};

TEST_F(HostPageReportsTest, TheSceneTableHoldsTheFoldedStaysWithTheHostsFigures) {
    // The page sends a record every frame, also while a scene loads.
    const auto stay = [&](std::string_view scene, int dc) {
        const auto frame = [&] {
            // One step before each record makes it cover a single frame, so its counts reach the
            // table undivided.
            Step();
            Send("SetWebGLRenderInfo", SceneRecord(dc, 1000 * dc));
        };
        WebGLProfiles::OnLoadSceneBegin(scene);
        frame();
        frame();
        WebGLProfiles::OnLoadSceneEnd(scene);
        for (int played = 0; played < 110; ++played) {
            frame();
        }
    };
    stay("A", 10);
    stay("B", 20);
    // This second stay in A is still running at the tap, so the table shows A entered once with 10
    // draw calls, not 40. Its 110 frames at 50 fps are 2.2 s, written as 2, and 10000 triangles
    // are written as 10.
    stay("A", 40);
    Tap("Scene");
    StepUntil([&] { return Console() == "Scene上传成功"; });
    EXPECT_THAT(StoredRows("sample_scene.csv"),
                ElementsAre("name, enterCount, totalTime(s), fps, 1%low, avgDC, maxDC, avgTriangle(k), maxTriangle(k)",
                            "A,1,2,50.0,50.0,10,10,10,10", "B,1,2,50.0,50.0,20,20,20,20"));
}

TEST_F(HostPageReportsTest, AllFourGraphicsTablesAreSentAndTheFirstFailureIsReported) {
    // The first record only sets the reference; the one after the step gives the single row.
    Send("SetWebGLRenderInfo", SceneRecord(0, 0));
    Step();
    Send("SetWebGLRenderInfo", SceneRecord(5, 5000));
    // The fault has to be in place before the tap. It refuses one request, yet each of the four
    // files is requested once: the failure neither stops the other tables nor causes a second try.
    server.AddFault({.kind = Serve::FaultKind::Refuse, .path = "/profile/report", .nth = 1, .status = 500});
    Tap("GLRenderInfo");
    EXPECT_EQ(Item("GLRenderInfo").text->GetText(), "上传中");
    StepUntil([&] { return Item("GLRenderInfo").state != ProfileState::Uploading; });
    EXPECT_EQ(Item("GLRenderInfo").state, ProfileState::UploadFail);
    EXPECT_THAT(Console(), testing::StartsWith("GLRenderInfo上传失败，原因："));
    for (const std::string_view name : {"sample_glrenderinfo_graph.csv", "sample_dc_graph.csv",
                                        "sample_triangle_graph.csv", "sample_glcmd_graph.csv"}) {
        EXPECT_EQ(CountUploads(name), 1) << name;
    }
    EXPECT_THAT(
        StoredRows("sample_dc_graph.csv"),
        ElementsAre("all,scene,role,effect,ui,Event", "5,5,0,0,0,Show{avgDC all:5 scene:5 role:0 effect:0 ui:0}"));
}

TEST_F(HostPageReportsTest, ABundleSceneLoadIsAnEventInTheRowOfItsSecond) {
    Send("SetWebGLRenderInfo", SceneRecord(0, 0));
    Step();
    // Stays empty until the callback runs, so a load that failed is not mistaken for one still
    // under way.
    std::optional<bool> loaded;
    SceneLoads::LoadScene("maps/town", "town", LoadSceneMode::Single, [&](bool isSuccess) { loaded = isSuccess; });
    Send("SetWebGLRenderInfo", SceneRecord(5, 5000));
    StepUntil([&] { return loaded.has_value(); });
    ASSERT_TRUE(*loaded);
    Tap("GLRenderInfo");
    StepUntil([&] { return Item("GLRenderInfo").state != ProfileState::Uploading; });
    EXPECT_EQ(Console(), "GLRenderInfo上传成功");
    // Row 1 is the first below the header; the load's event stands in front of the Show summary.
    EXPECT_THAT(StoredRows("sample_glrenderinfo_graph.csv").at(1), testing::HasSubstr(",OnLoadScene town;Show{"));
}

TEST_F(HostPageReportsTest, AStoppedCaptureWaitsForTheHostsTextBeforeItsUpload) {
    // The first tap starts the capture and the second stops it. The item then reads as uploading
    // although nothing has been sent yet.
    Tap("FrameDebug");
    Step(3);
    Tap("FrameDebug");
    Step(10);
    EXPECT_EQ(Item("FrameDebug").text->GetText(), "上传中");
    EXPECT_EQ(CountUploads("sample_framedebug.txt"), 0);

    // The names go first because the capture refers to them by index: "1,2" is _glUseProgram with
    // 2, which selects Role, then come 0 for a and 2 for the draw, three commands in all. 1000,
    // 1001 and 1005 mark the frame's start, the main camera and the frame's end.
    Send("SetFrameDebugGLCmdNames", "a _glUseProgram _glDrawElements");
    Send("OnCaptureFrameDebugCmdData", "1000;1001;1,2;0;2;1005");
    StepUntil([&] { return Console() == "FrameDebug上传成功"; });
    EXPECT_EQ(Item("FrameDebug").text->GetText(), "开始FrameDebug");
    EXPECT_THAT(
        StoredRows("sample_framedebug.txt"),
        ElementsAre("【FrameDebug汇总分析】", "第1帧, 指令总数:3",
                    "Shader/Unknown:0     Shader/Scene:0     Shader/Role:3     Shader/Effect:0     Shader/UI:0     ",
                    "########第1帧开始######## ", "【MainCamera】", "_glUseProgram Shader/Role  2", "a ",
                    "_glDrawElements Shader/Role  ", "########第1帧结束########  "));
}

}  // namespace
}  // namespace Lightfoot
