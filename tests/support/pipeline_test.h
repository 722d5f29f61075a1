#pragma once

#include "client/render/settings/qev_render_pipeline_asset.h"
#include "engine/graphics/view/light.h"
#include "tests/support/graphics_test.h"
#include "tests/support/log_capture.h"

namespace Lightfoot {

/// Opens the built-in resources of content/, which are cooked once a process, and starts the render engine with the
/// default pipeline. The engine must be running; SRPEngine::DisposeEngine ends it.
void StartDefaultPipeline();

/// A small screen that the real pipeline draws, with the shaders of content/. There is no ambient light at first.
/// A test fails when it leaves a logged error, such as that of a shader that does not compile.
class PipelineTest : public GraphicsTest {
protected:
    explicit PipelineTest(int width = kScreenSide, int height = kScreenSide);
    void TearDown() override;

    /// The pixel camera, with that tag. Each draws after those that were added before it.
    Handle<Camera> AddCamera(std::string_view tag = "MainCamera");

    /// A white directional light. Unturned, it shines straight at the quads.
    static Handle<Light> AddSun(Vector3 eulerAngles = {});

    /// A new material of resources/shaders/NAME.shader, whose "_Color" is that.
    static Handle<Material> MakeContentMaterial(std::string_view shaderName, Color color = Color::kWhite);

    /// Moves the material to the transparent queue, and blends it by its alpha.
    static Handle<Material> MakeBlended(const Handle<Material>& material);

    /// The asset in use. Changes show from the next frame on.
    Handle<QevRenderPipelineAsset> settings;
    LogCapture log;
};

}  // namespace Lightfoot
