// The floor of the sample's start-up benchmarks: a program that opens the engine's GL context and draws one textured
// triangle at 320 x 180. Prints "drawn PEAK", PEAK being its peak resident size in kilobytes, and exits.

#include <fmt/format.h>

#include <array>
#include <cstdio>
#include <cstdlib>

#include "bench/sample/resident_size.h"
#include "engine/graphics/device/gl.h"
#include "engine/platform/headless_context.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

constexpr const char* kVertexCode = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
out vec2 uv;
void main() { uv = aPosition * 0.5 + 0.5; gl_Position = vec4(aPosition, 0.0, 1.0); }
)";
constexpr const char* kFragmentCode = R"(#version 300 es
precision mediump float;
uniform sampler2D picture;
in vec2 uv;
out vec4 colour;
void main() { colour = texture(picture, uv); }
)";

GLuint Compile(GLenum stage, const char* code) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &code, nullptr);
    glCompileShader(shader);
    return shader;
}

void DrawTriangle() {
    GLuint target = 0;
    glGenRenderbuffers(1, &target);
    glBindRenderbuffer(GL_RENDERBUFFER, target);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target);
    glViewport(0, 0, kWidth, kHeight);

    constexpr std::array<uint8_t, 16> kPixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, kPixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);

    const GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, kVertexCode));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, kFragmentCode));
    glLinkProgram(program);
    glUseProgram(program);

    constexpr std::array<float, 6> kCorners = {-1, -1, 1, -1, 0, 1};
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners.data(), GL_STATIC_DRAW);
    GLuint layout = 0;
    glGenVertexArrays(1, &layout);
    glBindVertexArray(layout);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    glClear(GL_COLOR_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    std::array<uint8_t, 4> pixel{};
    glReadPixels(kWidth / 2, kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
}

}  // namespace

int main() {
    if (!Vellum::MakeHeadlessContextCurrent()) {
        return EXIT_FAILURE;
    }
    DrawTriangle();
    fmt::print("drawn {}\n", Lightfoot::GetPeakResidentKilobytes());
    // At once, as the client does with its line: into a pipe the line would otherwise wait for the exit.
    std::fflush(stdout);
    return EXIT_SUCCESS;
}
