/*
 * Drives each frame from the frame loop, in which Start enrols RenderFrame. A frame sorts the
 * cameras, blackens the screen if no camera is sure to cover it, runs the pipeline and then the
 * overlay handlers, and shows the result in the window if it can. The camera list, the overlay
 * event and the last frame's figures live at file level, and Stop empties them along with the
 * state of the modules around. Questions about the device acquire it first and answer false, zero
 * or an empty string when that fails.
 */
#include "engine/graphics/graphics.h"

#include <climits>

#include "engine/graphics/device/device.h"
#include "engine/graphics/device/gl_formats.h"
#include "engine/graphics/pipeline/frame_targets.h"
#include "engine/graphics/pipeline/painter.h"
#include "engine/graphics/pipeline/render_pipeline.h"
#include "engine/graphics/renderers/drawable_registry.h"
#include "engine/graphics/renderers/line_renderer.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/graphics/renderers/projector.h"
#include "engine/graphics/renderers/sprite_renderer.h"
#include "engine/graphics/view/render_settings.h"
#include "engine/graphics/view/volume.h"
#include "engine/platform/window.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/guarded_call.h"

namespace Vellum {

void EmbedGraphicsShaders();

namespace {

Event<RenderContext&> drawOverlays;
FrameStatistics lastFrame;
std::vector<Handle<Camera>> frameCameras;

void CollectCameras() {
    frameCameras.clear();
    // By insertion, which keeps cameras of equal depth in their order without allocating.
    for (const Handle<Camera>& camera : Camera::GetAllCameras()) {
        // Finds the first camera of greater depth. With depths 0 and 2 in the list, another 0 goes
        // in before the 2, and so after the first 0; with none greater, it goes to the end.
        const auto later = std::ranges::find_if(
            frameCameras, [&](const Handle<Camera>& other) { return other->depth > camera->depth; });
        frameCameras.insert(later, camera);
    }
}

/// What no camera paints over would otherwise show every earlier frame.
void ClearUnpaintedScreen() {
    // Each camera is judged alone: it must clear colour, draw to the screen and not to a texture,
    // and fill the whole rectangle. Two cameras with half the screen each therefore still lead to
    // a clear.
    const auto paintsAll = [](const Handle<Camera>& camera) {
        const bool clears =
            camera->clearFlags == CameraClearFlags::Skybox || camera->clearFlags == CameraClearFlags::SolidColor;
        return clears && !camera->targetTexture && camera->rect == Rect{0.0f, 0.0f, 1.0f, 1.0f};
    };
    if (FrameTargets::HasScreen() && std::ranges::none_of(frameCameras, paintsAll)) {
        FrameTargets::SetActive(FrameTargets::GetScreen());
        FrameTargets::Clear(ClearFlag::All, Color::kBlack);
    }
}

bool Supports(const GlFormat* format) {
    // The null test comes first, so an unknown format is refused without acquiring the device. A
    // format that names no extension needs only the device itself.
    return format && Device::Acquire() && (!format->extension || Device::HasExtension(format->extension));
}

int GetLimit(GLenum limit) {
    GLint value = 0;
    if (Device::Acquire()) {
        glGetIntegerv(limit, &value);
    }
    return value;
}

std::string GetDescription(GLenum name) {
    return Device::Acquire() ? reinterpret_cast<const char*>(glGetString(name)) : "";
}

}  // namespace

void Graphics::Start() {
    ClassRegistry::Register<Texture2D, Cubemap, RenderTexture, Sprite, SpriteAtlas, Mesh>();
    ClassRegistry::Register<Shader, ShaderVariantCollection, Material>();
    ClassRegistry::Register<MeshFilter, MeshRenderer, SpriteRenderer, LineRenderer, TrailRenderer, Projector>();
    ClassRegistry::Register<Camera, Light, ReflectionProbe, Volume, VolumeProfile>();
    EmbedGraphicsShaders();
    FrameLoop::Add(FramePhase::AfterLateUpdate, TrailRenderer::UpdateAll);
    FrameLoop::Add(FramePhase::Render, RenderFrame);
}

void Graphics::Stop() {
    drawOverlays.Clear();
    frameCameras.clear();
    // One assignment resets both the published figures and the device's running count.
    lastFrame = Device::GetStatistics() = {};
    FrameTargets::Reset();
    RenderTexture::TrimTemporaries();
    Painter::SetInvertCulling(false);
    DrawableRegistry::Stop();
    VolumeStack::Stop();
    Shader::Globals().Clear();
    // The highest possible limit, so that no level of detail is held back by a value set earlier.
    Shader::SetGlobalMaximumLOD(INT_MAX);
    RenderSettings::Get() = {};
    QualitySettings::Get() = {};
}

void Graphics::RenderFrame() {
    RenderContext context;
    CollectCameras();
    ClearUnpaintedScreen();
    GuardedCall([&] { GraphicsSettings::Render(context, frameCameras); });
    // Passed by reference, so that the handlers work with the same context that the pipeline was
    // given.
    GuardedInvoke(drawOverlays, std::ref(context));
    // Read before the copy to the window, while the count is zeroed after it, so whatever the copy
    // adds appears neither in this frame's figures nor in the next's.
    lastFrame = Device::GetStatistics();
    // The headless test comes first, so a run without a window does not acquire the device here.
    if (!Window::IsHeadless() && Device::Acquire()) {
        Painter::CopyScreenToWindow();
        Window::Present();
    } else if (lastFrame.drawCalls > 0) {
        // Nothing is shown on this path, and a frame that drew nothing skips the submission too.
        context.Submit();
    }
    Device::GetStatistics() = {};
    DrawableRegistry::EndFrame();
    FrameTargets::Reset();
    RenderTexture::TrimTemporaries();
}

Event<RenderContext&>& Graphics::OnDrawOverlays() {
    return drawOverlays;
}

const FrameStatistics& Graphics::GetLastFrameStatistics() {
    return lastFrame;
}

size_t Graphics::GetAllocatedMemory() {
    return Device::GetAllocatedMemory();
}

PixelImage Graphics::ReadScreen() {
    PixelImage image = FrameTargets::GetScreen()->ReadPixels();
    for (Color32& pixel : image.pixels) {
        // Shaders and blending may leave any alpha in the screen; kept, it would make parts of a
        // saved picture see-through.
        pixel.a = UINT8_MAX;
    }
    return image;
}

WriteResult Graphics::SaveScreenshot(const Path& file) {
    const Bytes png = ReadScreen().EncodePng();
    // An empty encoding is reported as a missing device, and the file is then left untouched.
    return png.empty() ? WriteResult{std::make_error_code(std::errc::no_such_device)} : WriteFile(file, png);
}

uint32_t Graphics::TakeDeviceError() {
    // Asks whether the device is running instead of acquiring it, so that looking for errors does
    // not start it.
    return Device::IsRunning() ? glGetError() : GL_NO_ERROR;
}

bool GraphicsCapabilities::SupportsTextureFormat(TextureFormat format) {
    return Supports(FindGlFormat(format));
}

bool GraphicsCapabilities::SupportsRenderTextureFormat(RenderTextureFormat format) {
    return Supports(FindGlFormat(format));
}

bool GraphicsCapabilities::SupportsComputeShaders() {
    return Device::Acquire() && Device::HasComputeShaders();
}

Vector3Int GraphicsCapabilities::GetMaxComputeWorkGroupSize() {
    Vector3Int size;
    if (SupportsComputeShaders()) {
        // This limit is indexed by axis, 0 to 2, so it takes three queries of another kind than
        // the one in GetLimit.
        glGetIntegeri_v(GL_MAX_COMPUTE_WORK_GROUP_SIZE, 0, &size.x);
        glGetIntegeri_v(GL_MAX_COMPUTE_WORK_GROUP_SIZE, 1, &size.y);
        glGetIntegeri_v(GL_MAX_COMPUTE_WORK_GROUP_SIZE, 2, &size.z);
    }
    return size;
}

int GraphicsCapabilities::GetMaxComputeWorkGroupInvocations() {
    // A context without compute shaders does not know this limit. Asking anyway would raise a
    // device error, which TakeDeviceError would later report.
    return SupportsComputeShaders() ? GetLimit(GL_MAX_COMPUTE_WORK_GROUP_INVOCATIONS) : 0;
}

int GraphicsCapabilities::GetMaxTextureSize() {
    return GetLimit(GL_MAX_TEXTURE_SIZE);
}

std::string GraphicsCapabilities::GetDeviceName() {
    return GetDescription(GL_RENDERER);
}

std::string GraphicsCapabilities::GetDeviceVersion() {
    return GetDescription(GL_VERSION);
}

}  // namespace Vellum
