/*
 * Holds, in file-level variables, the state behind every target name: the screen texture, the
 * camera's target, the active target and the temporaries. Resolve turns a name into a texture,
 * SetActive remembers that texture and resets viewport and scissor, and the calls that set or
 * clear something go through BindActive first. Making a new screen also makes it active, so
 * callers resolve their textures before they choose where to draw. Temporaries are published as
 * global shader textures too, until they are released or Reset ends them all.
 */
#include "engine/graphics/pipeline/frame_targets.h"

#include "engine/graphics/device/device.h"
#include "engine/graphics/shading/shader.h"
#include "engine/graphics/view/render_settings.h"
#include "engine/platform/window.h"

namespace Vellum {
namespace {

constexpr int kScreenDepthBits = 24;

// An id occurs at most once in the list, because GetTemporary releases the old holder first.
struct Temporary {
    PropertyId id;
    Handle<RenderTexture> texture;
};

Handle<RenderTexture> screen;
// What the screen was made under. It is compared apart from the descriptor, so that a change
// remakes a screen of unchanged size.
ColorSpace screenColorSpace = ColorSpace::Gamma;
Handle<RenderTexture> cameraTexture;
std::optional<Rect> cameraPixels;
/// Nothing until a target is first needed.
std::optional<Handle<RenderTexture>> active;
std::vector<Temporary> temporaries;

// The size is rounded by itself, not from the far edge, so a width of 20.4 becomes 20 wherever the
// rectangle starts.
RectInt ToPixels(const Rect& rect) {
    return {RoundToInt(rect.x), RoundToInt(rect.y), RoundToInt(rect.width), RoundToInt(rect.height)};
}

// Clear works on the active target, so the new screen has to become active first, and it stays so
// afterwards. The handle must be stored before that, or a lookup of the screen would start making
// another.
void MakeScreen(const RenderTextureDescriptor& descriptor) {
    Object::DestroyImmediate(screen);
    screen = Object::Create<RenderTexture>(descriptor);
    screen->SetName("Screen");
    screenColorSpace = QualitySettings::Get().activeColorSpace;
    FrameTargets::SetActive(screen);
    FrameTargets::Clear(ClearFlag::All, Color::kBlack);
}

}  // namespace

Handle<RenderTexture> FrameTargets::GetScreen() {
    const PixelSize size = Window::GetSize();
    // A window without area still gets a texture: 0 by 0 is made 1 by 1.
    const RenderTextureDescriptor wanted{Clamp(size.width, 1, kMaxTextureSize), Clamp(size.height, 1, kMaxTextureSize),
                                         RenderTextureFormat::Default, kScreenDepthBits};
    if (!screen || screen->GetDescriptor() != wanted || screenColorSpace != QualitySettings::Get().activeColorSpace) {
        MakeScreen(wanted);
    }
    return screen;
}

bool FrameTargets::HasScreen() {
    return static_cast<bool>(screen);
}

void FrameTargets::SetCameraTarget(const Handle<RenderTexture>& texture, const std::optional<Rect>& pixels) {
    // A handle that tests false is stored as an empty one, which Resolve then takes to mean the
    // screen.
    cameraTexture = texture ? texture : nullptr;
    cameraPixels = pixels;
}

Handle<Texture> FrameTargets::Resolve(const RenderTargetIdentifier& target) {
    if (target.builtin == BuiltinRenderTextureType::CurrentActive && active) {
        return *active;
    }
    // CurrentActive gets here too while nothing is active yet, and then means the camera's target,
    // the same that BindActive would choose.
    if (target.builtin != BuiltinRenderTextureType::None) {
        return cameraTexture.IsEmpty() ? GetScreen() : cameraTexture;
    }
    if (target.temporary.IsEmpty()) {
        return target.texture;
    }
    const auto found = std::ranges::find(temporaries, target.temporary, &Temporary::id);
    // An id that belongs to no temporary may still name a global texture.
    return found != temporaries.end() ? found->texture : Shader::Globals().GetTexture(target.temporary);
}

Handle<RenderTexture> FrameTargets::ResolveRenderTexture(const RenderTargetIdentifier& target) {
    const Handle<Texture> texture = Resolve(target);
    return texture ? texture->As<RenderTexture>() : nullptr;
}

void FrameTargets::SetActive(const RenderTargetIdentifier& target) {
    const Handle<RenderTexture> texture = ResolveRenderTexture(target);
    // Stored even when empty. An empty handle means that there is nothing to draw into, while no
    // value at all makes BindActive fall back to the camera's target.
    active = texture;
    if (!texture) {
        return;
    }
    const Rect whole{0.0f, 0.0f, static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight())};
    // The rectangle counts only when the target is named as the camera's. With a rectangle of 400
    // by 300 at (100, 50) in an 800 by 600 texture, CameraTarget gets just that part, and the same
    // texture passed by its handle gets all 800 by 600.
    SetViewport(target.builtin == BuiltinRenderTextureType::CameraTarget ? cameraPixels.value_or(whole) : whole);
    SetScissor(std::nullopt);
}

// SetActive comes back here through SetViewport, but by then the active target has a value, so the
// calls end. A framebuffer of 0 would be the window itself in OpenGL, and is therefore treated as
// no target.
bool FrameTargets::BindActive() {
    if (!active) {
        SetActive(BuiltinRenderTextureType::CameraTarget);
    }
    const GLuint framebuffer = *active ? (*active)->GetFramebuffer() : 0;
    if (framebuffer != 0) {
        Device::BindFramebuffer(framebuffer);
    }
    return framebuffer != 0;
}

// Without a target the rectangle is dropped, not kept for the next one.
void FrameTargets::SetViewport(const Rect& pixels) {
    if (BindActive()) {
        Device::SetViewport(ToPixels(pixels));
    }
}

void FrameTargets::SetScissor(const std::optional<Rect>& pixels) {
    if (BindActive()) {
        Device::SetScissor(pixels ? std::optional(ToPixels(*pixels)) : std::nullopt);
    }
}

// Depth and stencil are cleared together. With no flags nothing is even bound.
void FrameTargets::Clear(ClearFlag flags, const Color& color, float depth) {
    const GLbitfield colorBit = HasAny(flags, ClearFlag::Color) ? GL_COLOR_BUFFER_BIT : 0;
    const GLbitfield depthBits = HasAny(flags, ClearFlag::Depth) ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0;
    if (flags != ClearFlag::None && BindActive()) {
        Device::Clear(colorBit | depthBits, QualitySettings::Get().ToActiveColorSpace(color), depth);
    }
}

void FrameTargets::CopyDepth(const RenderTargetIdentifier& source, const RenderTargetIdentifier& destination) {
    const Handle<RenderTexture> from = ResolveRenderTexture(source);
    const Handle<RenderTexture> to = ResolveRenderTexture(destination);
    if (!from || !to || from == to || !from->HasDepth() || !to->HasDepth()) {
        return;
    }
    // The device copies depth only between equal formats, and a short depth has no stencil besides.
    if (from->GetDescriptor().depthBufferBits != to->GetDescriptor().depthBufferBits) {
        return;
    }
    from->Create();
    // This leaves the destination bound while the active target stays what it was. The next
    // BindActive puts the active one back.
    Device::BindFramebuffer(to->GetFramebuffer());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from->GetFramebuffer());
    // OpenGL allows only nearest filtering for depth and stencil. Textures of different sizes are
    // scaled to fit.
    glBlitFramebuffer(0, 0, from->GetWidth(), from->GetHeight(), 0, 0, to->GetWidth(), to->GetHeight(),
                      GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, GL_NEAREST);
    // The read side was set without going through Device, so it is put on the destination again,
    // like the draw side.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, to->GetFramebuffer());
}

void FrameTargets::CopyCameraColors(const RenderTargetIdentifier& destination) {
    const Handle<RenderTexture> from = ResolveRenderTexture(BuiltinRenderTextureType::CameraTarget);
    const Handle<RenderTexture> to = ResolveRenderTexture(destination);
    if (!from || !to || from == to) {
        return;
    }
    from->Create();
    to->Create();
    const Rect whole{0.0f, 0.0f, static_cast<float>(from->GetWidth()), static_cast<float>(from->GetHeight())};
    const RectInt pixels = ToPixels(cameraPixels.value_or(whole));
    Device::BindFramebuffer(to->GetFramebuffer());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from->GetFramebuffer());
    // The blit takes corners, not sizes. A rectangle of 400 by 300 at (100, 50) is read from (100,
    // 50) to (500, 350) and written from (0, 0) to (400, 300).
    glBlitFramebuffer(pixels.x, pixels.y, pixels.x + pixels.width, pixels.y + pixels.height, 0, 0, pixels.width,
                      pixels.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, to->GetFramebuffer());
}

void FrameTargets::GetTemporary(PropertyId id, const RenderTextureDescriptor& descriptor, FilterMode filter) {
    ReleaseTemporary(id);
    const Handle<RenderTexture> texture = RenderTexture::GetTemporary(descriptor);
    texture->SetFilterMode(filter);
    temporaries.push_back({id, texture});
    Shader::Globals().SetTexture(id, texture);
}

void FrameTargets::ReleaseTemporary(PropertyId id) {
    const auto found = std::ranges::find(temporaries, id, &Temporary::id);
    if (found == temporaries.end()) {
        return;
    }
    // The name is cleared only while it still stands for this texture, so a texture set under it
    // since then is kept.
    if (Shader::Globals().GetTexture(id) == found->texture) {
        Shader::Globals().SetTexture(id, nullptr);
    }
    RenderTexture::ReleaseTemporary(found->texture);
    temporaries.erase(found);
}

void FrameTargets::Reset() {
    // Ids are unique, so each round removes exactly the last entry and the loop ends.
    while (!temporaries.empty()) {
        ReleaseTemporary(temporaries.back().id);
    }
    SetCameraTarget(nullptr, std::nullopt);
    active.reset();
}

}  // namespace Vellum
