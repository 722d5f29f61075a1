/*
 * Times whole engine steps that draw many small renderers through the client's render pipeline,
 * against the same kind of scene drawn by hand.
 */
#include "bench/engine/graphics/draw_scene.h"
#include "bench/support/bench.h"
#include "client/render/settings/qev_render_pipeline_asset.h"
#include "client/render/srp_engine.h"
#include "client/shell/system_infos.h"
#include "engine/graphics/device/gl.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {
namespace {

void DrawThroughThePipeline(benchmark::State& state) {
    StartSmallEngine();
    SystemInfos::SetIsAssetBundle(true);
    GraphicsSettings::SetRenderPipelineAsset(SettingsAsset::CreateInstance<QevRenderPipelineAsset>());
    SRPEngine::OnRuntimeInitializeOnLoadMethod();
    AddManySmallRenderers()->GetGameObject()->SetTag("MainCamera");
    // One step outside the timing takes the work of the first frame.
    Engine::Step();
    for (auto _ : state) {
        Engine::Step();
        // Waits until GL has carried out its commands, so that drawing counts and not just
        // queueing.
        glFinish();
    }
    SRPEngine::DisposeEngine();
    Engine::Stop();
}

const Benchmark frame("render/frame", 1.5, DrawThroughThePipeline, DrawManyQuadsByHand);

}  // namespace
}  // namespace Lightfoot
