#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "base/enum_names.h"
#include "base/event.h"
#include "engine/scene/scene.h"

namespace Vellum {

LIGHTFOOT_ENUM(LoadSceneMode, int, Single, Additive);

/// The root objects of a scene that is being loaded, as fresh templates which the scene then takes over.
using SceneRoots = std::vector<Handle<GameObject>>;

/// Loads and unloads scenes. Requests are carried out in order at the start of the next frame. There is always an
/// active scene, which receives new objects; before the first load it is an empty one without a name.
class SceneManager {
public:
    using Builder = std::function<SceneRoots()>;

    /// Returns an empty builder for a name that it does not know.
    using Finder = std::function<Builder(std::string_view name)>;

    /// Makes a scene loadable by its name and by the returned index, which counts from 0.
    static int AddBuiltInScene(std::string_view name, Builder builder);

    /// Sets who is asked for scenes that are not built in: the asset bundles.
    static void SetFinder(Finder finder);

    /// A single load first destroys all loaded scenes and becomes the active one. For an unknown scene these log an
    /// error and return false.
    static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);

    /// The scene's handles die when it is done. The only loaded scene is not unloaded: that logs an error.
    static void UnloadScene(const Handle<Scene>& scene);

    static Handle<Scene> GetActiveScene();
    static void SetActiveScene(Scene& scene);

    /// Raised with the former active scene, which may be dead, and the new one.
    static Event<Handle<Scene>, Handle<Scene>>& ActiveSceneChanged();

    /// The loaded scenes, oldest first. The scene of kept objects is not among them.
    static int GetSceneCount();
    static Handle<Scene> GetSceneAt(int index);
    static Handle<Scene> GetSceneByName(std::string_view name);

    /// Moves a root object to a scene of its own, which no load destroys. Any other object logs a warning and stays.
    static void DontDestroyOnLoad(GameObject& object);
    static Handle<Scene> GetKeptScene();

    /// The loaded scenes, then the scene of kept objects.
    static std::vector<Handle<Scene>> GetAllScenes();

    /// Has the hook run once, just before the first scene is built.
    static void AddLoadHook(std::function<void()> hook);

    /// Destroys all scenes with their objects, and forgets requests, built-in scenes, hooks and listeners.
    static void Reset();

private:
    friend class FrameLoop;

    static void CompleteRequests();
    static void CompleteLoad(std::string_view name, int buildIndex, const Builder& builder, LoadSceneMode mode);
};

}  // namespace Vellum
