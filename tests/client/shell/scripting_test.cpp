#include <gmock/gmock.h>

#include "base/digest.h"
#include "client/host/request_rules.h"
#include "client/shell/bindings.h"
#include "client/shell/events/event_dispatcher.h"
#include "client/shell/io/util_vellum.h"
#include "client/shell/json/json_convert.h"
#include "client/shell/shell_classes.h"
#include "engine/animation/animator/animator.h"
#include "engine/graphics/resources/texture.h"
#include "script/engine/bindings.h"
#include "serve/http_server.h"
#include "tests/support/http_wait.h"
#include "tests/support/log_capture.h"
#include "tests/support/script_misuse.h"
#include "tests/support/script_test.h"
#include "tests/support/temp_folder.h"

namespace Lightfoot {
namespace {

class ShellScriptTest : public ScriptTest {
protected:
    ShellScriptTest() {
        RegisterShellClasses();
        state->Bind(BindShell);
        UtilVellum::SetRoutineHost(dispatcher);
    }

    Handle<EventDispatcher> dispatcher = GameObject::Create("Root")->AddComponent<EventDispatcher>();
    LogCapture log;
};

class TransferTest : public ShellScriptTest {
protected:
    TransferTest() {
        server.Route("/echo", [](const Serve::Request& request) {
            return Serve::Response{.body = request.method +
                                           (request.form.empty() ? request.body : request.form[0].content)};
        });
        state->SetGlobal("url", server.GetUrl("/"));
        state->SetGlobal("folder", folder.GetPath().string());
        Run("function done(success, text) outcome = tostring(success) .. ' ' .. text end");
    }

    /// Runs the code, and then frames until it has called `done`.
    std::string Await(const std::string& code) {
        Run("outcome = nil " + code);
        PumpHttpUntil([this] {
            Step();
            return Eval<bool>("outcome ~= nil");
        });
        return Eval<std::string>("outcome");
    }

    Serve::HttpServer server;
    TempFolder folder;
};

TEST_F(ShellScriptTest, AnimatorUtilityFindsLayersByStateAndPassesOverWhatIsMissing) {
    const StateGraph graph{.parameters = {{"speed"}},
                           .layers = {{.states = {{"Idle"}, {"Run"}}}, {.states = {{"Guard"}}}}};
    const Handle<Animator> animator = GameObject::Create()->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(
        Object::Create<AnimatorOverrideController>(Object::Create<AnimatorController>(graph)));
    state->SetGlobal("animator", animator);
    Run(R"(
        AnimatorUtility.SetLayerWeight(animator, "Guard", 0.25)
        assert(animator:GetLayerWeight(1) == 0.25)
        AnimatorUtility.SetFloat(animator, "speed", 2)
        AnimatorUtility.SetFloat(animator, "height", 2)
        assert(animator:GetFloat(Vellum.Animator.StringToHash("speed")) == 2)
        assert(AnimatorUtility.GetFloat(animator, "height") == 0 and AnimatorUtility.GetFloat(nil, "speed") == 0)
        AnimatorUtility.Play(animator, "Run", -1, 1)
        AnimatorUtility.Play(animator, "Idle", 2, 0)
        assert(animator:GetCurrentAnimatorStateInfo(0).normalizedTime == 1)
        animator:Play("Idle")
        assert(animator:GetCurrentAnimatorStateInfo(0):IsName("Idle"))
    )");
}

TEST_F(TransferTest, EveryKindOfRequestReportsTheBodyOrTheError) {
    folder.Write("note.txt", "note");
    Run("form = Vellum.HttpForm.New() form:AddField('key', 'field')");
    const std::pair<const char*, const char*> requests[] = {
        {"UtilVellum.RequestGet(url .. '{0}', done, 5)", "true GET"},
        {"UtilVellum.RequestPost(url .. '{0}', 'text', done, 5)", "true POSTtext"},
        {"UtilVellum.RequestPostWWWForm(url .. '{0}', form, done, 5)", "true POSTfield"},
        {"assert(UtilVellum.Upload(url .. '{0}', folder .. '/note.txt', done, 5))", "true PUTnote"},
        {"UtilVellum.Download(url .. '{0}', folder .. '/new/file', done, 5)", "true "},
    };
    for (const auto& [code, outcome] : requests) {
        EXPECT_EQ(Await(Format(code, "echo")), outcome);
        EXPECT_THAT(Await(Format(code, "missing")), testing::MatchesRegex("false .*404.*")) << code;
    }
    EXPECT_EQ(ReadTextFile(folder / "new/file"), "GET");
}

TEST_F(TransferTest, AScriptIsRefusedAFileOfTheMachineAndAPlainRemoteHost) {
    RequestRules::Install(false);
    EXPECT_EQ(Await("UtilVellum.RequestGet('file:///etc/hostname', done, 5)"),
              "false Refused: a file outside the package and the data folder");
    EXPECT_EQ(Await("UtilVellum.RequestGet('http://cdn.example.com/x', done, 5)"),
              "false Refused: plain http to cdn.example.com; only https leaves this machine");
    EXPECT_EQ(log.Count("[Http] file:///etc/hostname is refused"), 1);
    HttpRequest::SetUrlCheck(nullptr);
}

TEST_F(TransferTest, AnAnswerPastTheScriptsBoundFailsTheRequest) {
    UtilVellum::SetMaxAnswerBytes(2);
    EXPECT_EQ(Await("UtilVellum.RequestGet(url .. 'echo', done, 5)"), "false Too large: more than 2 bytes");
    UtilVellum::SetMaxAnswerBytes(UtilVellum::kDefaultMaxAnswerBytes);
}

TEST_F(TransferTest, FileFailuresAreLogged) {
    folder.Write("file", "");
    EXPECT_EQ(Await("UtilVellum.Download(url .. 'echo', folder .. '/file/below', done, 5)"), "false Exception");
    EXPECT_FALSE(Eval<bool>("UtilVellum.Upload(url .. 'echo', folder .. '/missing', done, 5)"));
    EXPECT_EQ(log.Count("DownloadHelper Exception:"), 1);
    EXPECT_EQ(log.Count("Upload Exception:"), 1);
}

TEST_F(TransferTest, ARequestEndsSilentlyWithItsHost) {
    Run("UtilVellum.RequestGet(url .. 'echo', function() called = true end, 5) UtilVellum.RequestGet(url, 5)");
    Object::DestroyImmediate(dispatcher);
    UtilVellum::SetRoutineHost(GameObject::Create("Next")->AddComponent<EventDispatcher>());
    Await("UtilVellum.RequestGet(url .. 'echo', done, 5)");
    EXPECT_TRUE(Eval<bool>("called == nil"));
}

TEST_F(ShellScriptTest, MisuseRaisesScriptErrors) {
    EXPECT_THAT(MisuseAllBindings(*state).faults, testing::IsEmpty());
}

TEST_F(ShellScriptTest, CachedScalarsOutlastTheState) {
    Run(R"(
        local list = {}
        for key, value in pairs{number = 7, text = "7", flag = false, list = list} do
            UtilVellum.CacheData(key, value)
            assert(UtilVellum.GetCacheData(key) == value)
        end)");
    state.reset();
    state = std::make_unique<ScriptState>(ScriptHooks{});
    state->Bind(BindEngine);
    state->Bind(BindShell);
    Run(R"(
        local get = UtilVellum.GetCacheData
        assert(get("number") == 7 and get("text") == "7" and get("flag") == false)
        assert(get("list") == nil and get("never") == nil))");
}

TEST_F(ShellScriptTest, DecodesAnImageFromBase64) {
    const std::string image = ToBase64(Texture2D::Create(3, 2)->EncodeToPNG());
    EXPECT_EQ(UtilVellum::Base64StringToTexture("data:image/png;base64," + image, 1, 1)->GetWidth(), 3);
    EXPECT_FALSE(UtilVellum::Base64StringToTexture("not Base64", 1, 1));
    EXPECT_EQ(log.Count("[Base64StringToTexture] Fail"), 1);
}

TEST_F(ShellScriptTest, AJsonNodeKeepsItsTreeAlive) {
    state->SetGlobal("tree", std::shared_ptr(JsonConvert::AnalysisJson(R"({"a":{"list":[1,"x"]}})")));
    Run(R"(
        assert(tree:GetValue("a", "missing", "deeper") == nil)
        local list = tree:GetValue("a", "list")
        tree = nil
        collectgarbage()
        assert(list.Count == 2 and list:Item(1).Value == "x"))");
}

TEST_F(ShellScriptTest, AttachEventsArriveInBatchesOnceTheirFunctionIsSet) {
    Run(R"(
        trace = ""
        function note(kind) return function(batch) trace = trace .. kind .. #batch end end
        EventDispatcher.Instance.EnableGameObjAttachFunc = note("on")
        EventDispatcher.Instance.DisableGameObjAttachFunc = note("off"))");
    const Handle<GameObject> kept = GameObject::Create("Kept");
    const Handle<GameObject> gone = GameObject::Create("Gone");
    for (const Handle<GameObject>& object : {gone, kept}) {
        dispatcher->OnGameObjAttachEnable(*object->GetTransform());
        dispatcher->OnGameObjAttachDisable(*object->GetTransform());
    }
    dispatcher->OnGameObjAttachDestroyed(*gone->GetTransform());
    Object::DestroyImmediate(gone);
    Step(2);
    Run("assert(trace == 'off1on1', trace) EventDispatcher.Instance.DestroyGameObjAttachFunc = note('gone')");
    Step(2);
    EXPECT_EQ(Eval<std::string>("trace"), "off1on1gone1");
}

}  // namespace
}  // namespace Lightfoot
