#pragma once

#include "engine/graphics/resources/texture.h"

namespace Vellum {

/// All that decides whether one render texture can stand in for another.
struct RenderTextureDescriptor {
    int width = 0;
    int height = 0;
    RenderTextureFormat colorFormat = RenderTextureFormat::Default;
    /// Any value above 0 gives 24 bits of depth and 8 of stencil, except that a texture of only depth asked for 16 bits
    /// or fewer has 16 bits and no stencil.
    int depthBufferBits = 0;
    bool enableRandomWrite = false;

    friend bool operator==(const RenderTextureDescriptor&, const RenderTextureDescriptor&) = default;
};

/// A texture to draw into, with its depth and stencil. With a depth or shadow format it has only those, and they are
/// what is sampled; of any other, a shader samples the depth under the texture's name followed by "_Depth".
class RenderTexture : public Texture {
    VELLUM_CLASS(RenderTexture, Texture)
public:
    RenderTexture() : RenderTexture(RenderTextureDescriptor{}) {}
    /// The size is clamped to what there can be, and a format that the device lacks becomes the default.
    explicit RenderTexture(const RenderTextureDescriptor& wanted);
    ~RenderTexture() override;

    /// A pooled texture with undefined contents. One that was released with an equal descriptor comes back.
    static Handle<RenderTexture> GetTemporary(const RenderTextureDescriptor& wanted);
    /// Ignores what did not come from the pool. A texture that is not asked for again is destroyed after a while.
    static void ReleaseTemporary(const Handle<RenderTexture>& texture);
    /// Once a frame, by the graphics module.
    static void TrimTemporaries();

    const RenderTextureDescriptor& GetDescriptor() const { return descriptor; }
    RenderTextureFormat GetFormat() const { return descriptor.colorFormat; }
    bool HasColor() const;
    bool HasDepth() const { return !HasColor() || descriptor.depthBufferBits > 0; }
    TextureKind GetKind() const override;

    /// Takes and gives up the device's memory. Any use takes it too.
    void Create();
    void Release();
    bool IsCreated() const { return framebuffer != 0; }

    /// Waits for the device. Values beyond 0 and 1 are clamped; a texture without colour gives an empty picture.
    PixelImage ReadPixels();

    // For the device.
    uint32_t GetFramebuffer();
    uint32_t PrepareDepthForSampling();

protected:
    void Fields(FieldArchive& archive) override;

private:
    void Upload() override { Create(); }
    bool IsFilterable() const override;
    void Describe(const RenderTextureDescriptor& wanted);
    size_t AttachMainTexture();
    size_t AttachDepthTexture();

    RenderTextureDescriptor descriptor;
    uint32_t framebuffer = 0;
    uint32_t depthName = 0;
};

}  // namespace Vellum
