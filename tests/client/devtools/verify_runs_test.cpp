/*
 * Drives the two verify runs of the profile window, one that copies prefabs and one that loads map
 * scenes, and judges them by what they leave behind: the button labels, the console text, the
 * error log and its upload. The fixture starts a client on a small set of content, and the tests
 * act through clicks and then step frames, since a run goes on only while frames pass. A test taps
 * the item first, because the panel's buttons are used only after that. Panel state, console and
 * log are shared by everything in one test, so the order of clicks and checks matters.
 */
#include "client/devtools/profiling/webgl_verify_profiles.h"

#include <gmock/gmock.h>

#include "app/game_root.h"
#include "base/log.h"
#include "client/assets/scenes/scene_loads.h"
#include "client/devtools/profiling/profile_window.h"
#include "client/scene/staged/scene_optimize.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "client/shell/timing/srp_time.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/events/execute_events.h"
#include "engine/ui/widgets/selectable.h"
#include "engine/ui/widgets/text.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;

/// Content with a fault: it logs an error whenever a copy of it wakes.
class BrokenFlame final : public Behaviour {
    VELLUM_CLASS(BrokenFlame, Behaviour)
private:
    void Awake() override { Log::Error("the flame has no texture"); }
};

// The counts the tests expect come from the content written here. The prefab run covers hero,
// horse and flame, which gives [0/3], and leaves the bag under uis out. The scene run covers
// mapa_main and mapb_main, which gives [0/2]. Adding a prefab or scene here can change those
// numbers.
class VerifyRunsTest : public ClientTest {
protected:
    VerifyRunsTest() { addsProjectContent = true; }

    void SetUp() override {
        // The flame prefab names this class only as text, so the class is registered before the
        // client starts and can load that prefab.
        ClassRegistry::Register<BrokenFlame>();
        usesRGUI = false;
        // In the formatted text doubled braces come out as single ones, and {0} takes the test
        // server's report address, which is how an upload ends up where GetStoredReport finds it.
        const SourceFiles files = {
            {"resources/WebGLPlatSetting.asset",
             Format(R"({{"class": "WebGLPlatSetting", "platType": "Android", "isUseRGUI": false, "useProfile": true,
                         "reportUrl": "{0}"}})",
                    server.GetProfileReportUrl())},
            {"actors/hero_prefab/hero.prefab", "{}"},
            {"actors/horse_prefab/horse.prefab", "{}"},
            {"effects2/flame_prefab/flame.prefab", R"({"components": [{"class": "BrokenFlame"}]})"},
            {"uis/bag_prefab/bag.prefab", "{}"},
            {"scenes/home_main/home_main.scene", Scene("Home")},
            {"scenes/mapa_main/mapa_main.scene", Scene("A")},
            {"scenes/mapb_main/mapb_main.scene", Scene("B")},
            {"scenes/mapc_f20_yw_guizhen_main/mapc_f20_yw_guizhen_main.scene", Scene("Skipped")},
        };
        StartClient(files);
        Click(GameObject::Find("GameRoot/UILayer/ProfileWindow/Toggle"));
    }

    /// A staged scene that streams nothing, with a marker root that tells which one is loaded.
    static std::string Scene(std::string_view marker) {
        // Scene("A") gives the roots A and Main. GameObject::Find("A") then tells that this scene
        // is loaded, and Main carries the SceneOptimize that the scene test fetches.
        return Format(R"({{"roots": [{{"name": "{0}"}}, {{"name": "Main", "components": [{{"class": "MaterialAttach"}},
                      {{"class": "SceneOptimize"}}], "children": [{{"name": "Models"}}]}}]}})",
                      marker);
    }

    // Hands the click straight to the object with a default pointer event, so a test needs no
    // screen position.
    static void Click(const Handle<GameObject>& target) {
        PointerEventData pointer;
        ExecuteEvents::Execute(target, EventTriggerType::PointerClick, pointer);
    }

    // The cast to a reference throws when the registered profile is of another type, so a wrong
    // registration ends the test at once.
    static WebGLVerifyProfiles& Panel() {
        return dynamic_cast<WebGLVerifyProfiles&>(WebGLProfiles::GetProfile(WebGLProfileType::WebGLVerifyProfiles));
    }

    // A tap toggles the item: the first opens its panel, the next closes it and one more opens it
    // again. The name must be one that the window lists, because the result is used directly.
    static void TapItem(std::string_view name) {
        Click(GameRoot::GetInstance()->GetProfileWindow().FindItem(name)->button->GetGameObject());
    }

    static std::string LabelOf(const Handle<Button>& button) {
        return button->GetGameObject()->GetComponentInChildren<Text>(true)->GetText();
    }

    // Each step of a run replaces the whole text instead of adding to it, so tests can compare it
    // for equality.
    static std::string Console() {
        return GameObject::Find("GameRoot/UILayer/ProfileWindow/BackGround/bg/ConsoleTxt")
            ->GetComponent<Text>()
            ->GetText();
    }
};

TEST_F(VerifyRunsTest, TheTemplateRunMakesOneCopyOfEachBundleAndLogsItsMarkersAroundTheFault) {
    TapItem("Verify");
    ASSERT_TRUE(Panel().GetPrefabButton());
    EXPECT_EQ(LabelOf(Panel().GetPrefabButton()), "开始Prefab检测");
    EXPECT_EQ(LabelOf(Panel().GetSceneButton()), "开始Scene检测");

    Click(Panel().GetPrefabButton()->GetGameObject());
    EXPECT_EQ(Console(), "[0/3] 开始检测Prefab");
    EXPECT_EQ(LabelOf(Panel().GetPrefabButton()), "结束Prefab");
    // One run at a time.
    Click(Panel().GetSceneButton()->GetGameObject());
    // The label has lost its last two characters by now, but it still says 开始 and not 结束, so the
    // click began no scene run.
    EXPECT_EQ(LabelOf(Panel().GetSceneButton()), "开始Scene");
    EXPECT_EQ(Panel().GetProfileState(), WebGLVerifyProfiles::ProfileState::PrefabProfiling);

    std::vector<std::string> released;
    std::vector<float> releaseTimes;
    // The condition also records. A release line can stay on the console for several frames, so it
    // is noted only when it differs from the last one, together with the time of that frame.
    StepUntil([&] {
        if (Console().find("正在释放Go") != std::string::npos && (released.empty() || released.back() != Console())) {
            released.push_back(Console());
            releaseTimes.push_back(SRPTime::GetFrameTime());
        }
        return Panel().GetProfileState() == WebGLVerifyProfiles::ProfileState::None;
    });
    // The last release and the completion share a frame, so the console shows only the completion.
    EXPECT_THAT(released, ElementsAre("[1/3] 正在释放Go: hero(Clone)(ProfileVerify)",
                                      "[2/3] 正在释放Go: horse(Clone)(ProfileVerify)"));
    // Added to each gap so that float rounding in the difference of two frame times cannot fail a
    // gap of exactly the interval.
    constexpr float kRounding = 1e-4f;
    EXPECT_GE(releaseTimes[1] - releaseTimes[0] + kRounding, WebGLVerifyPrefabProfile::kDestroyInterval);
    EXPECT_GE(SRPTime::GetFrameTime() - releaseTimes[1] + kRounding, WebGLVerifyPrefabProfile::kDestroyInterval);
    EXPECT_EQ(Console(), "检验完成! 数量 3");
    EXPECT_EQ(LabelOf(Panel().GetPrefabButton()), "开始Prefab");

    std::vector<std::string> errors = logs.GetErrors();
    // Gives the index of the first line that holds the text, or the number of lines when none
    // does. With indices 0, 1 and 2 of 3 lines the checks below pass. A missing marker or fault
    // gets index 3 and breaks one of them.
    const auto at = [&](std::string_view text) {
        return std::ranges::find_if(errors, [&](const std::string& line) { return line.find(text) != line.npos; }) -
               errors.begin();
    };
    const auto start = at("开始Prefab检测");
    const auto fault = at("the flame has no texture");
    const auto end = at("完成Prefab检测");
    EXPECT_LT(start, fault);
    EXPECT_LT(fault, end);
    EXPECT_LT(end, std::ssize(errors));
    // The flame's copy is released in the frame that completes the run, so its destruction gets
    // two more frames before the name is looked up.
    Step(2);
    EXPECT_FALSE(GameObject::Find("flame(Clone)(ProfileVerify)"));

    // The error log's upload at the end holds the run's markers around what the content logged.
    const std::string fileName = WebGLProfiles::GetTitle() + "_errorlog.txt";
    StepUntil([&] { return server.GetStoredReport(fileName).has_value(); });
    const std::string uploaded = *server.GetStoredReport(fileName);
    const size_t uploadedStart = uploaded.find("开始Prefab检测");
    const size_t uploadedFault = uploaded.find("the flame has no texture");
    const size_t uploadedEnd = uploaded.find("完成Prefab检测");
    // A missing text gives npos, the largest value, which would satisfy the last comparison below.
    // Once the end marker is known to be there, a missing start or fault fails its own comparison.
    ASSERT_NE(uploadedEnd, std::string::npos) << uploaded;
    EXPECT_LT(uploadedStart, uploadedFault);
    EXPECT_LT(uploadedFault, uploadedEnd);
}

TEST_F(VerifyRunsTest, AStoppedRunLogsItsEndAndAClosedPanelHoldsItsRunStill) {
    TapItem("Verify");
    Click(Panel().GetPrefabButton()->GetGameObject());
    Step();
    // Closing the panel freezes the run, and opening it again goes on.
    TapItem("Verify");
    EXPECT_FALSE(Panel().GetPrefabButton()->GetGameObject()->IsActiveSelf());
    const std::string frozen = Console();
    Step(30);
    EXPECT_EQ(Console(), frozen);
    TapItem("Verify");
    EXPECT_TRUE(Panel().GetPrefabButton()->GetGameObject()->IsActiveSelf());

    // The same button stops a run that is going on. Both the panel and the run must return to
    // None, and the log gets the 结束 line in place of the 完成 line of a full run.
    Click(Panel().GetPrefabButton()->GetGameObject());
    EXPECT_EQ(Panel().GetProfileState(), WebGLVerifyProfiles::ProfileState::None);
    EXPECT_EQ(Panel().GetPrefabRun().GetState(), WebGLVerifyPrefabProfile::State::None);
    EXPECT_EQ(logs.Count("结束Prefab检测"), 1);
    EXPECT_EQ(logs.Count("完成Prefab检测"), 0);
    EXPECT_NE(Console(), "检验完成! 数量 3");
    // The error log reports up to the end line, as after a completion.
    const std::string fileName = WebGLProfiles::GetTitle() + "_errorlog.txt";
    StepUntil([&] { return server.GetStoredReport(fileName).has_value(); });
    EXPECT_NE(server.GetStoredReport(fileName)->find("结束Prefab检测"), std::string::npos);
}

TEST_F(VerifyRunsTest, TheSceneRunLoadsEveryMapSceneAndReturnsToTheOneItStartedFrom) {
    // Stays empty until the callback comes, which keeps a load that has not answered apart from
    // one that failed.
    std::optional<bool> loaded;
    SceneLoads::LoadScene("scenes/home_main", "home_main", LoadSceneMode::Single,
                          [&](bool isSuccess) { loaded = isSuccess; });
    StepUntil([&] { return loaded.has_value(); });
    ASSERT_TRUE(*loaded);
    // The game has the scene's own assets loaded, which tells the optimiser its bundle.
    loaded.reset();
    GameObject::Find("Main")->GetComponent<SceneOptimize>()->StartLoadVellumAssets(
        "scenes/home_main", [&](bool isSuccess) { loaded = isSuccess; });
    StepUntil([&] { return loaded.has_value(); });
    // The focus outlives the scenes, as the game's camera target does.
    const Handle<GameObject> focus = GameObject::Create("Focus");
    focus->GetTransform()->SetParent(GameObject::Find("GameRoot")->GetTransform());
    // Away from the origin, so that a focus left moved or reset by the run shows in the final
    // check.
    focus->GetTransform()->SetPosition({3, 0, 4});
    Panel().SetSceneFocusTransform(focus->GetTransform().Get());

    TapItem("Verify");
    Click(Panel().GetSceneButton()->GetGameObject());
    EXPECT_EQ(Console(), "[0/2] 开始检测Scene");
    std::vector<std::string> seen;
    // The state alone does not end the wait. Home must be the last scene seen, and the size check
    // keeps the Home of the first frame from counting as the return.
    StepUntil([&] {
        for (const std::string_view marker : {"Home", "A", "B", "Skipped"}) {
            if (GameObject::Find(marker) && (seen.empty() || seen.back() != marker)) {
                seen.emplace_back(marker);
            }
        }
        return Panel().GetProfileState() == WebGLVerifyProfiles::ProfileState::None && seen.back() == "Home" &&
               seen.size() > 1;
    });
    EXPECT_THAT(seen, ElementsAre("Home", "A", "B", "Home"));
    EXPECT_EQ(Console(), "检验完成! 数量 2");
    EXPECT_EQ(focus->GetTransform()->GetPosition(), Vector3(3, 0, 4));
    // The scene run logs 结束 even when it completes, unlike the prefab run, which logs 完成 then.
    EXPECT_EQ(logs.Count("结束Scene检测"), 1);
}

}  // namespace
}  // namespace Lightfoot
