#include "engine/runtime/engine.h"

#include "base/errors.h"
#include "engine/animation/animation_module.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/debuggui/debug_gui.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/pipeline/render_pipeline.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics.h"
#include "engine/platform/application.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/layers.h"
#include "engine/scene/object_store.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/time.h"
#include "engine/skeleton/skeleton_data_asset.h"
#include "engine/text/text_module.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_module.h"

namespace Vellum {
namespace {

bool running = false;

void StartSceneGraph(const Clock* clock) {
    Time::Reset(clock);
    ClassRegistry::Register<Transform, RectTransform>();
    FrameLoop::Add(FramePhase::Begin, Platform::BeginFrame);
    Application::OnFocusChanged().Add(FrameLoop::SendFocus);
    Application::OnPauseChanged().Add(FrameLoop::SendPause);
}

void StopSceneGraph() {
    FrameLoop::Reset();
    Layers::Reset();
    Time::Reset(nullptr);
}

/// Lowest first. Each module registers its classes and adds its steps to the frame.
void StartModules(const EngineOptions& options) {
    StartSceneGraph(options.clock);
    Resources::Start();
    Graphics::Start();
    StartText();
    UIModule::Start();
    // After the interface, so that its pass draws over the canvases.
    DebugGui::Start();
    Tweens::Start();
    StartAnimation();
    ParticleSystem::StartModule();
    Physics::Start();
    Audio::Start();
    SkeletonDataAsset::RegisterClasses();

    // Last, so that the lines that any step logs are delivered in the same frame.
    FrameLoop::Add(FramePhase::End, Platform::EndFrame);
}

/// Highest first. Every object is gone by now, so no callback can reach a module that has stopped.
void StopModules() {
    Audio::Stop();
    Physics::Stop();
    ParticleSystem::StopModule();
    Tweens::Stop();
    DebugGui::Stop();
    UIModule::Stop();
    Graphics::Stop();
    Resources::Stop();
    StopSceneGraph();
}

}  // namespace

bool Engine::Start(const EngineOptions& options) {
    Require(!running, "The engine is running already");
    if (!Platform::Start(options.platform)) {
        Platform::Stop();
        return false;
    }
    StartModules(options);
    running = true;
    return true;
}

void Engine::Step() {
    Require(running, "The engine is not running");
    FrameLoop::RunFrame();
}

void Engine::Stop() {
    Require(!FrameLoop::IsInFrame(), "The engine cannot be stopped from inside a frame");
    if (!running) {
        return;
    }
    FrameLoop::SendQuit();

    // Scenes and the pipeline go before assets, which they may still use as they are destroyed.
    SceneManager::Reset();
    GraphicsSettings::SetRenderPipelineAsset(nullptr);
    ObjectStore::DestroyAll();
    StopModules();
    Platform::Stop();
    running = false;
}

bool Engine::IsRunning() {
    return running;
}

}  // namespace Vellum
