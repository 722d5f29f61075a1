/*
 * Takes requests to load and unload scenes and carries them out only when CompleteRequests runs.
 * LoadScene finds a builder at once, among the built-in scenes or through the finder, and queues
 * it for CompleteLoad, which makes the scene, clears away the old ones in single mode and adopts
 * what the builder returns. The list of loaded scenes drops dead handles when GetLoaded reads it,
 * and GetActiveScene makes an empty scene when there is none. Objects kept across loads live in a
 * scene outside that list.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/errors.h"
#include "base/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/guarded_call.h"
#include "engine/scene/object_store.h"
#include "engine/scene/time.h"

namespace Vellum {
namespace {

constexpr std::string_view kKeptSceneName = "DontDestroyOnLoad";

struct BuiltInScene {
    std::string name;
    SceneManager::Builder builder;
};

struct State {
    std::vector<BuiltInScene> builtIn;
    SceneManager::Finder finder;
    std::vector<std::function<void()>> loadHooks;
    std::vector<std::function<void()>> requests;
    std::vector<Handle<Scene>> loaded;
    Handle<Scene> active;
    // Held apart from the loaded scenes, so that a single load does not destroy it and the count
    // and the search by name pass it over.
    Handle<Scene> kept;
    Event<Handle<Scene>, Handle<Scene>> activeChanged;
} state;

/// Runs the calls that wait now; those that they add wait for the next time.
void RunOnce(std::vector<std::function<void()>>& calls) {
    for (const std::function<void()>& call : std::exchange(calls, {})) {
        GuardedCall(call);
    }
}

/// Drops the scenes that have been destroyed, and sees to it that one is left.
const std::vector<Handle<Scene>>& GetLoaded() {
    SceneManager::GetActiveScene();
    std::erase(state.loaded, nullptr);
    return state.loaded;
}

void CompleteUnload(const Handle<Scene>& scene) {
    // The scene may have gone since the request, for instance through a single load ahead of it in
    // the queue.
    if (!scene) {
        return;
    }
    const std::vector<Handle<Scene>>& loaded = GetLoaded();
    const auto other = std::ranges::find_if(loaded, [&](const Handle<Scene>& each) { return each != scene; });
    if (other == loaded.end()) {
        Log::Error("The scene \"{0}\" cannot be unloaded, because it is the only one", scene->GetName());
        return;
    }
    // The active role passes on first, so that listeners still get a live former scene.
    if (state.active == scene) {
        SceneManager::SetActiveScene(**other);
    }
    Object::DestroyImmediate(scene);
}

}  // namespace

int SceneManager::AddBuiltInScene(std::string_view name, Builder builder) {
    state.builtIn.push_back({std::string(name), std::move(builder)});
    return static_cast<int>(state.builtIn.size()) - 1;
}

void SceneManager::SetFinder(Finder finder) {
    state.finder = std::move(finder);
}

void SceneManager::AddLoadHook(std::function<void()> hook) {
    state.loadHooks.push_back(std::move(hook));
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= std::ssize(state.builtIn)) {
        Log::Error("There is no scene with the index {0}", buildIndex);
        return false;
    }
    // Captures a copy of the entry, since the list may grow and move its elements before the
    // request runs.
    state.requests.push_back([scene = state.builtIn[buildIndex], buildIndex, mode] {
        CompleteLoad(scene.name, buildIndex, scene.builder, mode);
    });
    return true;
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (const auto found = std::ranges::find(state.builtIn, name, &BuiltInScene::name); found != state.builtIn.end()) {
        return LoadScene(static_cast<int>(found - state.builtIn.begin()), mode);
    }
    const Builder builder = state.finder ? state.finder(name) : nullptr;
    if (!builder) {
        Log::Error("The scene \"{0}\" is neither built in nor in an open bundle", name);
        return false;
    }
    state.requests.push_back(
        [name = std::string(name), builder, mode] { CompleteLoad(name, Scene::kNoBuildIndex, builder, mode); });
    return true;
}

void SceneManager::UnloadScene(const Handle<Scene>& scene) {
    state.requests.push_back([scene] { CompleteUnload(scene); });
}

void SceneManager::CompleteRequests() {
    RunOnce(state.requests);
}

void SceneManager::CompleteLoad(std::string_view name, int buildIndex, const Builder& builder, LoadSceneMode mode) {
    // Hooks serve one load only, in either mode; one that adds itself again runs at the next.
    RunOnce(state.loadHooks);

    // What was destroyed before the request has to be gone before its successor in the new scene wakes.
    ObjectStore::DestroyPending();

    const Handle<Scene> formerActive = GetActiveScene();
    // A copy, because the list gains the new scene below and callbacks may change it while the old
    // ones go.
    const std::vector<Handle<Scene>> formerScenes = GetLoaded();
    const Handle<Scene> scene = new Scene(name, buildIndex);
    state.loaded.push_back(scene);
    if (mode == LoadSceneMode::Single) {
        // Set directly, without the event, which waits until the new scene is filled; and before
        // the old scenes go, so that callbacks asking for the active scene get this one.
        state.active = scene;
        for (const Handle<Scene>& former : formerScenes) {
            Object::DestroyImmediate(former);
        }
        Time::MarkLevelLoad();
    }

    scene->Adopt(builder());
    if (mode == LoadSceneMode::Single) {
        // The former handle is dead by now, its scene having been destroyed above.
        GuardedInvoke(state.activeChanged, formerActive, scene);
    }
}

Handle<Scene> SceneManager::GetActiveScene() {
    if (!state.active) {
        state.active = new Scene("", Scene::kNoBuildIndex);
        state.loaded.push_back(state.active);
    }
    return state.active;
}

void SceneManager::SetActiveScene(Scene& scene) {
    Require(state.kept != &scene, "The scene of kept objects cannot be the active one");
    const Handle<Scene> next = &scene;
    // Swapped before the event, so that a listener asking for the active scene gets the new one.
    const Handle<Scene> former = std::exchange(state.active, next);
    if (former != next) {
        GuardedInvoke(state.activeChanged, former, next);
    }
}

Event<Handle<Scene>, Handle<Scene>>& SceneManager::ActiveSceneChanged() {
    return state.activeChanged;
}

int SceneManager::GetSceneCount() {
    return static_cast<int>(GetLoaded().size());
}

Handle<Scene> SceneManager::GetSceneAt(int index) {
    // The count also clears dead handles from the list, so the index below refers to what was
    // checked.
    Require(index >= 0 && index < GetSceneCount(), "The scene index is out of range");
    return state.loaded[index];
}

Handle<Scene> SceneManager::GetSceneByName(std::string_view name) {
    for (const Handle<Scene>& scene : GetLoaded()) {
        if (scene->GetName() == name) {
            return scene;
        }
    }
    return {};
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    if (object.GetTransform()->GetParent() || object.IsTemplate()) {
        Log::Warning("\"{0}\" cannot be kept across loads, because it is not a root of a scene", object.GetName());
        return;
    }
    const Handle<GameObject> root = &object;
    GetKeptScene()->Adopt({&root, 1});
}

Handle<Scene> SceneManager::GetKeptScene() {
    if (!state.kept) {
        state.kept = new Scene(kKeptSceneName, Scene::kNoBuildIndex);
    }
    return state.kept;
}

std::vector<Handle<Scene>> SceneManager::GetAllScenes() {
    std::vector<Handle<Scene>> scenes = GetLoaded();
    scenes.push_back(GetKeptScene());
    return scenes;
}

void SceneManager::Reset() {
    // Destroy callbacks may make objects, and with them a new scene.
    for (auto scenes = GetAllScenes(); !scenes.empty();) {
        for (const Handle<Scene>& scene : scenes) {
            Object::DestroyImmediate(scene);
        }
        // Read directly, because GetLoaded and GetKeptScene would each make a scene where none is
        // left, and the loop would not end.
        scenes = state.loaded;
        scenes.push_back(state.kept);
        std::erase(scenes, nullptr);
    }
    // Comes last, so requests and hooks added by the destroy callbacks are dropped too.
    state = {};
}

}  // namespace Vellum
