/*
 * Builds a scene of many small quads for the engine and draws the same quads directly through GL
 * as the floor to compare with. Both paths share the positions, colours, mesh, camera settings and
 * shader bodies, so they differ in how the draws are issued. The engine must be running before the
 * scene is filled; the hand-written path starts and stops its own.
 */
#include "bench/engine/graphics/draw_scene.h"

#include "engine/graphics/device/device.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/graphics/resources/render_texture.h"
#include "engine/platform/window.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace Vellum {
namespace {

constexpr int kQuadCount = 5000;
constexpr int kMaterialCount = 20;
// 71 x 71 = 5041 cells, the smallest square grid that holds all 5,000 quads.
constexpr int kColumns = 71;
constexpr int kSide = 64;
constexpr float kQuadSize = 0.02f;

// Both shader texts begin and end with a line break. The engine's shader places them directly
// after #ifdef VERTEX and #else, and each of these directives needs a line of its own.
constexpr const char* kVertexCode = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 vellum_ObjectToWorld;
uniform mat4 vellum_MatrixVP;
void main() { gl_Position = vellum_MatrixVP * (vellum_ObjectToWorld * vec4(aPosition, 1.0)); }
)";
constexpr const char* kFragmentCode = R"(
uniform vec4 _Color;
void main() { fragColor = _Color; }
)";

/// In a square from -1 to 1.
Vector3 GetPosition(int quad) {
    const Vector2 cell{static_cast<float>(quad % kColumns), static_cast<float>(quad / kColumns)};
    // Quad 72 falls in column 1 of row 1, at 2 / 71 - 1, or about -0.972, on both axes. The cells
    // are about 0.028 apart and a quad is 0.02 wide, so no two overlap.
    return ToVector3(cell * (2.0f / kColumns) - Vector2::kOne, 1.0f);
}

Color GetColor(int material) {
    return {static_cast<float>(material) / kMaterialCount, 1.0f, 0.0f};
}

Handle<Mesh> MakeQuad() {
    const Handle<Mesh> mesh = Object::Create<Mesh>();
    mesh->SetVertices(std::vector<Vector3>{{0, 0, 0}, {0, kQuadSize, 0}, {kQuadSize, kQuadSize, 0}, {kQuadSize, 0, 0}});
    mesh->SetIndices(std::vector{0, 1, 2, 2, 3, 0});
    return mesh;
}

Handle<Camera> AddCamera() {
    const Handle<Camera> camera = GameObject::Create()->AddComponent<Camera>();
    camera->orthographic = true;
    // Half the height of the view, so on the square screen it spans -1 to 1, the same range as the
    // grid.
    camera->orthographicSize = 1.0f;
    camera->clearFlags = CameraClearFlags::SolidColor;
    return camera;
}

GLuint BuildProgram() {
    const GLuint program = glCreateProgram();
    const auto attach = [&](GLenum stage, std::vector<const char*> texts) {
        const GLuint shader = glCreateShader(stage);
        glShaderSource(shader, CountOf(texts), texts.data(), nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        // A shader attached to a program is only marked for deletion here and lives on until the
        // program lets go of it.
        glDeleteShader(shader);
    };
    // The version directive must come before everything else in the source, so it is the first of
    // the strings that GL joins.
    attach(GL_VERTEX_SHADER, {"#version 300 es\n", kVertexCode});
    attach(GL_FRAGMENT_SHADER, {"#version 300 es\nprecision highp float;\nout vec4 fragColor;\n", kFragmentCode});
    glLinkProgram(program);
    return program;
}

}  // namespace

void StartSmallEngine() {
    Engine::Start();
    Window::SetSize({kSide, kSide});
}

Handle<Camera> AddManySmallRenderers() {
    const Handle<Shader> shader =
        Shader::Create({"bench.shader", fmt::format("Shader Bench\nPass\nCode\n#ifdef VERTEX{}#else{}#endif\nEndCode",
                                                    kVertexCode, kFragmentCode)});
    std::vector<Handle<Material>> materials;
    for (int index = 0; index < kMaterialCount; ++index) {
        materials.emplace_back(Material::Create(shader))->SetMainColor(GetColor(index));
    }
    const Handle<Mesh> mesh = MakeQuad();
    for (int quad = 0; quad < kQuadCount; ++quad) {
        const Handle<GameObject> object = GameObject::Create();
        object->GetTransform()->SetPosition(GetPosition(quad));
        object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        // The material changes with every quad in order of creation, so the engine is not handed a
        // list already grouped by material.
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(materials[quad % kMaterialCount]);
    }
    return AddCamera();
}

void DrawManyQuadsByHand(benchmark::State& state) {
    StartSmallEngine();
    const Matrix4x4 viewProjection = AddCamera()->GetCullingMatrix();
    const auto target = RenderTexture::GetTemporary({kSide, kSide, RenderTextureFormat::Default, 24});
    // Draws into a target of its own with the same 64 x 64 size as the engine's screen.
    Device::BindFramebuffer(target->GetFramebuffer());
    Device::SetViewport({0, 0, kSide, kSide});
    Device::ApplyState(RenderState::Opaque(), false);
    Device::BindVertexArray(MakeQuad()->PrepareForDrawing());
    const GLuint program = BuildProgram();
    // The program must be current before the matrix is set below, because glUniform calls write to
    // the program in use.
    Device::UseProgram(program);
    const GLint matrixLocation = glGetUniformLocation(program, "vellum_ObjectToWorld");
    const GLint colorLocation = glGetUniformLocation(program, "_Color");
    glUniformMatrix4fv(glGetUniformLocation(program, "vellum_MatrixVP"), 1, GL_FALSE, viewProjection.Data());
    std::array<std::vector<Matrix4x4>, kMaterialCount> sorted;
    for (int quad = 0; quad < kQuadCount; ++quad) {
        // Grouped before the timing starts, 250 matrices for each material, so that the loop sets
        // a colour 20 times a frame and not 5,000 times.
        sorted[quad % kMaterialCount].push_back(Matrix4x4::Translate(GetPosition(quad)));
    }

    const auto drawFrame = [&] {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        for (int material = 0; material < kMaterialCount; ++material) {
            const Color color = GetColor(material);
            // Passes the address of the first component, so the four floats of a colour must lie
            // one after another.
            glUniform4fv(colorLocation, 1, &color.r);
            for (const Matrix4x4& matrix : sorted[material]) {
                glUniformMatrix4fv(matrixLocation, 1, GL_FALSE, matrix.Data());
                // Six indices make the two triangles of a quad. The null pointer is an offset of
                // zero into the index buffer that belongs to the bound vertex array.
                glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
            }
        }
        // Waits until the GPU is done; without it the loop would time only the queuing of
        // commands.
        glFinish();
    };
    // One frame outside the timing takes the work that happens on first use.
    drawFrame();
    for (auto _ : state) {
        drawFrame();
    }
    // Comes before the engine stops, while the GL context is still there.
    Device::DeleteProgram(program);
    Engine::Stop();
}

}  // namespace Vellum
