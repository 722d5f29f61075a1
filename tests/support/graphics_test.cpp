/*
 * Renders frames on a small screen and compares their pixels with expected colors. Render steps
 * the engine once and stores the screen in `frame`, which the checks then read, so they speak of
 * the last rendered picture and not of the present scene. The helpers build the scene for it: a
 * camera that maps world units to pixels, and meshes and materials to put before it. At the end of
 * a test, device errors are collected and a failed test's picture is saved.
 */
#include "tests/support/graphics_test.h"

#include "base/format.h"
#include "base/strings.h"
#include "engine/platform/window.h"

namespace Vellum {
namespace {

constexpr float kPixelCameraDistance = 100.0f;

// MakeColorMaterial replaces PASS_LINES with the caller's lines, or with nothing.
constexpr std::string_view kColorShader = R"(Shader Test/Color
Property _MainTex Texture white
Property _Color Color 1 1 1 1
Pass
PASS_LINES
Code
#include "vellum.glsl"
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
varying vec2 uv;
#ifdef VERTEX
void main() {
    uv = TransformUv(aTexCoord0.xy, _MainTex_ST);
    gl_Position = ObjectToClip(aPosition);
}
#else
void main() {
    fragColor = texture(_MainTex, uv) * _Color;
}
#endif
EndCode
)";

// The channel that is furthest off decides, and alpha is ignored. With a tolerance of 0.03, a red
// of 0.52 matches 0.5 and one of 0.54 does not.
bool Matches(Color32 pixel, Color color, float tolerance) {
    const Color difference = ToColor(pixel) - color;
    return std::max({std::abs(difference.r), std::abs(difference.g), std::abs(difference.b)}) <= tolerance;
}

}  // namespace

GraphicsTest::GraphicsTest(int width, int height) {
    Window::SetSize({width, height});
}

void FrameChecks::CheckDeviceAndKeepFailedFrame() const {
    // Asked first, so that a device error counts as a failure below and the picture is saved for
    // it too. A test that never rendered has no picture to save.
    EXPECT_EQ(Graphics::TakeDeviceError(), 0u) << "The device met an error";
    if (testing::Test::HasFailure() && !frame.pixels.empty()) {
        SaveFrame();
    }
}

void GraphicsTest::TearDown() {
    // Has to come before the engine stops, since it still asks the graphics device for its error.
    CheckDeviceAndKeepFailedFrame();
    EngineTest::TearDown();
}

const PixelImage& GraphicsTest::Render() {
    Step();
    frame = Graphics::ReadScreen();
    // The reference is to the member, so the next Render changes what an earlier caller holds.
    return frame;
}

// Goes row by row from the lowest and reports only the first pixel that differs. An empty region
// succeeds, as no pixel in it can differ.
testing::AssertionResult FrameChecks::RegionIs(RectInt region, Color color, float tolerance) const {
    for (int y = region.y; y < region.y + region.height; ++y) {
        for (int x = region.x; x < region.x + region.width; ++x) {
            if (!Matches(frame.At(x, y), color, tolerance)) {
                return testing::AssertionFailure() << Format("pixel ({0}, {1}) is {2}, not {3}", x, y,
                                                             ToString(ToColor(frame.At(x, y))), ToString(color));
            }
        }
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult FrameChecks::PixelIs(int x, int y, Color color, float tolerance) const {
    return RegionIs({x, y, 1, 1}, color, tolerance);
}

Color FrameChecks::AverageOf(RectInt region) const {
    Color sum;
    for (int y = region.y; y < region.y + region.height; ++y) {
        for (int x = region.x; x < region.x + region.width; ++x) {
            sum += ToColor(frame.At(x, y));
        }
    }
    // The region must not be empty, because the sum is divided by its area.
    return sum / static_cast<float>(region.width * region.height);
}

int FrameChecks::CountPixels(Color color, float tolerance) const {
    return static_cast<int>(
        std::ranges::count_if(frame.pixels, [&](Color32 pixel) { return Matches(pixel, color, tolerance); }));
}

void FrameChecks::SaveFrame() const {
    // There is a current test only while one runs, so this cannot be called outside of a test.
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    // A parameterized test has a slash in its name, which would make another folder: "Draws/0"
    // becomes "Draws_0.png". The suite is not part of the name, so tests of the same name in two
    // suites write to the same file.
    const Path file =
        std::filesystem::temp_directory_path() / "failed-frames" / (Replace(test.name(), "/", "_") + ".png");
    if (WriteFile(file, frame.EncodePng())) {
        fmt::print("The frame is saved as {}\n", file.string());
    }
}

Handle<Camera> FrameChecks::AddPixelCamera() {
    const Handle<Camera> camera = GameObject::Create("Camera")->AddComponent<Camera>();
    // Read once, so the window must have its final size before the camera is added.
    const Vector2 center = camera->GetPixelRect().Center();
    camera->orthographic = true;
    // The size is half the height of the view. On a screen of 64 by 64 the center is (32, 32), so
    // a size of 32 shows y from 0 to 64, and a world unit is as large as a pixel.
    camera->orthographicSize = center.y;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::kBlack;
    camera->GetTransform()->SetPosition(ToVector3(center, -kPixelCameraDistance));
    return camera;
}

Handle<Shader> GraphicsTest::MakeShader(std::string_view text) {
    return Shader::Create({"test.shader", std::string(text)});
}

Handle<Material> GraphicsTest::MakeMaterial(std::string_view shaderText) {
    return Material::Create(MakeShader(shaderText));
}

Handle<Material> GraphicsTest::MakeColorMaterial(Color color, std::string_view passLines) {
    const Handle<Material> material = MakeMaterial(Replace(kColorShader, "PASS_LINES", passLines));
    material->SetMainColor(color);
    return material;
}

Handle<Mesh> GraphicsTest::MakeQuadMesh() {
    const Handle<Mesh> mesh = Object::Create<Mesh>();
    // The corners run clockwise as seen from -z, starting at the lower left. The texture
    // coordinates below follow the same order, and the two triangles share the diagonal from
    // corner 0 to corner 2.
    mesh->SetVertices(std::vector<Vector3>{{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
    mesh->SetNormals(std::vector(4, Vector3::kBack));
    mesh->SetUVs(0, std::vector<Vector2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetIndices(std::vector{0, 1, 2, 2, 3, 0});
    return mesh;
}

Handle<MeshRenderer> GraphicsTest::AddMesh(const Handle<Mesh>& mesh, const Handle<Material>& material) {
    const Handle<GameObject> object = GameObject::Create("Mesh");
    object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    const Handle<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(material);
    return renderer;
}

Handle<MeshRenderer> GraphicsTest::AddQuad(RectInt region, const Handle<Material>& material, float z) {
    const Handle<MeshRenderer> renderer = AddMesh(MakeQuadMesh(), material);
    const Rect area{static_cast<float>(region.x), static_cast<float>(region.y), static_cast<float>(region.width),
                    static_cast<float>(region.height)};
    // The unit square is scaled to the region's size around its center. The region {8, 16, 32, 16}
    // has its center at (24, 24), so the square covers x from 8 to 40 and y from 16 to 32.
    renderer->GetTransform()->SetLocalPose(ToVector3(area.Center(), z), Quaternion::kIdentity,
                                           ToVector3(area.Size(), 1));
    return renderer;
}

}  // namespace Vellum
