/*
 * Makes textures that can be drawn into, each a framebuffer with a main texture and, where colour
 * and depth are both wanted, a second texture for depth. Describe settles size, format and depth
 * bits and drops the device's objects; Create makes them on first use, reached through
 * GetFramebuffer, Upload or PrepareDepthForSampling. Release undoes Create, so a later use starts
 * again with undefined contents. Short-lived textures come from one pool for the process:
 * GetTemporary takes, ReleaseTemporary stamps the frame, and TrimTemporaries destroys what has
 * lain unused.
 */
#include "engine/graphics/resources/render_texture.h"

#include "engine/graphics/device/device.h"
#include "engine/graphics/device/gl_formats.h"
#include "engine/graphics/view/render_settings.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/time.h"

namespace Vellum {
namespace {

// The test is strict: a texture released in frame 100 is still kept in frame 160 and goes in frame
// 161.
constexpr int kFramesToKeepUnused = 60;
constexpr int kDepthBits = 24;
constexpr size_t kDepthTexelBytes = 4;
// A texture of only depth that asks for no more than this, as a light's shadow map does, is given it without stencil,
// at half the memory of the full depth.
constexpr int kShortDepthBits = 16;
constexpr GlFormat kShortDepth{
    .blockBytes = 2, .internalFormat = GL_DEPTH_COMPONENT16, .layout = GL_DEPTH_COMPONENT, .type = GL_UNSIGNED_SHORT};

// A texture of only depth that asks for 16 gets 16, but one that asks for 0 gets 24, and so does a
// colour texture that asks for 16.
int GetDepthBits(bool hasColor, int wanted) {
    const bool isShort = !hasColor && wanted > 0 && wanted <= kShortDepthBits;
    return isShort ? kShortDepthBits : kDepthBits;
}

struct PooledTexture {
    Handle<RenderTexture> texture;
    // As it was asked for, not as the texture holds it: Describe and Create may change the size,
    // format or depth bits, and an equal request must still match.
    RenderTextureDescriptor wanted;
    bool isInUse = true;
    int releaseFrame = 0;
};

std::vector<PooledTexture> pool;

}  // namespace

RenderTexture::RenderTexture(const RenderTextureDescriptor& wanted) {
    Describe(wanted);
    SetWrapMode(TextureWrapMode::Clamp);
}

// The base class frees only the main texture, so the framebuffer and the depth texture have to go
// here.
RenderTexture::~RenderTexture() {
    Release();
}

Handle<RenderTexture> RenderTexture::GetTemporary(const RenderTextureDescriptor& wanted) {
    for (PooledTexture& pooled : pool) {
        // The handle is tested too, as a pooled texture may have been destroyed by someone else.
        if (!pooled.isInUse && pooled.wanted == wanted && pooled.texture) {
            pooled.isInUse = true;
            // The last user may have changed the sampling, so it is set back to what a new texture
            // has. The pixels are left as they were.
            pooled.texture->SetFilterMode(FilterMode::Bilinear);
            pooled.texture->SetWrapMode(TextureWrapMode::Clamp);
            return pooled.texture;
        }
    }
    return pool.emplace_back(Object::Create<RenderTexture>(wanted), wanted).texture;
}

void RenderTexture::ReleaseTemporary(const Handle<RenderTexture>& texture) {
    const auto pooled =
        std::ranges::find_if(pool, [&](const PooledTexture& entry) { return entry.texture == texture; });
    if (pooled != pool.end()) {
        pooled->isInUse = false;
        pooled->releaseFrame = Time::GetFrameCount();
    }
}

void RenderTexture::TrimTemporaries() {
    for (const PooledTexture& pooled : pool) {
        if (!pooled.isInUse && Time::GetFrameCount() - pooled.releaseFrame > kFramesToKeepUnused) {
            // The entries are erased after the loop, as erasing within it would upset the
            // iteration. That second pass also drops entries whose texture was destroyed
            // elsewhere.
            DestroyImmediate(pooled.texture);
        }
    }
    std::erase_if(pool, [](const PooledTexture& pooled) { return !pooled.texture; });
}

// Releases first, because the device's storage has the old size and format and cannot be resized.
// The colour format must be settled before the depth bits, as HasColor and HasDepth read it.
void RenderTexture::Describe(const RenderTextureDescriptor& wanted) {
    Release();
    descriptor = wanted;
    width = descriptor.width = Clamp(wanted.width, 1, kMaxTextureSize);
    height = descriptor.height = Clamp(wanted.height, 1, kMaxTextureSize);
    // Later calls dereference what FindGlFormat gives without a test, which holds only because an
    // unknown format is replaced here.
    if (FindGlFormat(descriptor.colorFormat) == nullptr) {
        descriptor.colorFormat = RenderTextureFormat::Default;
    }
    descriptor.depthBufferBits = HasDepth() ? GetDepthBits(HasColor(), wanted.depthBufferBits) : 0;
}

bool RenderTexture::HasColor() const {
    return GetFormat() != RenderTextureFormat::Depth && GetFormat() != RenderTextureFormat::Shadowmap;
}

TextureKind RenderTexture::GetKind() const {
    return GetFormat() == RenderTextureFormat::Shadowmap ? TextureKind::Shadow : TextureKind::Flat;
}

bool RenderTexture::IsFilterable() const {
    return GetKind() == TextureKind::Shadow || IsFilterableFormat(*FindGlFormat(GetFormat()));
}

// Leaves the framebuffer at 0 when the device cannot be acquired, so callers that need one must
// test for 0.
void RenderTexture::Create() {
    if (IsCreated() || !Device::Acquire()) {
        return;
    }
    // Asked only now, since a texture may be described before there is a device.
    if (!GraphicsCapabilities::SupportsRenderTextureFormat(GetFormat())) {
        descriptor.colorFormat = RenderTextureFormat::Default;
    }
    glGenFramebuffers(1, &framebuffer);
    // Attaching works on whichever framebuffer is bound, so this comes before both attach calls.
    Device::BindFramebuffer(framebuffer);
    size_t texelBytes = AttachMainTexture();
    if (HasColor() && HasDepth()) {
        texelBytes += AttachDepthTexture();
    }
    // With 4 bytes of colour and 4 of depth, 1024 x 1024 pixels are charged as 8,388,608 bytes.
    SetDeviceBytes(texelBytes * width * height);
}

size_t RenderTexture::AttachMainTexture() {
    const bool isShortDepth = !HasColor() && descriptor.depthBufferBits == kShortDepthBits;
    const GlFormat& gl = isShortDepth ? kShortDepth : *FindGlFormat(GetFormat());
    // Storage in sRGB cannot be bound for image writes, so a texture with random write keeps the
    // plain format.
    const bool encodes = gl.srgbFormat != 0 && !descriptor.enableRandomWrite &&
                         QualitySettings::Get().activeColorSpace == ColorSpace::Linear;
    BindDeviceTexture();
    glTexStorage2D(GL_TEXTURE_2D, 1, encodes ? gl.srgbFormat : gl.internalFormat, width, height);
    if (GetKind() == TextureKind::Shadow) {
        // Sampling then gives the result of comparing with a reference depth, not the depth
        // itself.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    }
    // The 16-bit format has no stencil, and a framebuffer with it on the combined attachment would
    // be incomplete.
    const GLenum depthAttachment = isShortDepth ? GL_DEPTH_ATTACHMENT : GL_DEPTH_STENCIL_ATTACHMENT;
    const GLenum attachment = HasColor() ? GL_COLOR_ATTACHMENT0 : depthAttachment;
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, deviceName, 0);
    return gl.blockBytes;
}

size_t RenderTexture::AttachDepthTexture() {
    glGenTextures(1, &depthName);
    Device::BindTextureForEditing(TextureKind::Flat, depthName);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH24_STENCIL8, width, height);
    // ApplySampler sets up only the main texture, so this one gets its sampling state here, once.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depthName, 0);
    return kDepthTexelBytes;
}

// Each name is set to 0 as it is given up, so a second call does nothing and IsCreated turns
// false.
void RenderTexture::Release() {
    if (framebuffer != 0) {
        Device::DeleteFramebuffer(std::exchange(framebuffer, 0));
    }
    if (depthName != 0) {
        Device::DeleteTexture(std::exchange(depthName, 0));
    }
    ReleaseDeviceTexture();
}

PixelImage RenderTexture::ReadPixels() {
    if (!HasColor() || GetFramebuffer() == 0) {
        return {};
    }
    Device::BindFramebuffer(framebuffer);
    // The device gives the bottom row first, as PixelImage keeps it, so no rows are swapped.
    PixelImage image(width, height);
    // The formats that need an extension are the floating ones, which can be read only as floats.
    if (FindGlFormat(GetFormat())->extension == nullptr) {
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    } else {
        std::vector<Color> colors(image.pixels.size());
        glReadPixels(0, 0, width, height, GL_RGBA, GL_FLOAT, colors.data());
        std::ranges::transform(colors, image.pixels.begin(), ToColor32);
    }
    return image;
}

uint32_t RenderTexture::GetFramebuffer() {
    Create();
    return framebuffer;
}

// Gives 0 when there is no separate depth texture, as for a colour texture made without depth.
uint32_t RenderTexture::PrepareDepthForSampling() {
    if (GetFormat() == RenderTextureFormat::Depth) {
        return PrepareForSampling();
    }
    Create();
    return depthName;
}

void RenderTexture::Fields(FieldArchive& archive) {
    RenderTextureDescriptor wanted = descriptor;
    archive.Value("width", wanted.width);
    archive.Value("height", wanted.height);
    archive.Value("colorFormat", wanted.colorFormat);
    archive.Value("depthBufferBits", wanted.depthBufferBits);
    if (archive.IsLoading()) {
        // Loaded values pass through Describe like any others, so they are clamped and the old
        // device objects are dropped.
        Describe(wanted);
    }
}

}  // namespace Vellum
