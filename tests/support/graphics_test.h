#pragma once

#include <string_view>

#include "engine/graphics/graphics.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/graphics/view/camera.h"
#include "engine/math/formatters.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "tests/support/engine_test.h"

namespace Vellum {

/// The part of a fixture that looks at the screen.
class FrameChecks {
protected:
    static constexpr int kScreenSide = 64;
    static constexpr float kColorTolerance = 0.03f;

    /// Whether every pixel of that region of `frame` has that red, green and blue. The origin is the lower left corner.
    testing::AssertionResult RegionIs(RectInt region, Color color, float tolerance = kColorTolerance) const;
    testing::AssertionResult PixelIs(int x, int y, Color color, float tolerance = kColorTolerance) const;
    Color AverageOf(RectInt region) const;
    int CountPixels(Color color, float tolerance = kColorTolerance) const;

    /// Writes `frame` where a failed test would, to look at it.
    void SaveFrame() const;

    /// An orthographic camera at z = -100 that clears to black, and sees the point (x, y) at that pixel.
    static Handle<Camera> AddPixelCamera();

    /// For the end of a test. It fails on a device error, and a failed one saves the last picture that it looked at,
    /// as TEST_NAME.png under "failed-frames" in the temporary folder.
    void CheckDeviceAndKeepFailedFrame() const;

    PixelImage frame;
};

/// An engine with a small screen.
class GraphicsTest : public EngineTest, protected FrameChecks {
protected:
    explicit GraphicsTest(int width = kScreenSide, int height = kScreenSide);
    void TearDown() override;

    /// Steps one frame and reads the screen into `frame`.
    const PixelImage& Render();

    static Handle<Shader> MakeShader(std::string_view text);
    static Handle<Material> MakeMaterial(std::string_view shaderText);

    /// Unlit "_MainTex" times "_Color". `passLines` go into its pass: "Blend One One\nZWrite Off".
    static Handle<Material> MakeColorMaterial(Color color, std::string_view passLines = {});

    /// A unit square around the origin that faces -z, with normals and texture coordinates.
    static Handle<Mesh> MakeQuadMesh();
    static Handle<MeshRenderer> AddMesh(const Handle<Mesh>& mesh, const Handle<Material>& material);

    /// A square that covers that region for the pixel camera.
    static Handle<MeshRenderer> AddQuad(RectInt region, const Handle<Material>& material, float z = 0.0f);
};

}  // namespace Vellum
