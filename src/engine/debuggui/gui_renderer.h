#pragma once

// For the device's back end alone: it names a type of the interface library.

#include <cstdint>

#include "engine/graphics/resources/texture.h"

struct ImDrawData;

namespace Vellum {

/// Draws the interface library's vertex lists on the screen through the engine's device, over what is there: one
/// program, one scissor for each command, and engine textures. Main thread only.
class GuiRenderer {
public:
    GuiRenderer() = default;
    GuiRenderer(const GuiRenderer&) = delete;
    GuiRenderer& operator=(const GuiRenderer&) = delete;
    ~GuiRenderer();

    /// A texture of the atlas's pixels, whose rows run from the top.
    static Handle<Texture2D> MakeAtlasTexture(const unsigned char* pixels, int width, int height);

    /// Every command's texture id is a Texture; does nothing without a device.
    void Draw(const ImDrawData& data);

private:
    bool Prepare();

    uint32_t program = 0;
    uint32_t vertexArray = 0;
    uint32_t vertexBuffer = 0;
    uint32_t indexBuffer = 0;
    int projectionLocation = -1;
    int textureLocation = -1;
    bool hasFailed = false;
};

}  // namespace Vellum
