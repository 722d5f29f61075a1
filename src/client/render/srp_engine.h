#pragma once

#include "engine/scene/behaviour.h"

namespace Lightfoot {

/// Starts and stops the services beneath the render pipeline, and ticks the frame clock and the scheduler. Its one
/// behaviour, on an object that outlasts scene loads and restarts, hosts the scheduler's routines. Main thread only.
class SRPEngine final : public Behaviour {
    VELLUM_CLASS(SRPEngine, Behaviour)
public:
    /// Run once, before the first scene is built.
    static void OnRuntimeInitializeOnLoadMethod();

    /// Does nothing when it is running.
    static void StartUpEngine();
    static void DisposeEngine();
    static bool IsEngineRunning();

    /// The frame's work, for an owner that has switched isAutoUpdate off to give it a fixed place in the frame.
    static void ExecuteUpdate();

    /// Has the asset unloaded at the next restart, or already at the next change of scene.
    static void AddAsset(const Handle<Object>& asset, bool unloadWhenSceneChange);
    static void RemoveAsset(const Handle<Object>& asset);
    static void OnPrepareChangeScene();
    static void UnloadAllAssets();

    static inline bool isAutoUpdate = true;

private:
    static void CheckRuntimeInstance();

    void Update() override;
};

}  // namespace Lightfoot
