/*
 * Checks loading, restarting, adding and unloading scenes. The fixture registers "First" as a
 * built-in scene and a finder that knows "Town"; each has a single probed root. A change of the
 * active scene is written into the probes' list, so its place among the callbacks shows. LoadScene
 * answers at once, but the change itself comes with the next frame, so tests step before they
 * look.
 */
#include "engine/scene/scene_manager.h"

#include "engine/scene/time.h"
#include "tests/engine/scene/probe.h"

namespace Vellum {
namespace {

class SceneManagerTest : public SceneTest {
protected:
    SceneManagerTest() {
        SceneManager::AddBuiltInScene("First", WithRoot("root"));
        SceneManager::SetFinder([](std::string_view name) { return name == "Town" ? WithRoot("gate") : nullptr; });
        SceneManager::ActiveSceneChanged().Add(
            [](Handle<Scene>, Handle<Scene> next) { Probe::calls.push_back("active " + next->GetName()); });
    }

    // Builds a new root at each call, so a scene that is loaded again gets a different object. The
    // name is kept as a pointer and must outlive the builder, as a literal does.
    static SceneManager::Builder WithRoot(const char* name) {
        return [name] {
            const Handle<GameObject> root = GameObject::CreateTemplate(name);
            root->AddComponent<Probe>();
            return SceneRoots{root};
        };
    }

    /// Steps a frame and returns its calls, but for those that every frame brings.
    std::vector<std::string> StepAndTakeChanges() {
        TakeCalls();
        // A frame of no length brings no fixed step and leaves the time since the load at 0. The
        // filter would not remove Fixed calls.
        Step(1, 0ms);
        std::erase_if(Probe::calls,
                      [](const std::string& call) { return call.ends_with("Update") || call.ends_with("Late"); });
        return TakeCalls();
    }
};

TEST_F(SceneManagerTest, ASingleLoadReplacesAllButKeptObjects) {
    // The hook runs ahead of the first scene's objects and not again at the second load, whose
    // list has no "kept.Awake".
    SceneManager::AddLoadHook([] { SceneManager::DontDestroyOnLoad(*MakeProbed("kept")); });
    EXPECT_TRUE(SceneManager::LoadScene(0));
    EXPECT_FALSE(GameObject::Find("root"));
    EXPECT_THAT(StepAndTakeChanges(), ElementsAre("kept.Awake", "kept.Enable", "root.Awake", "root.Enable",
                                                  "active First", "kept.Start", "root.Start"));

    const Handle<Scene> first = SceneManager::GetActiveScene();
    // Lets time pass before the second load, so that the 0 expected below shows that the load has
    // reset the count.
    Advance(1s);
    SceneManager::LoadScene("Town");
    EXPECT_THAT(StepAndTakeChanges(),
                ElementsAre("root.Disable", "root.Destroy", "gate.Awake", "gate.Enable", "active Town", "gate.Start"));
    EXPECT_FALSE(first);
    EXPECT_EQ(Time::GetTimeSinceLevelLoad(), 0);
    EXPECT_EQ(SceneManager::GetSceneCount(), 1);
    EXPECT_EQ(GameObject::Find("kept")->GetScene(), SceneManager::GetKeptScene());
}

TEST_F(SceneManagerTest, ARestartDestroysTheOldRootBeforeTheNewOneWakes) {
    SceneManager::LoadScene("First");
    Step();
    const Handle<GameObject> root = GameObject::Find("root");
    SceneManager::DontDestroyOnLoad(*root);

    // A kept object would outlast the load, so it is this request that removes it. It must take
    // effect before the new root of the same name wakes.
    Object::Destroy(root);
    SceneManager::LoadScene(0);
    EXPECT_THAT(StepAndTakeChanges(),
                ElementsAre("root.Disable", "root.Destroy", "root.Awake", "root.Enable", "active First", "root.Start"));
}

TEST_F(SceneManagerTest, AddsAndUnloadsScenes) {
    SceneManager::LoadScene("First");
    SceneManager::LoadScene("Town", LoadSceneMode::Additive);
    Step();
    const Handle<Scene> first = SceneManager::GetSceneAt(0);
    const Handle<Scene> town = SceneManager::GetSceneByName("Town");
    EXPECT_EQ(Make("new")->GetScene(), first);

    // The parent brings guard into Town although First is active, and guard stays in Town when it
    // moves to the top level.
    const Handle<GameObject> guard = Make("guard", GameObject::Find("gate"));
    PutUnder(guard, {});
    EXPECT_EQ(Names(town->GetRootGameObjects()), "gate guard");

    SceneManager::UnloadScene(first);
    // Refused, because the unloading of First was requested just before and Town is then the last
    // scene. Town becomes active before the objects of First go.
    SceneManager::UnloadScene(town);
    EXPECT_THAT(StepAndTakeChanges(), ElementsAre("active Town", "root.Disable", "root.Destroy"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("the only one")));
    EXPECT_EQ(SceneManager::GetSceneAt(0), town);
}

TEST_F(SceneManagerTest, AnUnknownSceneChangesNothing) {
    const Handle<GameObject> object = Make("a");
    EXPECT_FALSE(SceneManager::LoadScene("Atlantis"));
    // One built-in scene is registered, so 0 is the sole valid index.
    EXPECT_FALSE(SceneManager::LoadScene(1));
    Step();
    EXPECT_TRUE(object);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Atlantis"), HasSubstr("index 1")));
}

}  // namespace
}  // namespace Vellum
