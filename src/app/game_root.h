#pragma once

#include <memory>
#include <string>

#include "app/game_scripts.h"
#include "base/event.h"
#include "base/ordered_map.h"
#include "client/render/frame/execute.h"
#include "engine/scene/behaviour.h"

namespace Vellum {
class Material;
class Shader;
class ShaderVariantCollection;
}  // namespace Vellum

namespace Lightfoot {

class FPSSampler;
class LuaBundleLoader;
class ProfileWindow;
class ScriptLooper;
class WebGLLoader;
class WebGLLoaderView;

/// The one behaviour that boots the client, gives its services their time in each frame, and tears it down for a
/// restart. Each start has a root of its own, which owns the Lua state.
class GameRoot final : public Behaviour, public IExecute {
    VELLUM_CLASS(GameRoot, Behaviour)
public:
    GameRoot();
    ~GameRoot() override;

    /// Empty before the first scene, and for a moment during a restart.
    static Handle<GameRoot> GetInstance();

    /// Null before the first frame and once a restart has begun.
    ScriptState* GetLuaState() const { return luaState.get(); }
    LuaBundleLoader* GetLuaLoader() const { return luaState ? luaLoader.get() : nullptr; }
    bool IsLuaStateOpening() const { return luaState && luaStateStarted; }

    /// Throws before the first frame. A restart stops it, but it lasts as long as the root.
    WebGLLoader& GetLoader() const;

    /// Whether loading has ended in the message box.
    bool HasStartFailed() const { return hasStartFailed; }

    /// Whether the startup script has run to its end, or raised an error. A headless run's exit code reports these.
    bool HasStartSucceeded() const { return hasStartSucceeded; }
    bool HasStartupScriptFailed() const { return hasStartupScriptFailed; }

    /// What a start that has neither succeeded nor failed is waiting for, as "the loading step VersionTxt (Loading)".
    std::string DescribeStartWait() const;

    /// Without a template the client loads without a view.
    void SetLoadingPrefab(const Handle<GameObject>& prefab) { loadingPrefab = prefab; }

    /// The profiler's window, an object of the first scene.
    void SetProfileView(const Handle<GameObject>& view) { profileViewGo = view; }

    /// The scripts call this when they take the screen over. The view's object is theirs to destroy.
    void DestoryLoaderView();

    /// Compiles the collection's variants of the material's shader, once for each shader.
    void WarmShader(const Handle<ShaderVariantCollection>& collection, const Handle<Material>& material);

    /// What the scripts define for the client to call.
    const GameScripts& GetScripts() const { return scripts; }

    /// The scripts' "Collectgarbage" with the option; 0 when they define none.
    double Collectgarbage(std::string_view option) const { return scripts.Collectgarbage(option); }

    /// Made with the root, from the first scene's window object; it opens only in profile mode.
    ProfileWindow& GetProfileWindow() const { return *profileWindow; }

    /// The client's one frame-rate sampler, added to the root when it is first asked for.
    Handle<FPSSampler> GetFPSSampler();

    /// The hand-over to the scripts, once loading has succeeded.
    void OnGamePlay();

    /// Stops the scripts and the services now. At the next tick the state dies and the first scene is loaded again.
    /// A script may call it; a second call meanwhile does nothing.
    void Restart();

    /// The same at once, without the new start.
    void Shutdown();

    /// Raised during a restart, after the scripts' own stop function.
    Event<> StopEvent;

    static inline bool isEnterGamePlay = false;

    /// Where reports are uploaded; empty when the package names no such place.
    static inline std::string ReportUrl;

private:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
    void Execute(ProcessStep step, PipelineContext& context) override;
    void Fields(FieldArchive& archive) override;

    // The orders of start, frame and stop, which put the root's own steps between the services', are Services'.
    friend class Services;

    void InitTallowSDK();
    void ApplyInterfaceDefaults() const;
    void CreateLoaders();
    void StartupWebGLLoad();
    void ShowLoadingView();
    void OnLoadComplete(bool isSucc, const std::string& failedReason);
    void StartGame();
    void RunStartupScript();
    static void PlayClickSound(std::string_view bundleName, std::string_view assetName);
    void UpdateScripts();

    /// The two halves of a restart.
    void StopGame();
    void StopScripts();
    void FinishStop();

    // Authored in the first scene. Without them the interface keeps the engine's own shaders and a bare canvas.
    Handle<Shader> defaultUIShader;
    Handle<Shader> defaultWhiteUIShader;
    Handle<Shader> defaultWhiteUIFontShader;
    Handle<GameObject> CanvasPrefab;
    Handle<GameObject> loadingPrefab;
    Handle<GameObject> profileViewGo;

    std::unique_ptr<LuaBundleLoader> luaLoader;
    std::unique_ptr<WebGLLoader> webGLLoader;
    std::unique_ptr<WebGLLoaderView> loaderView;
    std::unique_ptr<ProfileWindow> profileWindow;
    bool hasStartFailed = false;
    bool hasStartSucceeded = false;
    bool hasStartupScriptFailed = false;
    StringSet warmupSet;
    std::unique_ptr<ScriptState> luaState;
    std::unique_ptr<ScriptState> stoppedLuaState;
    bool luaStateStarted = false;
    GameScripts scripts;
    Handle<ScriptLooper> looper;
    bool restartDone = true;
};

}  // namespace Lightfoot
