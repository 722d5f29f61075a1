#pragma once

#include <string>
#include <vector>

#include "base/bytes.h"
#include "engine/assets/asset.h"
#include "engine/graphics/resources/texture_data.h"

namespace Vellum {

/// The kind of sampler that can read a texture.
enum class TextureKind : uint8_t { Flat, Cube, Shadow };

/// Anything that a shader can sample. A texture reaches the device when it is first drawn with, so one can be made
/// and stored without any device.
class Texture : public Asset {
    VELLUM_CLASS(Texture, Asset)
public:
    ~Texture() override;

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    int GetMipmapCount() const { return mipCount; }
    Vector2 GetTexelSize() const;

    FilterMode GetFilterMode() const { return filterMode; }
    void SetFilterMode(FilterMode value);
    TextureWrapMode GetWrapMode() const { return wrapMode; }
    void SetWrapMode(TextureWrapMode value);

    /// Levels of detail added to those that the sampling chooses; negative is sharper. The device's samplers know no
    /// bias, so it reaches only the shaders that ask for it by a float "NAME_MipBias" beside the texture's "NAME" and
    /// hand it to texture() in their fragment stage.
    float GetMipMapBias() const { return mipMapBias; }
    void SetMipMapBias(float value) { mipMapBias = value; }

    virtual TextureKind GetKind() const = 0;

    /// For the device: brings its copy up to date and returns its name, or 0 when there is nothing to sample.
    uint32_t PrepareForSampling();

protected:
    Texture() = default;

    /// Makes the device's copy, or brings it up to date.
    virtual void Upload() = 0;
    virtual bool IsFilterable() const = 0;

    /// Binds the device's copy for editing, and makes its name first if there is none.
    void BindDeviceTexture();
    void SetDeviceBytes(size_t bytes);
    void ReleaseDeviceTexture();

    int width = 0;
    int height = 0;
    int mipCount = 1;
    uint32_t deviceName = 0;

private:
    void ApplySampler(int firstLevel);

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    float mipMapBias = 0.0f;
    /// The first level that the device was told to use; negative while the sampler is out of date.
    int appliedFirstLevel = -1;
    size_t deviceBytes = 0;
};

struct TextureApplyOptions {
    bool updateMipmaps = true;
    bool makeNoLongerReadable = false;
};

/// A texture whose texels come from main memory: what flat textures and cube maps share.
class PixelTexture : public Texture {
    VELLUM_CLASS(PixelTexture, Texture)
public:
    TextureFormat GetFormat() const { return format; }
    bool IsReadable() const { return isReadable; }

    /// Takes a new shape with zeroed data. When it cannot, it changes nothing and returns why; else the empty text.
    [[nodiscard]] std::string Reinitialize(const TextureDescription& description);

    /// All levels, of one face after another. False, and no change, when the size is not GetRawDataSize.
    ///
    /// A device that cannot sample ASTC has it decoded once, as it loads here or from a bundle (or at the first
    /// upload, when the device starts later): the texture is RGBA32 from then on, and holds four bytes a texel.
    [[nodiscard]] bool LoadRawTextureData(ByteSpan bytes);
    size_t GetRawDataSize() const;

    /// Throws when the texture is not readable.
    std::span<uint8_t> GetRawTextureData();

    /// Makes the changes show. The copy in main memory can be given up, and then never changed again.
    void Apply(TextureApplyOptions options = {});

    /// Like Apply, when only these rows have changed. Only they are sent, for a flat, plain texture without mips.
    void ApplyRows(int firstRow, int rowCount);

protected:
    PixelTexture() = default;

    /// The data must fit its description and this kind of texture.
    void Adopt(TextureData texture);
    void Fields(FieldArchive& archive) override;

private:
    void Upload() override;
    bool IsFilterable() const override;
    int GetFaceCount() const;
    std::string Check(const TextureDescription& description) const;
    TextureDescription GetDescription() const { return {width, height, format, mipCount, isSrgb}; }
    void DecodeWhereUnsupported();
    void UploadLevels();
    void UploadLevel(uint32_t target, int level, ByteSpan texels);
    void UploadChangedRows();

    TextureFormat format = TextureFormat::RGBA32;
    bool isSrgb = true;
    bool isReadable = true;
    bool needsUpload = false;
    int firstChangedRow = 0;
    int endOfChangedRows = 0;
    Bytes data;
};

struct Texture2DOptions {
    bool mipChain = false;
    bool isLinear = false;
};

/// A flat texture, bottom row first. Alpha8 samples as white with that opacity.
class Texture2D : public PixelTexture {
    VELLUM_CLASS(Texture2D, PixelTexture)
public:
    /// Zeroed. Throws for a size or format that there cannot be; use Reinitialize for values from outside.
    static Handle<Texture2D> Create(int width, int height, TextureFormat format = TextureFormat::RGBA32,
                                    Texture2DOptions options = {});
    static Handle<Texture2D> Create(const PixelImage& image, Texture2DOptions options = {});

    /// Shared textures of one colour.
    static Handle<Texture2D> GetWhiteTexture();
    static Handle<Texture2D> GetBlackTexture();

    TextureKind GetKind() const override { return TextureKind::Flat; }

    /// Takes the size and pixels of a PNG or JPEG file and applies them. False, and no change, for anything else.
    bool LoadImage(ByteSpan file);

    // These throw when the texture is not readable or its format is packed or compressed. Coordinates follow the
    // wrap mode. Changes show after Apply.
    Color GetPixel(int x, int y);
    void SetPixel(int x, int y, Color color);
    PixelImage GetPixels32();
    void SetPixels32(std::span<const Color32> pixels);
    Bytes EncodeToPNG();

private:
    uint8_t* GetTexel(int x, int y);
};

/// Six square faces, in the order +x, -x, +y, -y, +z, -z. As the device wants it, a face has its TOP row first.
class Cubemap : public PixelTexture {
    VELLUM_CLASS(Cubemap, PixelTexture)
public:
    static constexpr int kFaceCount = kCubeFaceCount;

    /// Each picture is the face as seen from inside. Empty unless there are six squares of one size.
    static Handle<Cubemap> Create(std::span<const PixelImage> faces, bool mipChain = false);

    TextureKind GetKind() const override { return TextureKind::Cube; }
};

}  // namespace Vellum
