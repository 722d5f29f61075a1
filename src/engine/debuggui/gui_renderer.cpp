/*
 * Uploads the interface library's vertex and index lists and draws them over the screen target
 * with a small program of its own. The first Draw with something to show builds the GL objects
 * through Prepare, and later ones reuse them. Program, vertex array, texture and viewport changes
 * go through Device, while blending, depth and the scissor boxes are set by direct GL calls, so
 * Draw ends by making Device forget its record. MakeAtlasTexture turns the atlas over for the
 * engine's row order, and the fragment shader turns the coordinate to match.
 */
#include "engine/debuggui/gui_renderer.h"

#include <imgui.h>

#include <array>
#include <vector>

#include "base/log.h"
#include "engine/graphics/device/device.h"
#include "engine/graphics/pipeline/frame_targets.h"
#include "engine/graphics/resources/render_texture.h"

namespace Vellum {
namespace {

// Locations 0, 1 and 2 must match the attribute pointers set in Prepare. The uniforms are looked
// up by name there, and a name that is not found gives -1, which GL ignores silently when the
// uniform is set.
constexpr const char* kVertexShader = R"(#version 300 es
uniform mat4 projection;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
out vec2 fragmentUv;
out vec4 fragmentColor;
void main() {
    fragmentUv = uv;
    fragmentColor = color;
    gl_Position = projection * vec4(position, 0.0, 1.0);
}
)";

// The interface's coordinates run down from the top, the engine's textures up from the bottom.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D mainTexture;
in vec2 fragmentUv;
in vec4 fragmentColor;
out vec4 outColor;
void main() {
    outColor = fragmentColor * texture(mainTexture, vec2(fragmentUv.x, 1.0 - fragmentUv.y));
}
)";

// Returns 0 on failure, a name GL never gives to a shader, so the caller can test for it.
GLuint CompileShader(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint isCompiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &isCompiled);
    if (!isCompiled) {
        // Zero-filled, so the text is terminated even if GL writes nothing; a longer log is cut to
        // 1023 characters.
        std::array<char, 1024> message{};
        glGetShaderInfoLog(shader, static_cast<GLsizei>(message.size()), nullptr, message.data());
        Log::Error("[DebugGui] the interface's shader does not compile: {0}", message.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// Without a running device there is no context to call, so the names are simply dropped.
GuiRenderer::~GuiRenderer() {
    if (!Device::IsRunning()) {
        return;
    }
    // Programs and vertex arrays go through Device because it records which one is bound, and GL
    // may hand out a deleted name again.
    if (program != 0) {
        Device::DeleteProgram(program);
    }
    if (vertexArray != 0) {
        Device::DeleteVertexArray(vertexArray);
    }
    const std::array<GLuint, 2> buffers{vertexBuffer, indexBuffer};
    // Device keeps no record of buffers, so they are deleted directly. GL ignores the name 0,
    // which covers a renderer that never drew.
    glDeleteBuffers(2, buffers.data());
}

// The pixels must hold width * height texels of four bytes; they are copied, row by row, into a
// buffer of the opposite row order.
Handle<Texture2D> GuiRenderer::MakeAtlasTexture(const unsigned char* pixels, int width, int height) {
    Handle<Texture2D> texture = Texture2D::Create(width, height, TextureFormat::RGBA32, {.isLinear = true});
    std::vector<Color32> rows(static_cast<size_t>(width) * static_cast<size_t>(height));
    const auto* source = reinterpret_cast<const Color32*>(pixels);
    for (int row = 0; row < height; ++row) {
        // With a height of 3, source row 0 lands in row 2, row 1 stays and row 2 lands in row 0. A
        // lookup at v = 0 is turned to 1 by the shader and so finds the atlas's top row.
        std::copy_n(source + static_cast<size_t>(row) * width, width,
                    rows.begin() + static_cast<ptrdiff_t>(height - 1 - row) * width);
    }
    texture->SetPixels32(rows);
    texture->Apply({.updateMipmaps = false, .makeNoLongerReadable = true});
    return texture;
}

// Builds the GL objects once. A program other than 0 marks success, and hasFailed stops later
// frames from compiling and logging the same error again.
bool GuiRenderer::Prepare() {
    if (program != 0 || hasFailed) {
        return program != 0;
    }
    const GLuint vertex = CompileShader(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vertex == 0 || fragment == 0) {
        hasFailed = true;
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // A linked program no longer needs its shader objects; GL keeps attached ones alive until the
    // program goes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint isLinked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
    if (!isLinked) {
        Log::Error("[DebugGui] the interface's shader does not link");
        glDeleteProgram(program);
        // Must return to 0, or the test at the top would report success on the next call.
        program = 0;
        hasFailed = true;
        return false;
    }
    projectionLocation = glGetUniformLocation(program, "projection");
    textureLocation = glGetUniformLocation(program, "mainTexture");

    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    // The vertex array has to be bound before the index buffer and the attribute pointers, since
    // it is the object that stores them.
    Device::BindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    constexpr auto kStride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // Colours are four bytes, normalised for the shader: 255 arrives as 1.0 and 51 as 0.2.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride, reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    // Unbound so that a later index buffer binding elsewhere does not replace the one stored here.
    Device::BindVertexArray(0);
    return true;
}

void GuiRenderer::Draw(const ImDrawData& data) {
    static_assert(sizeof(ImDrawIdx) == 2, "The lists are drawn as 16-bit indices");
    // Prepare comes last, so the shaders are compiled only when a device runs, a screen exists and
    // there is something to draw.
    if (!Device::IsRunning() || data.CmdListsCount == 0 || !FrameTargets::HasScreen() || !Prepare()) {
        return;
    }
    const Handle<RenderTexture> screen = FrameTargets::GetScreen();
    const int width = screen->GetWidth();
    const int height = screen->GetHeight();
    FrameTargets::SetActive(screen);
    if (!FrameTargets::BindActive()) {
        return;
    }
    Device::SetViewport({0, 0, width, height});
    Device::SetScissor(std::nullopt);
    Device::UseProgram(program);
    Device::BindVertexArray(vertexArray);
    // The vertex array remembers the index buffer but not this binding, which the glBufferData
    // calls for vertices below rely on.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that an opaque target stays opaque: a source alpha of 0.5 over
    // 1 gives 0.5 + 1 * 0.5 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_FALSE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_SCISSOR_TEST);

    // Pixels from the top left to clip space, y up.
    const float left = data.DisplayPos.x;
    const float top = data.DisplayPos.y;
    const float right = left + data.DisplaySize.x;
    const float bottom = top + data.DisplaySize.y;
    // Stored column by column, with the offsets in the last four values. For a display of 800 by
    // 600 at the origin, x = 0 gives -1 and x = 800 gives 1, while y = 0 gives 1 and y = 600 gives
    // -1.
    const std::array<float, 16> projection{2.0f / (right - left),
                                           0.0f,
                                           0.0f,
                                           0.0f,
                                           0.0f,
                                           2.0f / (top - bottom),
                                           0.0f,
                                           0.0f,
                                           0.0f,
                                           0.0f,
                                           -1.0f,
                                           0.0f,
                                           (right + left) / (left - right),
                                           (top + bottom) / (bottom - top),
                                           0.0f,
                                           1.0f};
    glUniformMatrix4fv(projectionLocation, 1, GL_FALSE, projection.data());
    glUniform1i(textureLocation, 0);
    // The display's units may differ from the target's pixels: a display 800 wide on a target 1600
    // wide gives a scale of 2.
    const float scaleX = static_cast<float>(width) / data.DisplaySize.x;
    const float scaleY = static_cast<float>(height) / data.DisplaySize.y;

    FrameStatistics& statistics = Device::GetStatistics();
    for (int list = 0; list < data.CmdListsCount; ++list) {
        const ImDrawList& drawList = *data.CmdLists[list];
        // Each list replaces the whole contents of both buffers, so its commands must be drawn
        // before the next list is uploaded.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(drawList.VtxBuffer.Size) * sizeof(ImDrawVert),
                     drawList.VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(drawList.IdxBuffer.Size) * sizeof(ImDrawIdx),
                     drawList.IdxBuffer.Data, GL_STREAM_DRAW);
        ++statistics.meshUploads;
        for (const ImDrawCmd& command : drawList.CmdBuffer) {
            // Callbacks are passed over without being called.
            if (command.UserCallback != nullptr || command.ElemCount == 0) {
                continue;
            }
            const float clipLeft = (command.ClipRect.x - left) * scaleX;
            const float clipTop = (command.ClipRect.y - top) * scaleY;
            const float clipRight = (command.ClipRect.z - left) * scaleX;
            const float clipBottom = (command.ClipRect.w - top) * scaleY;
            // An empty box shows nothing, and a negative size would be a GL error.
            if (clipRight <= clipLeft || clipBottom <= clipTop) {
                continue;
            }
            // GL measures the box from the bottom left. With a height of 1200, a clip from 200 to
            // 600 below the top starts at y = 600 and is 400 high.
            glScissor(static_cast<GLint>(clipLeft), static_cast<GLint>(static_cast<float>(height) - clipBottom),
                      static_cast<GLsizei>(clipRight - clipLeft), static_cast<GLsizei>(clipBottom - clipTop));
            // Preparing may upload, which binds on a unit of its own; the binding comes after.
            auto* texture = static_cast<Texture*>(command.GetTexID());
            const GLuint name = texture ? texture->PrepareForSampling() : 0;
            // A command without a usable texture samples white, which leaves its vertex colours as
            // they are.
            Device::BindTexture(0, TextureKind::Flat,
                                name != 0 ? name : Device::GetDefaultTexture(TextureKind::Flat, DefaultTexture::White));
            // A list of more than 65536 vertices comes in parts, each with its own base vertex.
            glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount), GL_UNSIGNED_SHORT,
                                     reinterpret_cast<void*>(command.IdxOffset * sizeof(ImDrawIdx)),
                                     static_cast<GLint>(command.VtxOffset));
            ++statistics.drawCalls;
            statistics.triangles += command.ElemCount / 3;
        }
    }
    // Device keeps its scissor record apart from what ForgetState clears. SetScissor recorded
    // "none" above, so the test must be off again here to agree with it.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // The calls above went past the device's record of its state.
    Device::ForgetState();
}

}  // namespace Vellum
