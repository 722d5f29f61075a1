#include <gmock/gmock.h>

#include "base/digest.h"
#include "client/host/request_rules.h"
#include "client/shell/bindings.h"
#include "client/shell/events/event_dispatcher.h"
#include "client/shell/io/util_vellum.h"
#include "client/shell/json/json_convert.h"
#include "client/shell/shell_classes.h"
#include "client/shell/text/text_utilities.h"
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
    explicit ShellScriptTest(EngineOptions options = {}) : ScriptTest({}, std::move(options)) {
        RegisterShellClasses();
        state->Bind(BindShell);
        UtilVellum::SetRoutineHost(dispatcher);
    }

    Handle<EventDispatcher> dispatcher = GameObject::Create("Root")->AddComponent<EventDispatcher>();
    LogCapture log;
};

/// The engine wants its folders as it starts, so they come first among the fixture's bases.
struct TransferFolders {
    /// The data folder.
    TempFolder folder;
    TempFolder package;
    /// Beside both, so that a path can climb out to it.
    TempFolder outside;
};

class TransferTest : protected TransferFolders, public ShellScriptTest {
protected:
    TransferTest()
        : ShellScriptTest({.platform = {.packagedRoot = package.GetPath(), .persistentRoot = folder.GetPath()}}) {
        server.Route("/echo", [](const Serve::Request& request) {
            return Serve::Response{.body = request.method +
                                           (request.form.empty() ? request.body : request.form[0].content)};
        });
        state->SetGlobal("url", server.GetUrl("/"));
        state->SetGlobal("folder", folder.GetPath().string());
        state->SetGlobal("packaged", package.GetPath().string());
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

TEST_F(TransferTest, ARelativePathLiesInTheDataFolderAndIsReadAlsoFromThePackage) {
    package.Write("packaged.txt", "packaged");
    package.Write("both.txt", "packaged");
    folder.Write("both.txt", "kept");
    EXPECT_EQ(Await("UtilVellum.Download(url .. 'echo', 'new/file', done, 5)"), "true ");
    EXPECT_EQ(ReadTextFile(folder / "new/file"), "GET");
    EXPECT_EQ(Await("assert(UtilVellum.Upload(url .. 'echo', 'packaged.txt', done, 5))"), "true PUTpackaged");
    EXPECT_EQ(Await("assert(UtilVellum.Upload(url .. 'echo', 'both.txt', done, 5))"), "true PUTkept");

    Run(Format(R"(
        assert(MD5.GetMD5FromFile("packaged.txt") == {0})
        assert(MD5.GetMD5FromFile(packaged .. "/packaged.txt") == {0})
        assert(MD5.GetMD5FromFile(folder .. "/./new/../both.txt") == {1}))",
               MD5::GetMD5FromString("packaged"), MD5::GetMD5FromString("kept")));
}

TEST_F(TransferTest, AScriptsPathOutsideTheDataFolderChangesAndSendsNothing) {
    outside.Write("secret.txt", "secret");
    const std::string outsideName = outside.GetPath().filename().string();
    const std::string escapes[] = {
        "../" + outsideName + "/secret.txt",
        (outside / "secret.txt").string(),
        (folder / ".." / outsideName / "secret.txt").string(),
        folder.GetPath().string(),
        "",
    };
    for (const std::string& path : escapes) {
        state->SetGlobal("path", path);
        EXPECT_EQ(Await("UtilVellum.Download(url .. 'echo', path, done, 5)"), "false Exception") << path;
        EXPECT_FALSE(Eval<bool>("UtilVellum.Upload(url .. 'echo', path, done, 5)")) << path;
        EXPECT_THAT(
            ErrorOf("MD5.GetMD5FromFile(path)"),
            testing::HasSubstr(Format("GetMD5FromFile fail:MD5.GetMD5FromFile refuses the path \"{0}\"", path)));
        EXPECT_EQ(log.Count(Format("DownloadHelper Exception:UtilVellum.Download refuses the path \"{0}\"", path)), 1);
        EXPECT_EQ(log.Count(Format("Upload Exception:UtilVellum.Upload refuses the path \"{0}\"", path)), 1);
    }
    EXPECT_EQ(Await("UtilVellum.Download(url .. 'echo', packaged .. '/packaged.txt', done, 5)"), "false Exception")
        << "the package is only read";
    EXPECT_EQ(server.CountRequests(), 0);
    EXPECT_THAT(outside.ListFiles(), testing::ElementsAre("secret.txt"));
    EXPECT_EQ(ReadTextFile(outside / "secret.txt"), "secret");
    EXPECT_THAT(package.ListFiles(), testing::IsEmpty());
}

TEST_F(TransferTest, ALinkOutOfTheDataFolderIsFollowedByNoCallAndOneInsideIsFollowedByAll) {
    outside.Write("secret.txt", "secret");
    folder.Write("real/note.txt", "note");
    package.Write("packaged.txt", "packaged");
    const Path links[] = {folder / "cache", folder / "secret-link", folder / "inner", folder / "into-package"};
    std::filesystem::create_directory_symlink(outside.GetPath(), links[0]);
    std::filesystem::create_symlink(outside / "secret.txt", links[1]);
    std::filesystem::create_directory_symlink("real", links[2]);
    std::filesystem::create_symlink(package / "packaged.txt", links[3]);

    const Path realOutside = std::filesystem::canonical(outside.GetPath());
    const std::pair<std::string, std::string> escapes[] = {
        {"cache/secret.txt", Format("{0} is a link to {1}, outside", links[0].string(), realOutside.string())},
        {(links[0] / "new.txt").string(),
         Format("{0} is a link to {1}, outside", links[0].string(), realOutside.string())},
        {"secret-link",
         Format("{0} is a link to {1}, outside", links[1].string(), (realOutside / "secret.txt").string())},
    };
    for (const auto& [path, link] : escapes) {
        state->SetGlobal("path", path);
        EXPECT_EQ(Await("UtilVellum.Download(url .. 'echo', path, done, 5)"), "false Exception") << path;
        EXPECT_FALSE(Eval<bool>("UtilVellum.Upload(url .. 'echo', path, done, 5)")) << path;
        EXPECT_THAT(ErrorOf("MD5.GetMD5FromFile(path)"),
                    testing::HasSubstr(Format("MD5.GetMD5FromFile refuses the path \"{0}\": {1} the data folder and "
                                              "the package",
                                              path, link)));
        EXPECT_EQ(log.Count(Format("UtilVellum.Download refuses the path \"{0}\": {1} the data folder", path, link)),
                  1);
        EXPECT_EQ(log.Count(Format("UtilVellum.Upload refuses the path \"{0}\": {1}", path, link)), 1);
    }
    EXPECT_EQ(server.CountRequests(), 0);
    EXPECT_THAT(outside.ListFiles(), testing::ElementsAre("secret.txt"));
    EXPECT_EQ(ReadTextFile(outside / "secret.txt"), "secret");

    EXPECT_EQ(Await("UtilVellum.Download(url .. 'echo', 'inner/new.txt', done, 5)"), "true ");
    EXPECT_EQ(ReadTextFile(folder / "real/new.txt"), "GET");
    EXPECT_EQ(Await("assert(UtilVellum.Upload(url .. 'echo', 'inner/note.txt', done, 5))"), "true PUTnote");
    EXPECT_EQ(Eval<uint32_t>("MD5.GetMD5FromFile('into-package')"), MD5::GetMD5FromString("packaged"));
}

/// The data folder as a command line may give it: relative to the working folder.
struct RelativeDataFolder {
    TempFolder data;
    Path relative = data.GetPath().lexically_relative(std::filesystem::current_path());
};

class RelativeDataTest : protected RelativeDataFolder, public ShellScriptTest {
protected:
    RelativeDataTest() : ShellScriptTest({.platform = {.persistentRoot = relative}}) {}
};

TEST_F(RelativeDataTest, APathBuiltFromTheDataFolderOfTheScriptsLeadsThere) {
    ASSERT_TRUE(relative.is_relative());
    data.Write("note.txt", "note");
    EXPECT_EQ(Eval<uint32_t>("MD5.GetMD5FromFile(Vellum.Application.persistentRoot .. '/note.txt')"),
              MD5::GetMD5FromString("note"));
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
