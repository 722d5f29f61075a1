/*
 * Holds textures in main memory and brings them to the device when they are first sampled. Changes
 * to pixels touch only the main copy until Apply or ApplyRows marks them; PrepareForSampling then
 * calls Upload, which sends whole levels or just the changed rows, and sets the sampler state if
 * it is out of date. A texture that is no longer readable loses its main copy after that upload.
 * Adopt is the one way in for a new size and format, whether from Reinitialize, a loaded archive
 * or the faces of a cube map. ASTC data is decoded to RGBA32 where the device cannot sample it.
 */
#include "engine/graphics/resources/texture.h"

#include <cstring>

#include "base/log.h"
#include "engine/graphics/device/device.h"
#include "engine/graphics/device/gl_formats.h"
#include "engine/graphics/resources/astc_blocks.h"
#include "engine/graphics/view/render_settings.h"
#include "engine/scene/field_archive.h"

namespace Vellum {
namespace {

constexpr const char* kNoPixelAccess = "The texture's format does not allow reading and writing pixels";

GLenum GetWrap(TextureWrapMode mode) {
    if (mode == TextureWrapMode::Clamp) {
        return GL_CLAMP_TO_EDGE;
    }
    return mode == TextureWrapMode::Mirror ? GL_MIRRORED_REPEAT : GL_REPEAT;
}

GLenum GetMinFilter(FilterMode mode, bool hasMips) {
    if (mode == FilterMode::Point) {
        return hasMips ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
    }
    if (!hasMips) {
        return GL_LINEAR;
    }
    // Bilinear filters within the nearest level; only Trilinear blends two levels.
    return mode == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
}

/// The device knows one order of channels, so the others are put right as they are sampled.
void SetSwizzle(GLenum target, TextureFormat format) {
    // Each entry says which stored channel a sampled one comes from. ARGB32 bytes land as A in
    // red, R in green, G in blue and B in alpha, so red is read from green. Alpha8 has one
    // channel, read as the alpha of white.
    std::array<GLint, 4> sources{GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    if (format == TextureFormat::Alpha8) {
        sources = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    } else if (format == TextureFormat::ARGB4444 || format == TextureFormat::ARGB32) {
        sources = {GL_GREEN, GL_BLUE, GL_ALPHA, GL_RED};
    } else if (format == TextureFormat::BGRA32) {
        sources = {GL_BLUE, GL_GREEN, GL_RED, GL_ALPHA};
    }
    for (size_t channel = 0; channel < sources.size(); ++channel) {
        // The four swizzle parameters have consecutive values, so the channel's number can be
        // added.
        glTexParameteri(target, GL_TEXTURE_SWIZZLE_R + channel, sources[channel]);
    }
}

// Finds the texel that the sampler would use for a coordinate outside the texture. With 4 texels,
// -1 repeats to 3; mirrored, 5 lies in a period of 8 and becomes 7 - 5 = 2. The extent must be
// above 0.
int Wrap(int coordinate, int extent, TextureWrapMode mode) {
    if (mode == TextureWrapMode::Clamp) {
        return Clamp(coordinate, 0, extent - 1);
    }
    const int period = mode == TextureWrapMode::Mirror ? 2 * extent : extent;
    // The remainder of a negative number is negative in C++, so the period is added and the
    // remainder taken again.
    const int wrapped = (coordinate % period + period) % period;
    return wrapped < extent ? wrapped : period - 1 - wrapped;
}

/// Once for the process, as the device lasts as long.
void TellOfDecoding() {
    static bool hasTold = false;
    if (!std::exchange(hasTold, true)) {
        Log::Warning("The device cannot sample ASTC, so ASTC textures are decoded as they load, at 4 bytes a texel");
    }
}

// Fills the caller's handle on the first call, and again if that texture has since been destroyed.
const Handle<Texture2D>& GetPlainTexture(Handle<Texture2D>& texture, Color32 color) {
    constexpr int kSide = 4;
    if (!texture) {
        texture = Texture2D::Create(PixelImage(kSide, kSide, color));
    }
    return texture;
}

}  // namespace

Texture::~Texture() {
    ReleaseDeviceTexture();
}

Vector2 Texture::GetTexelSize() const {
    // An empty texture counts as one texel wide and high, which avoids dividing by zero.
    return {1.0f / static_cast<float>(std::max(width, 1)), 1.0f / static_cast<float>(std::max(height, 1))};
}

void Texture::SetFilterMode(FilterMode value) {
    if (std::exchange(filterMode, value) != value) {
        // No real level is -1, so the next PrepareForSampling applies the sampler state again. An
        // unchanged value costs nothing.
        appliedFirstLevel = -1;
    }
}

void Texture::SetWrapMode(TextureWrapMode value) {
    if (std::exchange(wrapMode, value) != value) {
        appliedFirstLevel = -1;
    }
}

// Upload comes first, as it may make the device's texture. The result is 0 when there is none, for
// instance because the device cannot hold it.
uint32_t Texture::PrepareForSampling() {
    Upload();
    // A limit beyond the last level is cut to it: with a limit of 2, a texture without mipmaps
    // still uses level 0.
    const int firstLevel = Clamp(QualitySettings::Get().masterTextureLimit, 0, mipCount - 1);
    if (deviceName != 0 && firstLevel != appliedFirstLevel) {
        ApplySampler(firstLevel);
    }
    return deviceName;
}

void Texture::ApplySampler(int firstLevel) {
    BindDeviceTexture();
    const GLenum target = GetTextureTarget(GetKind());
    // A format that the device cannot filter would make the texture incomplete under a linear
    // filter, so it falls back to Point.
    const FilterMode filter = IsFilterable() ? filterMode : FilterMode::Point;
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GetMinFilter(filter, mipCount > 1));
    // Magnification takes only the two filters without mipmaps, whatever the texture has.
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GetMinFilter(filter, false));
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GetWrap(wrapMode));
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GetWrap(wrapMode));
    // All levels stay on the device; sampling just starts lower. At level 1, a 1024-texel texture
    // is sampled from 512 texels.
    glTexParameteri(target, GL_TEXTURE_BASE_LEVEL, firstLevel);
    // The device expects a full chain by default, and would treat a shorter one as incomplete
    // under a mipmap filter.
    glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, mipCount - 1);
    appliedFirstLevel = firstLevel;
}

void Texture::BindDeviceTexture() {
    if (deviceName == 0) {
        glGenTextures(1, &deviceName);
    }
    Device::BindTextureForEditing(GetKind(), deviceName);
}

void Texture::SetDeviceBytes(size_t bytes) {
    Device::Charge(deviceBytes, bytes);
}

void Texture::ReleaseDeviceTexture() {
    if (deviceName != 0) {
        Device::DeleteTexture(std::exchange(deviceName, 0));
    }
    // A new device texture starts with the device's default sampler state, so ours must be applied
    // again.
    appliedFirstLevel = -1;
    SetDeviceBytes(0);
}

// Checks before it changes anything, so after a fault the old texture is still whole. The filter
// and wrap modes are kept, and the texture becomes readable.
std::string PixelTexture::Reinitialize(const TextureDescription& description) {
    if (std::string fault = Check(description); !fault.empty()) {
        return fault;
    }
    Adopt({description, GetFilterMode(), GetWrapMode(), true, Bytes(description.GetFaceSize() * GetFaceCount())});
    return {};
}

// Does not check that the bytes fit the description; Reinitialize and Fields see to that before
// they call it. The device's texture is dropped at once, but the new one waits for the next
// Upload.
void PixelTexture::Adopt(TextureData texture) {
    ReleaseDeviceTexture();
    width = texture.description.width;
    height = texture.description.height;
    format = texture.description.format;
    mipCount = texture.description.mipCount;
    isSrgb = texture.description.isSrgb;
    SetFilterMode(texture.filterMode);
    SetWrapMode(texture.wrapMode);
    isReadable = texture.isReadable;
    data = std::move(texture.bytes);
    needsUpload = true;
    SetMemorySize(data.size());
}

std::string PixelTexture::Check(const TextureDescription& description) const {
    const bool isMisshapen = GetKind() == TextureKind::Cube && description.width != description.height;
    return isMisshapen ? "the faces of a cube map are square" : description.Check();
}

// The bytes must cover every face and level exactly. This does not mark the texture for upload;
// Apply does.
bool PixelTexture::LoadRawTextureData(ByteSpan bytes) {
    if (!isReadable || bytes.size() != data.size()) {
        return false;
    }
    std::ranges::copy(bytes, data.begin());
    DecodeWhereUnsupported();
    return true;
}

size_t PixelTexture::GetRawDataSize() const {
    // Worked out from the description, as the data itself is empty once a texture that is not
    // readable has been uploaded.
    return GetDescription().GetFaceSize() * GetFaceCount();
}

std::span<uint8_t> PixelTexture::GetRawTextureData() {
    Require(isReadable, "The texture is not readable");
    return data;
}

void PixelTexture::Apply(TextureApplyOptions options) {
    Require(isReadable, "The texture is not readable");
    // The smaller levels are made from the main copy, so this must come before the upload.
    if (options.updateMipmaps) {
        GetDescription().UpdateMipmaps(data);
    }
    needsUpload = true;
    isReadable = !options.makeNoLongerReadable;
    // Uploading now frees the main copy at once. Without a running device it is kept until the
    // first Upload, as it is then the only copy.
    if (options.makeNoLongerReadable && Device::IsRunning()) {
        Upload();
    }
}

void PixelTexture::ApplyRows(int firstRow, int rowCount) {
    // Compared by subtraction, as firstRow + rowCount could overflow.
    Require(firstRow >= 0 && rowCount >= 0 && rowCount <= height - firstRow, "The rows lie outside the texture");
    // A partial upload handles one uncompressed level of one face. Anything else takes the whole
    // path, where Apply throws if the texture is not readable.
    if (mipCount > 1 || GetFaceCount() > 1 || IsCompressedFormat(format) || !isReadable) {
        Apply();
        return;
    }
    // Calls before the next upload merge into one range: rows 2 to 4 and then row 10 give 2 up to,
    // not including, 11, and the untouched rows between are sent as well.
    const bool hasChangedRows = firstChangedRow < endOfChangedRows;
    firstChangedRow = hasChangedRows ? std::min(firstChangedRow, firstRow) : firstRow;
    endOfChangedRows = std::max(endOfChangedRows, firstRow + rowCount);
}

void PixelTexture::Fields(FieldArchive& archive) {
    TextureData texture{GetDescription(), GetFilterMode(), GetWrapMode(), isReadable, data};
    Vellum::Fields(archive, texture);
    if (!archive.IsLoading()) {
        return;
    }
    // The description is checked before the data's size is compared with it, and both before
    // Adopt, so a bad archive does not replace the texture.
    if (const std::string fault = Check(texture.description); !fault.empty()) {
        archive.Fail("width", fault);
    } else if (texture.bytes.size() != texture.description.GetFaceSize() * GetFaceCount()) {
        archive.Fail("data", "does not fit the texture's size and format");
    } else {
        Adopt(std::move(texture));
        DecodeWhereUnsupported();
    }
}

void PixelTexture::Upload() {
    // A full upload takes in any changed rows. The flag is cleared beforehand, so a texture that
    // the device refuses is reported once and not on every use.
    if (std::exchange(needsUpload, false) && !data.empty()) {
        UploadLevels();
    } else if (firstChangedRow < endOfChangedRows && deviceName != 0) {
        UploadChangedRows();
    }
    firstChangedRow = endOfChangedRows = 0;
    // Runs even when the upload failed. The data is then empty, which makes later calls skip this.
    if (!isReadable && !data.empty()) {
        data = Bytes();
        SetMemorySize(0);
    }
}

// Called when data arrives and again before the upload, since the device may not be running at the
// first call. Does nothing for other formats or where ASTC is supported.
void PixelTexture::DecodeWhereUnsupported() {
    if (!IsAstcFormat(format) || data.empty() || !Device::IsRunning() ||
        GraphicsCapabilities::SupportsTextureFormat(format)) {
        return;
    }
    std::optional<Bytes> texels = DecodeAstc(GetDescription(), GetFaceCount(), data);
    if (!texels) {
        Log::Error("The ASTC texture '{0}' ({1} x {2}, {3}) cannot be decoded", GetName(), width, height, format);
        // The format stays ASTC, so UploadLevels will then refuse the texture.
        return;
    }
    TellOfDecoding();
    // Format and data must change together, as the size of each level is worked out from the
    // format. One level of 256 x 256 in 8 x 8 blocks grows from 16,384 to 262,144 bytes.
    format = TextureFormat::RGBA32;
    data = std::move(*texels);
    SetMemorySize(data.size());
}

void PixelTexture::UploadLevels() {
    // Comes before the support test and the swizzle, both of which go by the format that it may
    // change.
    DecodeWhereUnsupported();
    if (!GraphicsCapabilities::SupportsTextureFormat(format) ||
        std::max(width, height) > GraphicsCapabilities::GetMaxTextureSize()) {
        Log::Error("The device cannot hold the texture '{0}' ({1} x {2}, {3})", GetName(), width, height, format);
        return;
    }
    BindDeviceTexture();
    SetSwizzle(GetTextureTarget(GetKind()), format);
    // The data holds one face after another, each with its levels from the largest down and no
    // gaps. An RGBA32 face of 4 x 4 with three levels takes 64 + 16 + 4 = 84 bytes.
    ByteSpan rest = data;
    for (int face = 0; face < GetFaceCount(); ++face) {
        // The six face targets have consecutive values, starting at positive X.
        const GLenum target = GetKind() == TextureKind::Cube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : GL_TEXTURE_2D;
        for (int level = 0; level < mipCount; ++level) {
            const size_t size = GetDescription().GetSizeOfLevel(level);
            UploadLevel(target, level, rest.first(size));
            rest = rest.subspan(size);
        }
    }
    SetDeviceBytes(data.size());
}

void PixelTexture::UploadLevel(uint32_t target, int level, ByteSpan texels) {
    const GlFormat& gl = *FindGlFormat(format);
    // In linear colour space the device turns sRGB texels into linear ones as it samples. In any
    // other, the stored values are used as they are.
    const bool decodes = isSrgb && gl.srgbFormat != 0 && QualitySettings::Get().activeColorSpace == ColorSpace::Linear;
    const GLenum internalFormat = decodes ? gl.srgbFormat : gl.internalFormat;
    const int levelWidth = GetMipExtent(width, level);
    const int levelHeight = GetMipExtent(height, level);
    if (IsCompressedFormat(format)) {
        glCompressedTexImage2D(target, level, internalFormat, levelWidth, levelHeight, 0, CountOf(texels),
                               texels.data());
    } else {
        glTexImage2D(target, level, internalFormat, levelWidth, levelHeight, 0, gl.layout, gl.type, texels.data());
    }
}

void PixelTexture::UploadChangedRows() {
    const GlFormat& gl = *FindGlFormat(format);
    BindDeviceTexture();
    // The size of a level as high as the rows before the first changed one is the offset of that
    // row: for 256 RGBA32 texels a row and first row 2, 2,048 bytes. This holds as ApplyRows lets
    // only single-level textures through.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstChangedRow, width, endOfChangedRows - firstChangedRow, gl.layout, gl.type,
                    data.data() + GetLevelSize(format, width, firstChangedRow));
}

bool PixelTexture::IsFilterable() const {
    return IsFilterableFormat(*FindGlFormat(format));
}

int PixelTexture::GetFaceCount() const {
    return GetKind() == TextureKind::Cube ? Cubemap::kFaceCount : 1;
}

Handle<Texture2D> Texture2D::Create(int width, int height, TextureFormat format, Texture2DOptions options) {
    Handle<Texture2D> texture = Object::Create<Texture2D>();
    const int levels = options.mipChain ? GetFullMipCount(width, height) : 1;
    const TextureDescription description{width, height, format, levels, !options.isLinear};
    if (const std::string fault = texture->Reinitialize(description); !fault.empty()) {
        // The texture already exists, so it is destroyed before the throw, which would otherwise
        // leave it behind.
        DestroyImmediate(texture);
        throw ContractError(fault);
    }
    return texture;
}

Handle<Texture2D> Texture2D::Create(const PixelImage& image, Texture2DOptions options) {
    Handle<Texture2D> texture = Create(image.width, image.height, TextureFormat::RGBA32, options);
    texture->SetPixels32(image.pixels);
    texture->Apply();
    return texture;
}

Handle<Texture2D> Texture2D::GetWhiteTexture() {
    static Handle<Texture2D> texture;
    return GetPlainTexture(texture, Color32::kWhite);
}

Handle<Texture2D> Texture2D::GetBlackTexture() {
    static Handle<Texture2D> texture;
    return GetPlainTexture(texture, Color32::kClear);
}

bool Texture2D::LoadImage(ByteSpan file) {
    const std::optional<PixelImage> image = PixelImage::Decode(file);
    if (!image) {
        return false;
    }
    // A texture that had mipmaps gets a full chain for the new size; one without stays without.
    const int levels = mipCount > 1 ? GetFullMipCount(image->width, image->height) : 1;
    // Both ways to fail come before any change, so false means that the old picture is still
    // there.
    if (!Reinitialize({image->width, image->height, TextureFormat::RGBA32, levels}).empty()) {
        return false;
    }
    SetPixels32(image->pixels);
    Apply();
    return true;
}

Color Texture2D::GetPixel(int x, int y) {
    const std::optional<Color> color = DecodeTexel(GetFormat(), GetTexel(x, y));
    Require(color.has_value(), kNoPixelAccess);
    return *color;
}

// Changes only the main copy; Apply must follow for the device to see it. Coordinates outside the
// texture wrap by its wrap mode.
void Texture2D::SetPixel(int x, int y, Color color) {
    Require(EncodeTexel(GetFormat(), color, GetTexel(x, y)), kNoPixelAccess);
}

PixelImage Texture2D::GetPixels32() {
    PixelImage image(width, height);
    for (int index = 0; index < CountOf(image.pixels); ++index) {
        image.pixels[index] = ToColor32(GetPixel(index % width, index / width));
    }
    return image;
}

void Texture2D::SetPixels32(std::span<const Color32> pixels) {
    Require(pixels.size() == static_cast<size_t>(width) * height, "The pixels do not match the texture's size");
    if (GetFormat() == TextureFormat::RGBA32) {
        // Color32 has the layout of an RGBA32 texel, so the rows are copied whole, without
        // encoding each pixel.
        std::memcpy(GetTexel(0, 0), pixels.data(), pixels.size_bytes());
        return;
    }
    for (int index = 0; index < CountOf(pixels); ++index) {
        SetPixel(index % width, index / width, ToColor(pixels[index]));
    }
}

Bytes Texture2D::EncodeToPNG() {
    return GetPixels32().EncodePng();
}

// Points into the largest level of the main copy, so the pointer dies when the data is replaced.
// In an RGBA32 texture 4 texels wide, (1, 2) is texel 9, at byte 36.
uint8_t* Texture2D::GetTexel(int x, int y) {
    // Tested before Wrap, which would divide by zero on an empty texture.
    Require(width > 0 && !IsCompressedFormat(GetFormat()), kNoPixelAccess);
    const size_t index = static_cast<size_t>(Wrap(y, height, GetWrapMode())) * width + Wrap(x, width, GetWrapMode());
    return &GetRawTextureData()[index * GetLevelSize(GetFormat(), 1, 1)];
}

Handle<Cubemap> Cubemap::Create(std::span<const PixelImage> faces, bool mipChain) {
    std::optional<TextureData> texture = TextureData::FromImages(faces, TextureFormat::RGBA32, mipChain);
    // UploadLevels reads six faces from the data, so any other number is turned away here. Unlike
    // Texture2D::Create, this gives an empty handle and does not throw.
    if (!texture || faces.size() != kFaceCount) {
        return {};
    }
    Handle<Cubemap> cubemap = Object::Create<Cubemap>();
    cubemap->Adopt(std::move(*texture));
    return cubemap;
}

}  // namespace Vellum
