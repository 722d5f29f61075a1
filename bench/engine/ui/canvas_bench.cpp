/*
 * Times a frame of 2,000 overlapping quads in four textures, drawn by the engine's canvas and by
 * bare GL calls, both at 64 x 64. The idle pair keeps the quads still and the scroll pair shifts
 * them each frame. DrawCanvas moves one parent transform and steps the engine, while DrawBare
 * moves the vertices itself and uploads them again. Both start the engine through
 * StartAndMakeTextures, which must come before any GL call, and both end a round with glFinish.
 */
#include <vector>

#include "bench/support/bench.h"
#include "engine/graphics/device/device.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/resources/render_texture.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_materials.h"
#include "engine/ui/canvas/canvas_renderer.h"
#include "engine/ui/canvas/canvas_vertex.h"

namespace Vellum {
namespace {

constexpr int kSide = 64;
constexpr int kQuadCount = 2000;
constexpr int kTextureCount = 4;
// The quad count must be a multiple of the texture count, or the last quads would index past the
// textures in BuildCanvas and be left out of the draws in DrawBare.
constexpr int kQuadsPerTexture = kQuadCount / kTextureCount;
constexpr int kQuadsPerRow = 50;
constexpr int kDepthAndStencilBits = 24;
constexpr std::array<uint32_t, 6> kQuadIndices{0, 1, 2, 2, 3, 0};
constexpr std::array<CanvasVertex, 4> kQuad{{{{-1, -1}, Color::kWhite, {0, 0}},
                                             {{-1, 1}, Color::kWhite, {0, 1}},
                                             {{1, 1}, Color::kWhite, {1, 1}},
                                             {{1, -1}, Color::kWhite, {1, 0}}}};

// Dividing by 32, half of kSide, makes one unit one pixel. The locations 0, 3 and 4 must match the
// attributes that CanvasVertex::GetLayout sets up.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec4 position;
layout(location = 3) in vec4 vertexColor;
layout(location = 4) in vec4 vertexUv;
out vec4 color;
out vec2 uv;
void main() { color = vertexColor; uv = vertexUv.xy; gl_Position = vec4(position.xy / 32.0, 0.0, 1.0); })";

constexpr const char* kFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D picture;
in vec4 color;
in vec2 uv;
out vec4 result;
void main() { result = texture(picture, uv) * color; })";

// Quad 0 lies at (-25, -25) and quad 1999 at (24, 14). Quads are two units wide but one apart, so
// neighbours overlap.
Vector3 PlaceOfQuad(int index) {
    return {static_cast<float>(index % kQuadsPerRow - kQuadsPerRow / 2),
            static_cast<float>(index / kQuadsPerRow - kQuadsPerRow / 2), 0.0f};
}

// Cycles through 0 to 7, so successive frames differ and the top row, at 14 + 7 + 1 = 22, stays
// below the screen's edge at 32.
Vector3 ScrollOfFrame(int frame) {
    return {0.0f, static_cast<float>(frame % 8), 0.0f};
}

/// Starts the engine with a small screen.
std::vector<Handle<Texture2D>> StartAndMakeTextures() {
    Engine::Start({.platform = {.window = {.size = {kSide, kSide}}}});
    Device::Acquire();
    std::vector<Handle<Texture2D>> textures;
    for (int index = 0; index < kTextureCount; ++index) {
        textures.push_back(Texture2D::Create(PixelImage(4, 4, Color32::kWhite)));
    }
    return textures;
}

Handle<Transform> BuildCanvas(const std::vector<Handle<Texture2D>>& textures) {
    const Handle<Canvas> canvas = GameObject::Create()->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    const Handle<Transform> content = GameObject::CreateWithRect("Content")->GetTransform();
    content->SetParent(canvas->GetTransform(), false);

    const Handle<Mesh> mesh = Object::Create<Mesh>();
    mesh->SetVertexBuffer(CanvasVertex::GetLayout(), std::span<const CanvasVertex>(kQuad));
    mesh->SetIndexBuffer(std::span<const uint32_t>(kQuadIndices));
    for (int index = 0; index < kQuadCount; ++index) {
        const Handle<CanvasRenderer> renderer = GameObject::CreateWithRect("Quad")->AddComponent<CanvasRenderer>();
        renderer->GetTransform()->SetParent(content, false);
        renderer->GetTransform()->SetLocalPosition(PlaceOfQuad(index));
        renderer->SetMesh(mesh);
        renderer->SetMaterial(CanvasMaterials::GetDefault());
        // Quads that share a texture are consecutive: 0 to 499 take the first, 1500 to 1999 the
        // last. DrawBare splits its draws the same way.
        renderer->SetTexture(textures[index / kQuadsPerTexture]);
    }
    return content;
}

void DrawCanvas(benchmark::State& state, bool scrolls) {
    const Handle<Transform> content = BuildCanvas(StartAndMakeTextures());
    // The first frame runs untimed, so that what it sets up once is not counted.
    Engine::Step();
    int frame = 0;
    for (auto _ : state) {
        // When idle, frame stays 0 and the same position is set again, so the call is made but
        // nothing moves.
        content->SetLocalPosition(ScrollOfFrame(scrolls ? ++frame : 0));
        Engine::Step();
        // Waits until GL has carried out the drawing, so that its cost falls within the round.
        glFinish();
    }
    Engine::Stop();
}

GLuint LinkBareProgram() {
    const GLuint program = glCreateProgram();
    for (const auto& [stage, text] :
         {std::pair(GL_VERTEX_SHADER, kVertexShader), std::pair(GL_FRAGMENT_SHADER, kFragmentShader)}) {
        const GLuint shader = glCreateShader(stage);
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        // Only marks the shader for deletion, since it is attached. GL frees it once the program
        // is deleted.
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    return program;
}

/// Leaves a vertex array bound, with its vertex buffer, that holds all the quads. Returns their vertices.
std::vector<CanvasVertex> BindFlatQuads() {
    std::vector<CanvasVertex> vertices;
    std::vector<uint32_t> indices;
    for (int quad = 0; quad < kQuadCount; ++quad) {
        for (const uint32_t index : kQuadIndices) {
            // The vertex count so far is the index of this quad's first corner, so the indices
            // must be added before the corners. Quad 3 gets 12, 13, 14, 14, 15, 12.
            indices.push_back(vertices.size() + index);
        }
        for (const CanvasVertex& corner : kQuad) {
            vertices.push_back({corner.position + ToVector4(PlaceOfQuad(quad), 1.0f), corner.color, corner.uv});
        }
    }
    const Handle<Mesh> mesh = Object::Create<Mesh>();
    mesh->SetVertexBuffer(CanvasVertex::GetLayout(), std::span<const CanvasVertex>(vertices));
    mesh->SetIndexBuffer(std::span<const uint32_t>(indices));
    glBindVertexArray(mesh->PrepareForDrawing());

    // A vertex array records a buffer for each attribute but not the GL_ARRAY_BUFFER binding. The
    // buffer is therefore read back from attribute 0 and bound, for DrawBare's glBufferData to
    // fill.
    GLint vertexBuffer = 0;
    glGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    return vertices;
}

void DrawBare(benchmark::State& state, bool scrolls) {
    std::vector<GLuint> textures;
    for (const Handle<Texture2D>& texture : StartAndMakeTextures()) {
        textures.push_back(texture->PrepareForSampling());
    }
    const RenderTextureDescriptor target{.width = kSide, .height = kSide, .depthBufferBits = kDepthAndStencilBits};
    glBindFramebuffer(GL_FRAMEBUFFER, Object::Create<RenderTexture>(target)->GetFramebuffer());
    const std::vector<CanvasVertex> vertices = BindFlatQuads();
    // Scrolled positions are written here and computed from the untouched originals, so the shifts
    // do not add up over the frames.
    std::vector<CanvasVertex> moved = vertices;
    const GLuint program = LinkBareProgram();
    glUseProgram(program);
    glViewport(0, 0, kSide, kSide);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    // 500 quads of 6 indices make 3,000 per draw, so draw 2 starts at index 6,000, which is byte
    // 24,000.
    constexpr size_t kIndicesPerDraw = kQuadsPerTexture * kQuadIndices.size();
    int frame = 0;
    for (auto _ : state) {
        if (scrolls) {
            const Matrix4x4 pose = Matrix4x4::Translate(ScrollOfFrame(++frame));
            for (size_t index = 0; index < vertices.size(); ++index) {
                moved[index].position = pose * vertices[index].position;
            }
            // Replaces the contents of the buffer that BindFlatQuads left bound, with all 8,000
            // vertices.
            glBufferData(GL_ARRAY_BUFFER, moved.size() * sizeof(CanvasVertex), moved.data(), GL_DYNAMIC_DRAW);
        }
        // glClear obeys the depth mask, which the last round left off. Without this line the depth
        // buffer would not be cleared.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glDepthMask(GL_FALSE);
        for (size_t draw = 0; draw < textures.size(); ++draw) {
            glBindTexture(GL_TEXTURE_2D, textures[draw]);
            glDrawElements(GL_TRIANGLES, kIndicesPerDraw, GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(draw * kIndicesPerDraw * sizeof(uint32_t)));
        }
        glFinish();
    }
    glDeleteProgram(program);
    // The calls above changed GL state without going through Device, so what it remembers of that
    // state no longer holds when the engine stops.
    Device::ForgetState();
    Engine::Stop();
}

const Benchmark idle(
    "canvas/idle", 1.2, [](benchmark::State& state) { DrawCanvas(state, false); },
    [](benchmark::State& state) { DrawBare(state, false); });

const Benchmark scroll(
    "canvas/scroll", 1.5, [](benchmark::State& state) { DrawCanvas(state, true); },
    [](benchmark::State& state) { DrawBare(state, true); });

}  // namespace
}  // namespace Vellum
