#pragma once

#include <cstdint>
#include <string>

#include "base/event.h"
#include "base/files.h"
#include "engine/graphics/resources/pixel_image.h"
#include "engine/graphics/resources/texture_format.h"

namespace Vellum {

class RenderContext;

/// What a frame asked of the device.
struct FrameStatistics {
    /// Changes of shader program or material.
    int passes = 0;
    int drawCalls = 0;
    int64_t triangles = 0;
    int64_t vertices = 0;
    /// Vertex and index buffers sent.
    int meshUploads = 0;
};

/// The graphics module: it draws each frame into a screen of its own, and shows that in the window if there is one.
/// The device is not touched until something is drawn. Main thread only.
class Graphics {
public:
    static void Start();
    static void Stop();

    /// Raised each frame after the pipeline, for what has no camera: see RenderContext::DrawOverlay.
    static Event<RenderContext&>& OnDrawOverlays();

    static const FrameStatistics& GetLastFrameStatistics();

    /// The bytes of the textures and buffers that are on the device.
    static size_t GetAllocatedMemory();

    /// The last frame, opaque.
    static PixelImage ReadScreen();
    static WriteResult SaveScreenshot(const Path& file);

    /// The first error that the device has met since the last call; 0 for none.
    static uint32_t TakeDeviceError();

private:
    static void RenderFrame();
};

/// What the device can do. The first question starts it.
class GraphicsCapabilities {
public:
    static bool SupportsTextureFormat(TextureFormat format);
    static bool SupportsRenderTextureFormat(RenderTextureFormat format);
    static bool SupportsComputeShaders();
    static bool SupportsInstancing() { return true; }
    static bool UsesLoadStoreActions() { return false; }
    static bool UsesReversedZBuffer() { return false; }
    static bool RequiresSrgbBlitToBackBuffer() { return false; }

    /// Along each axis, and in all. Zeros without compute shaders.
    static Vector3Int GetMaxComputeWorkGroupSize();
    static int GetMaxComputeWorkGroupInvocations();

    static int GetMaxTextureSize();
    static std::string GetDeviceName();
    static std::string GetDeviceVersion();
};

}  // namespace Vellum
