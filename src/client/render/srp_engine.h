#pragma once

#include "engine/scene/behaviour.h"

namespace Lightfoot {

class QevRenderPipelineAsset;

/// Starts and stops the render pipeline and the services beneath it, and ticks the frame clock and the scheduler. Its
/// one behaviour, on an object that outlasts scene loads and restarts, hosts the scheduler's routines. Main thread
/// only.
class SRPEngine final : public Behaviour {
    VELLUM_CLASS(SRPEngine, Behaviour)
public:
    /// The built-in resource that becomes the pipeline asset when none is set.
    static constexpr std::string_view kDefaultPipelinePath = "pipeline/default";

    /// Run once, before the first scene is built.
    static void OnRuntimeInitializeOnLoadMethod();

    /// Does nothing when it is running.
    static void StartUpEngine();

    /// Also puts the first pipeline asset back. Frames are black until the next start.
    static void DisposeEngine();
    static bool IsEngineRunning();

    /// Empty unless the engine draws with one of ours.
    static Handle<QevRenderPipelineAsset> GetPipelineAsset();

    /// Makes the camera target opaque black.
    static void ClearColor();

    /// The frame's work, for an owner that has switched isAutoUpdate off to give it a fixed place in the frame.
    static void ExecuteUpdate();

    /// Has the asset unloaded at the next restart, or already at the next change of scene.
    static void AddAsset(const Handle<Object>& asset, bool unloadWhenSceneChange);
    static void RemoveAsset(const Handle<Object>& asset);
    static void OnPrepareChangeScene();
    static void UnloadAllAssets();

    /// On, the engine updates itself each frame; the game's root turns it off and drives the updates itself.
    static const bool& isAutoUpdate;
    static void SetIsAutoUpdate(bool isOn);

private:
    static void CheckRuntimeInstance();

    static void EnsureDisposePipeline();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace Lightfoot
