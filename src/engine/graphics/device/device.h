#pragma once

#include <string_view>

#include "engine/graphics/device/gl.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/resources/texture.h"
#include "engine/graphics/shading/shader_definition.h"
#include "engine/math/rect.h"

namespace Vellum {

/// The GL context and what is known of its state, so that no change is made twice. Like the context it lasts for the
/// process. Everything here but Acquire expects the device to be running. Main thread only.
class Device {
public:
    /// The units that shaders may use. The next one is kept for editing textures.
    static constexpr int kTextureUnits = 16;

    /// Starts the device if need be. False when the machine has none; GL calls then do nothing.
    static bool Acquire();
    static bool IsRunning();
    static bool HasExtension(std::string_view extension);
    /// For tests of what a lesser device does: a hidden extension is one that the device lacks.
    static void SetExtensionHidden(std::string_view extension, bool isHidden);
    static bool HasComputeShaders();

    /// For after GL calls that went past this class.
    static void ForgetState();

    static void UseProgram(GLuint program);
    static void BindVertexArray(GLuint vertexArray);
    static void BindFramebuffer(GLuint framebuffer);
    static void BindTexture(int unit, TextureKind kind, GLuint texture);
    static void BindTextureForEditing(TextureKind kind, GLuint texture);

    /// Front faces run clockwise, unless the draw is mirrored.
    static void ApplyState(const RenderState& state, bool isMirrored);
    static void SetViewport(const RectInt& pixels);
    static void SetScissor(const std::optional<RectInt>& pixels);
    /// Within the scissor if there is one, else within the viewport.
    static void Clear(GLbitfield buffers, const Color& color, float depth);

    // A deleted name is soon given out again, so it must not stay on record as bound.
    static void DeleteProgram(GLuint program);
    static void DeleteVertexArray(GLuint vertexArray);
    static void DeleteFramebuffer(GLuint framebuffer);
    static void DeleteTexture(GLuint texture);

    /// What a sampler reads while it has no texture. Cubes are black, and shadow maps show no shadow.
    static GLuint GetDefaultTexture(TextureKind kind, DefaultTexture color);

    /// Of the frame that is being drawn.
    static FrameStatistics& GetStatistics();

    /// Moves one resource's share of the tally to a new size.
    static void Charge(size_t& share, size_t bytes);
    static size_t GetAllocatedMemory();
};

constexpr GLenum GetTextureTarget(TextureKind kind) {
    return kind == TextureKind::Cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
}

}  // namespace Vellum
