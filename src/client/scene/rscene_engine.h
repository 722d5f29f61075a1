#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/handle.h"
#include "engine/math/vector.h"

namespace Vellum {
class Light;
class ReflectionProbe;
class Transform;
}  // namespace Vellum

namespace Lightfoot {

namespace Korbelt {
class MinimapCamera;
}

class RSceneDownloader;
struct RSceneData;

/// Where the shell, the scripts, the network and the pipeline meet the scenes. It owns a ring of two, of which one is
/// current and the other receives the next, and a third that is shown inside the interface. Main thread only.
class RSceneEngine {
public:
    using Completion = std::function<void(bool isSuccess)>;
    /// Gives the empty name for an id that it does not know.
    using GetSceneNameDelegate = std::function<std::string(int sceneId)>;

    /// Registers the scene system's classes, and the engine scene that holds the root of all scene objects.
    static void RegisterClasses();
    static void AddEmptyScene();

    static void Initialize();
    static void Update();
    static void OnGameStop();

    /// The first call replaces the start-up scene, which takes a frame. Any later one completes at once.
    static void TryCreateEmptyCrateVellumScene(std::function<void()> complete);
    static bool IsEmptySceneCreated();

    /// Makes a downloaded scene the current one. It completes with true even when base assets have failed.
    static void InitializeScene(std::string_view sceneName, std::shared_ptr<const RSceneData> sceneData,
                                Completion complete);
    static std::shared_ptr<RSceneDownloader> GetOrCreateSceneDownloader(std::string_view name);

    /// Never completes for the name that was asked for last. A request that a newer one overtakes completes with false.
    static void LoadUIScene(std::string_view sceneName, Completion complete);

    /// Gives fog, sky, lightmaps and the hero light to the interface scene, or back to the ring.
    static void SwitchSceneEnvironment(bool isUIScene);

    /// The least seconds between two sweeps of unused assets, which follow scene switches.
    static void SetUnloadUnusedAssetsTime(int time);

    /// What culling and the actors' detail are measured from.
    static void SetFocusTransform(const Handle<Transform>& transform);
    static void SetUISceneFocusTransform(const Handle<Transform>& transform);
    static Handle<Transform> GetFocusTransform();

    // Each works on the interface scene or on the current one.
    static Handle<Transform> GetLinkTransform(std::string_view name, bool isUIScene);
    static void SetLinkTransformActive(std::string_view name, bool isActive, bool isUIScene);
    static void SetCullingDistanceFactor(float factor, bool isUIScene);
    static void SetCullEnable(bool enable, bool immediately, bool isUIScene);
    static Handle<ReflectionProbe> GetReflectionProbe(bool isUIScene);
    static Handle<Korbelt::MinimapCamera> GetMinimapCamera(bool isUIScene);
    static Vector2 TransformWorldToMinimapUV(Vector3 pos, bool isUIScene);
    static Vector3 TransformMinimapUVToWorld(Vector2 uv, bool isUIScene);
    static Handle<Light> GetHeroLight(bool isUIScene);
    static Vector3 GetShadowLightRotation(bool isUIScene);

    /// The current scene's culling centre and distance factor.
    static Vector4 GetShaderCullingParam();

    static void SetGetSceneNameAction(GetSceneNameDelegate action);

    /// For the server's scene change message. True when that scene is still to be downloaded: the action has then been
    /// called with true, and is called with false once the download has ended, perhaps before this returns.
    static bool TryStopMsgForLoadScene(int sceneId, std::function<void(bool isStop)> setStopActoin);
};

}  // namespace Lightfoot
