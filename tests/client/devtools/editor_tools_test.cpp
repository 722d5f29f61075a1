/*
 * Checks the helpers that scripts and developers use around the editor: the fixed answers of the
 * editor loader and tool window, file writes and folder deletion, a collider marker and a fly
 * camera. The file tests fetch real bytes with an HttpRequest on a file URL, hand the request to
 * RuntimeAssetHelper and then look at the disk and the log. A TempFolder outside the data folder
 * holds files that must survive each attempt to reach them. The camera tests build on the same
 * client but feed it ScriptedInput frame by frame and measure how the transform moves.
 */
#include "client/devtools/tools/editor_tools.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "base/files.h"
#include "client/devtools/tools/fly_camera.h"
#include "engine/platform/http_request.h"
#include "engine/platform/scripted_input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "script/script_convert.h"
#include "tests/support/client_test.h"
#include "tests/support/temp_folder.h"

namespace Lightfoot {
namespace {

using namespace std::chrono_literals;

class EditorToolsTest : public ClientTest {
protected:
    void SetUp() override { StartClient(); }

    /// A finished request for a file of that content; an empty file gives a request without received bytes.
    HttpRequest FetchFile(std::string_view content) {
        const Path source = data / "source.bin";
        EXPECT_TRUE(WriteTextFile(source, content));
        HttpRequest request = HttpRequest::Get("file://" + source.string());
        request.Send();
        // The request finishes while the engine steps, so it has to be polled rather than read
        // straight after Send().
        StepUntil([&] { return request.IsDone(); });
        EXPECT_TRUE(request.IsSuccess()) << request.GetError();
        return request;
    }

    // Neither parent folder exists at first, so a successful write also proves that they are
    // created.
    std::string Target() const { return (data / "fetched/deep/file.bin").string(); }
};

TEST_F(EditorToolsTest, TheEditorLoaderAndTheToolWindowGiveTheirFixedAnswersToScripts) {
    Run(R"(
        assert(EditorResourceMgr.IsExistsAsset("toys", "top") == false)
        assert(EditorResourceMgr.LoadObject("toys", "top", Vellum.GameObject) == nil)
        assert(EditorResourceMgr.LoadLevelSync("maps", "a", Vellum.LoadSceneMode.Single) == false)
        assert(EditorResourceMgr.LoadLevelAsync("maps", "a", Vellum.LoadSceneMode.Additive) == nil)
        EditorResourceMgr.CacheOrginalInstanceMapping(nil, nil)
        EditorResourceMgr.SweepOriginalInstanceIdMap()
        assert(EditorResourceMgr.IsCanLoadAssetInGameObj(nil, "toys", "top") == true)
        assert(EditorResourceMgr.LoadGameObject == nil, "the driver's loader is not the scripts'")
        local tools = RuntimeGUIMgr.Instance
        assert(tools == RuntimeGUIMgr.Instance)
        assert(tools:IsGUIOpening() == false and tools:GetGameSpeed() == -1)
        tools:OnLoadObject("toys", "top", nil))");
    // The loader is hidden from Lua but can be called from C++, where this asset is reported as
    // not loaded.
    EXPECT_FALSE(EditorResourceMgr::LoadGameObject("actors/role/10001_prefab", "10001.prefab"));
}

TEST_F(EditorToolsTest, ARequestsBytesAreWrittenWholeAndAFailedWriteKeepsTheOldFile) {
    HttpRequest empty = FetchFile("");
    // A request without bytes, a null pointer and nil from Lua all count as nothing to write. They
    // must return false before any folder is made.
    EXPECT_FALSE(RuntimeAssetHelper::TryWriteWebRequestData(Target(), &empty));
    EXPECT_FALSE(RuntimeAssetHelper::TryWriteWebRequestData(Target(), nullptr));
    EXPECT_FALSE(std::filesystem::exists(data / "fetched")) << "nothing to write makes no folder";
    EXPECT_FALSE(Eval<bool>("RuntimeAssetHelper.TryWriteWebRequestData('" + Target() + "', nil)"));

    HttpRequest first = FetchFile("first");
    EXPECT_TRUE(RuntimeAssetHelper::TryWriteWebRequestData(Target(), &first));
    EXPECT_EQ(ReadTextFile(Target()), "first");

    HttpRequest second = FetchFile("second, and longer");
    // The fault is set only after FetchFile, which writes a source file of its own. It stays in
    // force until the end of the test, so the second write fails and the earlier content has to
    // remain whole.
    const WriteFault fullDisk(1);
    EXPECT_FALSE(RuntimeAssetHelper::TryWriteWebRequestData(Target(), &second));
    EXPECT_EQ(ReadTextFile(Target()), "first");
}

TEST_F(EditorToolsTest, DeletingAFolderFromAScriptRemovesALinkButNotWhatItLeadsTo) {
    ASSERT_TRUE(WriteTextFile(data / "elsewhere/keep.txt", "keep"));
    ASSERT_TRUE(WriteTextFile(data / "cache/a/old.txt", "old"));
    ASSERT_TRUE(WriteTextFile(data / "cache/read-only.txt", "old"));
    // The file loses its write permission, so deletion must cope with a read-only entry as well as
    // with a link inside the tree.
    std::filesystem::permissions(data / "cache/read-only.txt", std::filesystem::perms::owner_read);
    std::filesystem::create_directory_symlink(data / "elsewhere", data / "cache/a/link");
    std::filesystem::create_directory_symlink(data / "elsewhere", data / "named-link");

    // Three cases follow: a tree that contains a link, a folder that does not exist, and a path
    // that is itself a link. None may log an error, and keep.txt behind both links must still be
    // there.
    Run("RuntimeAssetHelper.DeleteDirectory('" + (data / "cache").string() + "')");
    Run("RuntimeAssetHelper.DeleteDirectory('" + (data / "missing").string() + "')");
    Run("RuntimeAssetHelper.DeleteDirectory('" + (data / "named-link").string() + "')");
    EXPECT_FALSE(std::filesystem::exists(data / "cache"));
    EXPECT_FALSE(std::filesystem::is_symlink(data / "named-link"));
    EXPECT_EQ(ReadTextFile(data / "elsewhere/keep.txt"), "keep");
    EXPECT_THAT(logs.GetErrors(), testing::IsEmpty());
}

TEST_F(EditorToolsTest, AScriptWritesAndRemovesOnlyBelowTheDataFolder) {
    const TempFolder outside;
    outside.Write("tree/keep.txt", "keep");
    const std::string outsideName = outside.GetPath().filename().string();
    HttpRequest fetched = FetchFile("fetched");
    // The script only borrows the request, which is a local of this test while the client lives on
    // until TearDown. The global is therefore set to nil before the test ends.
    GetLua().SetGlobal("request", ScriptBorrow(&fetched));
    // A relative path is taken from the data folder, so this lands in kept/new.txt below it.
    Run(R"(assert(RuntimeAssetHelper.TryWriteWebRequestData("kept/new.txt", request)))");
    EXPECT_EQ(ReadTextFile(data / "kept/new.txt"), "fetched");

    // Three spellings that leave the data folder: relative with "..", absolute, and absolute
    // through the data folder and out again by "..". The last one begins with the data folder's
    // own path, so comparing the start of the text would not catch it.
    const std::string escapes[] = {
        "../" + outsideName + "/tree",
        (outside / "tree").string(),
        (data / ".." / outsideName / "tree").string(),
    };
    for (const std::string& path : escapes) {
        GetLua().SetGlobal("path", path);
        Run(R"(assert(RuntimeAssetHelper.TryWriteWebRequestData(path .. "/new.txt", request) == false)
               RuntimeAssetHelper.DeleteDirectory(path))");
        // The log quotes the path as the script passed it, not in a resolved form, so each
        // spelling can be counted on its own.
        EXPECT_EQ(logs.Count(Format("TryWriteWebRequestData refuses the path \"{0}/new.txt\"", path)), 1) << path;
        EXPECT_EQ(logs.Count(Format("DeleteDirectory refuses the path \"{0}\"", path)), 1) << path;
    }
    GetLua().SetGlobal("path", data.GetPath().string());
    Run("RuntimeAssetHelper.DeleteDirectory(path) request = nil");
    EXPECT_THAT(outside.ListFiles(), testing::ElementsAre("tree/keep.txt"));
    EXPECT_EQ(ReadTextFile(data / "kept/new.txt"), "fetched") << "the data folder itself is refused too";

    Run(R"(RuntimeAssetHelper.DeleteDirectory("kept"))");
    EXPECT_FALSE(std::filesystem::exists(data / "kept"));
}

TEST_F(EditorToolsTest, AFolderMovedOutOfTheDataFolderByALinkLosesOnlyItsLink) {
    const TempFolder outside;
    outside.Write("sub/keep.txt", "keep");
    const Path cache = data / "cache";
    // The message names where the link really leads, so the expected text needs the canonical
    // path; the temporary folder may itself be reached through a link.
    const std::string refusal = Format(
        "RuntimeAssetHelper.DeleteDirectory refuses the path \"cache/sub\": {0} is a link to {1}, outside the "
        "data folder",
        cache.string(), std::filesystem::canonical(outside.GetPath()).string());
    HttpRequest fetched = FetchFile("fetched");
    GetLua().SetGlobal("request", ScriptBorrow(&fetched));
    // A trailing slash or dot makes the file system follow the link, so these names test that the
    // link itself is still what gets removed.
    const std::string namesOfTheLink[] = {"cache/", "cache/.", (cache / "").string()};
    for (const std::string& path : namesOfTheLink) {
        // The link is made anew on each pass. That works only if the pass before removed it, since
        // creating a link over an existing one throws.
        std::filesystem::create_directory_symlink(outside.GetPath(), cache);
        GetLua().SetGlobal("path", path);
        Run(R"(RuntimeAssetHelper.DeleteDirectory("cache/sub")
               assert(RuntimeAssetHelper.TryWriteWebRequestData("cache/sub/new.txt", request) == false)
               RuntimeAssetHelper.DeleteDirectory(path))");
        EXPECT_FALSE(std::filesystem::is_symlink(cache)) << path;
        EXPECT_THAT(outside.ListFiles(), testing::ElementsAre("sub/keep.txt")) << path;
    }
    Run("request = nil");
    EXPECT_EQ(logs.Count(refusal), 3);
    EXPECT_EQ(logs.Count("TryWriteWebRequestData refuses the path \"cache/sub/new.txt\""), 3);
    // Three passes with two refusals each give six errors, so removing the link itself logs none.
    EXPECT_EQ(logs.GetErrors().size(), 6u);
}

TEST_F(EditorToolsTest, AColliderMarkerRemovesItselfWhenCreated) {
    const Handle<GameObject> object = GameObject::Create("box");
    object->AddComponent<DrawColorBoxColider>();
    Step();
    EXPECT_FALSE(object->GetComponent<DrawColorBoxColider>());
}

/// A fly camera at the origin, looking along z, with the primary button held from the first frame.
class FlyCameraTest : public EditorToolsTest {
protected:
    void SetUp() override {
        EditorToolsTest::SetUp();
        input = &ScriptedInput::Install();
        camera = GameObject::Create("fly");
        camera->AddComponent<FlyCamera>();
    }

    // The button and the keys go down in the same input frame and stay down until they are
    // released.
    void Hold(std::initializer_list<KeyCode> keys) {
        input->Add(MouseButtonInput{.button = MouseButton::Left, .down = true});
        for (const KeyCode key : keys) {
            input->Add(KeyInput{.key = key, .down = true});
        }
        input->NextFrame();
    }

    void Release(KeyCode key) { input->Add(KeyInput{.key = key, .down = false}).NextFrame(); }

    /// Units per second along z over one frame.
    float ForwardSpeed() {
        // This steps the engine by one frame of 0.1 s itself, which counts towards any boost under
        // way. Moving 10 units in that frame gives 100.
        const float before = camera->GetTransform()->GetPosition().z;
        Step(1, 100ms);
        return (camera->GetTransform()->GetPosition().z - before) / 0.1f;
    }

    ScriptedInput* input = nullptr;
    Handle<GameObject> camera;
};

TEST_F(FlyCameraTest, TheBoostGrowsWithItsSecondsUpToTheBoundAndStartsOverAfterRelease) {
    // The camera measures its first turn from (255, 255), so placing the pointer there keeps it
    // looking along z. A turned camera would show less than its full speed on that axis.
    input->Add(MouseMoveInput{.position = {255, 255}});
    Hold({KeyCode::W});
    Step();
    EXPECT_NEAR(ForwardSpeed(), 100, 0.1f);

    input->Add(KeyInput{.key = KeyCode::LeftShift, .down = true}).NextFrame();
    // These 19 frames and the one inside ForwardSpeed() make 2.0 seconds of boost, hence 3 x 250 =
    // 750. After eleven more it would be 4.1 x 250 = 1025, which the bound cuts to 1000.
    Step(19, 100ms);
    EXPECT_NEAR(ForwardSpeed(), (1 + 2.0f) * 250, 1) << "(1 + seconds of boost) x 250";
    Step(10, 100ms);
    EXPECT_NEAR(ForwardSpeed(), 1000, 0.1f) << "the bound";

    Release(KeyCode::LeftShift);
    Step(12, 100ms);
    input->Add(KeyInput{.key = KeyCode::LeftShift, .down = true}).NextFrame();
    EXPECT_NEAR(ForwardSpeed(), (1 + 0.1f) * 250, 1) << "halved back to 1, so the boost starts from 250";
}

TEST_F(FlyCameraTest, AButtonHeldBeforeAnyPressTurnsByThePointersDistanceFromTheStart) {
    input->Add(MouseMoveInput{.position = {255, 255}});
    Hold({});
    Step();
    // This camera is created when the button is already down, so it never sees the press that
    // would give it a starting point.
    const Handle<GameObject> late = GameObject::Create("late");
    late->AddComponent<FlyCamera>();
    // The pointer moves 40 pixels right and 40 down from the start, and at a quarter of a degree
    // per pixel both angles become 10.
    input->Add(MouseMoveInput{.position = {295, 215}}).NextFrame();
    Step();
    const Vector3 angles = late->GetTransform()->GetEulerAngles();
    EXPECT_NEAR(angles.x, 10, 0.01f) << "40 pixels down from (255, 255) pitch it by 10 degrees";
    EXPECT_NEAR(angles.y, 10, 0.01f);
}

}  // namespace
}  // namespace Lightfoot
