/*
 * Runs short start-up scripts under a real game root and checks what reaches them and in which
 * order: libraries, frames, focus, errors, restarts and the stop. A test writes its script to a
 * temporary folder, hands over to it, then drives frames with Step. Scripts and C++ callbacks
 * append to one list of notes, so their relative order can be compared even across a restart.
 * Faults that scripts raise are looked for in the captured log.
 */
#include "app/game_root.h"

#include <gmock/gmock.h>

#include "app/client.h"
#include "base/byte_writer.h"
#include "client/korbelt/click_sound.h"
#include "client/loading/lua/lua_bundle_loader.h"
#include "client/shell/lua/webgl_lua_confuse.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "client/shell/timing/srp_scheduler.h"
#include "client/shell/webgl_bridge.h"
#include "engine/platform/application.h"
#include "engine/scene/game_object.h"
#include "engine/ui/events/execute_events.h"
#include "script/script_file_loader.h"
#include "tests/support/log_capture.h"
#include "tests/support/script_misuse.h"
#include "tests/support/script_test.h"
#include "tests/support/temp_folder.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Hands over to a start-up script on disk, as the loader does to a downloaded one.
class GameRootTest : public EngineTest {
protected:
    GameRootTest() {
        // The tests use the root at once, so the client has to be started and one frame run before
        // them.
        Client::Start();
        Step();
    }

    void TearDown() override {
        Client::Stop();
        // The rename table is handled through static functions rather than the client, so it gets
        // its own call here after each test.
        WebGLLuaConfuse::TryChangeLuaConfuseForLang({}, {});
        EngineTest::TearDown();
    }

    /// The script can call `note(text)`, which outlasts its state.
    void Play(std::string_view startup) {
        // A second Play in one test destroys the loader of the first before it makes the new one.
        scripts.emplace().AddSearchFolder(folder.GetPath());
        HandOver(startup);
    }

    /// The same through the root's own loader, which serves the folder in place of packs.
    void PlayThroughTheRootsLoader(std::string_view startup) {
        GameRoot::GetInstance()->GetLuaLoader()->AddSearchFolder(folder.GetPath());
        HandOver(startup);
    }

    void HandOver(std::string_view startup) {
        folder.Write("lib/startup.lua", startup);
        // Must be set for each new state and before OnGamePlay, since the script may call it right
        // away. The callback holds the fixture, so the state must be gone before the fixture is.
        State().SetGlobal("note", std::function([this](std::string text) { notes.push_back(std::move(text)); }));
        GameRoot::GetInstance()->OnGamePlay();
    }

    // Not to be used between a restart and the coming of the next root, when GetLuaState gives
    // null.
    static ScriptState& State() { return *GameRoot::GetInstance()->GetLuaState(); }

    LogCapture log;
    TempFolder folder;
    std::optional<ScriptFileLoader> scripts;
    std::vector<std::string> notes;
};

TEST_F(GameRootTest, TheStartupScriptFindsItsLibrariesAndGlobals) {
    // The unpack call also returns the next position, 3, which note does not keep. The extra
    // parentheses around b64 cut its results down to the first.
    Play(R"(
        note(struct.unpack("<i2", struct.pack("<i2", bit.bor(256, 2))))
        note(require("cjson").encode({1}) .. tostring(require("cjson.safe").decode("{")))
        note((require("mime.core").b64("hi")))
        note(create_cfg_ud({__index = {level = 7}}).level)
        note(tostring(pcall(create_cfg_ud)) .. tostring(pcall(create_cfg_ud, 5)))
        note(tostring(GAME_ASSETBUNDLE and VELLUM_ANDROID and AddLuaBundle == package.loaded))
        note(WebGLPlatType.IOS)
    )");
    EXPECT_THAT(notes, ElementsAre("258", "[1]nil", "aGk=", "7", "falsefalse", "true", "280003"));
}

TEST_F(GameRootTest, EnumValuesTravelWithTheCodeOfTheirType) {
    Play(R"(
        local camera = Vellum.GameObject.New("Camera", Vellum.Camera):GetComponent(Vellum.Camera)
        camera.clearFlags = Vellum.CameraClearFlags.Depth
        note(camera.clearFlags)
        note(Vellum.TextAlignment.Center)
        note(tostring(camera.clearFlags == Vellum.CameraClearFlags.Depth))
    )");
    // The value read back has the number of the constant that was written, so scripts can compare
    // the two with ==.
    EXPECT_THAT(notes, ElementsAre("270003", "150001", "true"));
    // The text says that no key could be found for an enum value.
    EXPECT_EQ(log.Count("无法获取枚举对应的key"), 0);
}

TEST_F(GameRootTest, PrintFunctionsWriteOutTablesToADepthOfFour) {
    Play("print_error('a', 1, nil, true, {}, {{{{{}}}}, 2}, print)");
    // The outer table is level one, so the fifth one down is written as {...} although it is
    // empty, while an empty table at the top shows as {}. The function's address differs from run
    // to run, so the match ends at 0x.
    EXPECT_EQ(log.Count("a    1    nil    true    {}    {1 = {1 = {1 = {1 = {...}}}}, 2 = 2}    function:0x"), 1);
}

TEST_F(GameRootTest, AClickHasTheScriptsPlayItsSound) {
    Play("function PlayAudio(bundle, asset) note(bundle .. ' ' .. asset) end");
    const Handle<GameObject> button = GameObject::Create("Button");
    // This one has no asset and must stay silent, so a single note is expected from two
    // components.
    button->AddComponent<Korbelt::ClickSound>();
    button->AddComponent<Korbelt::ClickSound>()->audioAsset = {.bundleName = "ui", .assetName = "tick"};
    PointerEventData pointer;
    ExecuteEvents::Execute(button, EventTriggerType::PointerClick, pointer);
    EXPECT_THAT(notes, ElementsAre("ui tick"));
}

TEST_F(GameRootTest, AFrameTicksTheSchedulerAndThenTheScriptsInsideTheProfilersSamples) {
    // Writes samples into the same notes as the scripts and tasks, which shows what runs inside
    // which sample. It needs a living state for every sample.
    struct Tracer : WebGLBaseProfile {
        void BeginSample(std::string_view name) override { State().DoString(Format("note('{0}')", name)); }
        void EndSample() override { BeginSample("end"); }
    };
    Play("Vellum.Looper.Add(function(delta) note('looper') end)");
    WebGLProfiles::SetFactory(WebGLProfileType::WebGLCpuProfile,
                              []() -> std::unique_ptr<WebGLBaseProfile> { return std::make_unique<Tracer>(); });
    WebGLProfiles::OpenProfile();
    // Cleared at once so that no later profile is made of Tracer; the one already open goes on for
    // the frame below.
    WebGLProfiles::SetFactory(WebGLProfileType::WebGLCpuProfile, nullptr);
    SRPScheduler::PostTask([this] { notes.push_back("task"); });

    Step();
    // Profile mode was opened without the window, which alone would stop it.
    WebGLProfiles::OnGameStop();
    // Drops what was noted after the six entries under test. Were there fewer, the empty strings
    // added here would fail the comparison.
    notes.resize(6);
    EXPECT_THAT(notes, ElementsAre("GameRoot_Update", "task", "LuaLooper_Update", "looper", "end", "end"));
}

TEST_F(GameRootTest, FocusPauseAndCompletionsReachTheScripts) {
    Play(R"(
        function GameFocus(hasFocus) note("focus " .. tostring(hasFocus)) end
        function GamePause(paused) error("pause failed") end
        function ScriptUtil_InvokeFun_Param_Number_Object(functionId, id, object) note(functionId + id .. object.name) end
    )");
    // The pause comes first, so the notes that follow show that its error did not keep later calls
    // from the scripts.
    Application::SetPaused(true);
    Application::SetFocus(false);
    WebGLBridge::C2LuaInvokeFun_Param_Int_Go(3, 4, GameObject::Create("Lantern"));
    // In Lua, + binds tighter than .., so 3 + 4 is joined to the name as 7.
    EXPECT_THAT(notes, ElementsAre("focus false", "7Lantern"));
    EXPECT_EQ(log.Count("pause failed"), 1);
}

TEST_F(GameRootTest, FramesGoOnAfterTheStartupScriptFails) {
    Play(R"(
        function GameFocus() note("focus") end
        Vellum.Looper.Add(function() note("frame") end)
        error("broken start")
    )");
    Application::SetFocus(false);
    Step();
    EXPECT_THAT(log.GetErrors(), testing::Contains(HasSubstr("broken start")));
    // The looper function was added before the error and still runs, but the focus is not passed
    // on to a script whose start failed.
    EXPECT_THAT(notes, ElementsAre("frame"));
}

TEST_F(GameRootTest, AScriptMayRestartTwiceInMidFrameAndTheClientStartsOnceMore) {
    // A handle, so the test can see when the old root is destroyed.
    const Handle<GameRoot> oldRoot = GameRoot::GetInstance();
    Play(R"(
        sentinel = newproxy(true)
        function GameStop() note("stop") end
        Vellum.Routine.Start(function()
            Vellum.Routine.WaitFrames(1)
            note("stale routine")
        end)
        Vellum.Looper.Add(function()
            GameRoot.Instance:Restart()
            GameRoot.Instance:Restart()
            note("went on")
        end)
    )");
    // Turns false when its state is disposed, which makes the moment of disposal visible.
    const ScriptValue sentinel = State().DoString("return sentinel");
    SRPScheduler::Delay([this] { notes.push_back("stale task"); });

    Step();
    EXPECT_FALSE(oldRoot->IsLuaStateOpening());
    // The looper function was still running when it asked for the restart. The state is closed to
    // new use by now, but disposed of only in the next frame.
    EXPECT_TRUE(sentinel);
    Step();
    EXPECT_FALSE(sentinel);
    EXPECT_FALSE(oldRoot);

    Step();
    Play("Vellum.Looper.Add(function() note('second life') end)");
    Step();
    // Two calls of Restart give one stop. The waiting routine and the delayed task belong to the
    // first life and never run.
    EXPECT_THAT(notes, ElementsAre("stop", "went on", "second life"));
}

TEST_F(GameRootTest, TheStopEventFollowsTheScriptsStopOnceTheyHaveStarted) {
    const auto restartNoting = [this] {
        // Added anew each time, because the restart replaces the root that holds the event.
        GameRoot::GetInstance()->StopEvent.Add([this] { notes.push_back("event"); });
        GameRoot::GetInstance()->Restart();
        EXPECT_EQ(GameRoot::GetInstance()->GetLuaState(), nullptr);
        Step(3);
    };
    // Defines the stop function without a hand-over, so the scripts do not count as started and
    // neither the stop nor the event is noted.
    State().DoString("function GameStop() note('stop') end");
    restartNoting();
    EXPECT_THAT(notes, IsEmpty()) << "the start had failed, and the scripts never ran";

    Play("function GameStop() note('stop') end");
    restartNoting();
    EXPECT_THAT(notes, ElementsAre("stop", "event"));
}

TEST_F(GameRootTest, TheScriptsStopAfterTheirLoaderHasGone) {
    folder.Write("late.lua", "return 'late'");
    // Play would not do here, as its loader belongs to the fixture and outlives the root.
    PlayThroughTheRootsLoader(R"(
        function GameStop() note(tostring(pcall(require, "late"))) end
    )");
    GameRoot::GetInstance()->Restart();
    // The file is still in the folder, so require fails for want of a loader. No frame is stepped:
    // the stop runs within Restart.
    EXPECT_THAT(notes, ElementsAre("false"));
}

TEST_F(GameRootTest, WithARenameTableOnlyTheNewNamesWork) {
    ByteWriter section;
    // Pairs of an old and a new name. The first pair for a name counts, so GetFrameCount becomes
    // a1. The pair after the openprofile marker leaves Restart as it is.
    for (const std::string_view name : {"GetFrameCount", "a1", "GetFrameCount", "ignored", "AddProfileEndSample", "a2",
                                        "----openprofile----", "----openprofile----", "Restart", "p1"}) {
        section.WriteString<int16_t>(name);
    }
    // One byte short, so the last name is incomplete and the table is refused. The refusal must
    // not hinder the full read that follows.
    EXPECT_FALSE(WebGLLuaConfuse::ReadDataInBuffer(ByteSpan(section.GetBytes()).first(section.GetSize() - 1)));
    ASSERT_TRUE(WebGLLuaConfuse::ReadDataInBuffer(section.GetBytes()));
    Play(R"(
        local function Has(class, name)
            local isFound, member = pcall(function() return class[name] end)
            return isFound and member ~= nil
        end
        assert(Has(ScriptCall, "a1") and not Has(ScriptCall, "GetFrameCount"))
        assert(Has(ScriptProfile, "a2") and not Has(ScriptProfile, "AddProfileEndSample"))
        assert(Has(GameRoot, "Restart"))
        note("checked")
    )");
    EXPECT_THAT(notes, ElementsAre("checked"));
}

TEST_F(GameRootTest, ADestroyedObjectIsDeadToTheScriptsAtOnce) {
    Play(R"(
        local object = Vellum.GameObject.New("Lantern")
        Vellum.GameObject.Destroy(object)
        note(tostring(IsNil(object)))
    )");
    // No frame passes between Destroy and IsNil.
    EXPECT_THAT(notes, ElementsAre("true"));
}

TEST_F(GameRootTest, NoBoundMemberCrashesWhenItIsMisused) {
    Play("");
    EXPECT_THAT(MisuseAllBindings(State()).faults, IsEmpty());
}

}  // namespace
}  // namespace Lightfoot
