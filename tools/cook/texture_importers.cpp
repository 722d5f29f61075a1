/*
 * Turns pictures and their JSON options into textures, cube maps, sprites and packed atlas pages.
 * Each importer first takes its own members, such as `sprites` or `faces`, out of the JSON, and
 * what remains goes to MakeTextureData as the options of the texture. A texture is added to the
 * ImportContext before its sprites, since each sprite record stores the reference that this
 * returns. Bad input goes to the context's Fail or throws CookError, and the code after a Fail
 * relies on it not returning.
 */
#include "cook/texture_importers.h"

#include <numeric>

#include "cook/astc_encoder.h"
#include "cook/import_context.h"
#include "engine/graphics/resources/astc_blocks.h"
#include "engine/graphics/resources/texture_data.h"

namespace Lightfoot::Cook {
namespace {

// Applies to each side of a picture, so two neighbours on a page stand four pixels apart.
constexpr int kAtlasPadding = 2;

struct TextureOptions {
    TextureFormat format = TextureFormat::RGBA32;
    bool mipmaps = false;
    bool isSrgb = true;
    bool isReadable = false;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
};

void Fields(FieldArchive& archive, TextureOptions& options) {
    archive.Value("format", options.format);
    archive.Value("mipmaps", options.mipmaps);
    archive.Value("isSrgb", options.isSrgb);
    archive.Value("isReadable", options.isReadable);
    archive.Value("filterMode", options.filterMode);
    archive.Value("wrapMode", options.wrapMode);
}

FieldValue MakeTexture(ImportContext& context, std::span<const PixelImage> images, const FieldValue& optionsJson) {
    return FieldWriter::Write(MakeTextureData(context, images, optionsJson));
}

// Moves the array out of the record, so that what is left can be read as options. A missing member
// counts as an empty array, and a member of another type fails.
FieldValue::Array TakeArray(ImportContext& context, FieldValue& record, const std::string& name) {
    FieldValue value = record.Take(name);
    if (!value.IsNull() && !value.As<FieldValue::Array>()) {
        context.Fail(name, "must be an array");
    }
    return value.IsNull() ? FieldValue::Array() : std::move(*value.As<FieldValue::Array>());
}

/// Empty when it is missing.
std::string TakeText(ImportContext& context, FieldValue& record, const std::string& field, std::string_view name) {
    if (!record.As<FieldValue::Record>()) {
        context.Fail(field, "must be an object");
    }
    const FieldValue value = record.Take(name);
    if (!value.IsNull() && !value.As<std::string>()) {
        context.Fail(FieldPath(field, name), "must be a text");
    }
    return value.IsNull() ? std::string() : *value.As<std::string>();
}

/// The sprite's other members are its own fields, and are checked when the bundle is.
AssetReference AddSprite(ImportContext& context, FieldValue sprite, const std::string& name,
                         const AssetReference& texture, RectInt defaultRect) {
    if (!sprite.Find("rect")) {
        // A rect that the record brings itself is kept. The default is the whole picture for a
        // texture's sprite, and the packed place for an atlas sprite.
        sprite["rect"] =
            FieldWriter::Write(std::array{defaultRect.x, defaultRect.y, defaultRect.width, defaultRect.height});
    }
    sprite["texture"] = texture;
    return context.Add("Sprite", std::move(sprite), name);
}

/// Fills shelves from the bottom, tallest first. Returns the height used.
int PlaceOnShelves(std::vector<RectInt>& places, int pageWidth, int padding) {
    // Sorts indices and not the places, which must stay in the order of the pictures. With a page
    // width of 32 and a padding of 2, pictures of 10x10, 10x8 and 10x6 take cells 14 wide. The
    // first two go to (2, 2) and (16, 2); the third would reach 42, so it starts a new shelf at
    // height 14 and goes to (2, 16). The height returned is 24.
    std::vector<size_t> order(places.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, std::greater(), [&](size_t index) { return places[index].height; });
    Vector2Int cursor;
    int top = 0;
    for (size_t index : order) {
        RectInt& place = places[index];
        // PackImages makes the page at least as wide as the widest cell, so a picture that does
        // not fit here does fit at the start of a new shelf.
        if (cursor.x + place.width + 2 * padding > pageWidth) {
            cursor = {0, top};
        }
        place.x = cursor.x + padding;
        place.y = cursor.y + padding;
        cursor.x += place.width + 2 * padding;
        top = std::max(top, cursor.y + place.height + 2 * padding);
    }
    return top;
}

void Paste(PixelImage& page, const PixelImage& image, RectInt place, int padding) {
    for (int y = -padding; y < image.height + padding; ++y) {
        for (int x = -padding; x < image.width + padding; ++x) {
            // Outside the picture the nearest edge pixel is read: for a width of 10 and a padding
            // of 2, columns -2 and -1 repeat column 0, and columns 10 and 11 repeat column 9.
            page.At(place.x + x, place.y + y) = image.At(Clamp(x, 0, image.width - 1), Clamp(y, 0, image.height - 1));
        }
    }
}

}  // namespace

TextureData MakeTextureData(ImportContext& context, std::span<const PixelImage> images, const FieldValue& optionsJson) {
    const auto options = ReadFields<TextureOptions>(context.GetPath(), optionsJson);
    const bool isAstc = IsAstcFormat(options.format);
    // ASTC starts from an RGBA32 texture, which is encoded further down; the other formats are
    // made directly.
    std::optional<TextureData> texture =
        TextureData::FromImages(images, isAstc ? TextureFormat::RGBA32 : options.format, options.mipmaps);
    if (!texture) {
        context.Fail("format",
                     "must be an ASTC format of RGB or RGBA, or have a byte, a half or a float for each channel, "
                     "and the picture must fit a texture");
    }
    // Set before the encoding, which is handed this texture. The settings below must come after
    // it, since its result replaces the whole texture.
    texture->description.isSrgb = options.isSrgb;
    if (isAstc) {
        texture = EncodeAstc(*texture, options.format);
    }
    texture->isReadable = options.isReadable;
    texture->filterMode = options.filterMode;
    texture->wrapMode = options.wrapMode;
    return std::move(*texture);
}

FieldValue MakeTextureFields(ImportContext& context, PixelImage image, const FieldValue& optionsJson) {
    TextureData texture = MakeTextureData(context, {&image, 1}, optionsJson);
    // MakeTextureData reads the pixels through a span over this image, so it cannot be let go any
    // earlier.
    image = {};
    return FieldWriter::Write(std::move(texture));
}

PixelImage DecodePicture(ByteSpan bytes, const std::string& path, const std::string& field) {
    std::string fault;
    std::optional<PixelImage> image = PixelImage::Decode(bytes, fault);
    if (!image) {
        throw CookError(path, field, "is not a PNG or JPEG picture that fits a texture: " + fault);
    }
    return std::move(*image);
}

void ClampByDefault(FieldValue& options) {
    if (!options.Find("wrapMode")) {
        options["wrapMode"] = FieldWriter::Write(TextureWrapMode::Clamp);
    }
}

PixelImage ReadImage(ImportContext& context, std::string_view relativePath, const std::string& field) {
    return DecodePicture(context.ReadSource(context.GetSiblingPath(relativePath)), context.GetPath(), field);
}

PackedImages PackImages(std::span<const PixelImage> images, int padding) {
    PackedImages packed;
    double area = 0.0;
    // Starts at 1 so that an empty list still gives a page, whose height is also kept to at least
    // 1.
    int widest = 1;
    for (const PixelImage& image : images) {
        packed.places.push_back({0, 0, image.width, image.height});
        // The cast makes the product a double, so that the area of large pictures does not
        // overflow an int.
        area += static_cast<double>(image.width + 2 * padding) * (image.height + 2 * padding);
        widest = std::max(widest, image.width + 2 * padding);
    }
    // Aims at a square page: cells of 14x14, 14x12 and 14x10 cover 504 pixels, whose root is
    // rounded up to 23 and then to a power of two. The height is whatever the shelves take.
    const int width = NextPowerOfTwo(std::max(widest, CeilToInt(std::sqrt(area))));
    packed.page = PixelImage(width, std::max(PlaceOnShelves(packed.places, width, padding), 1));
    for (size_t index = 0; index < images.size(); ++index) {
        Paste(packed.page, images[index], packed.places[index], padding);
    }
    return packed;
}

void ImportTexture(ImportContext& context) {
    PixelImage image = DecodePicture(context.GetBytes(), context.GetPath(), {});
    // Noted now, because the image is moved away before the sprites need its size.
    const RectInt whole{0, 0, image.width, image.height};
    FieldValue options = context.GetOptionsJson();
    FieldValue::Array sprites = TakeArray(context, options, "sprites");
    if (!sprites.empty()) {
        ClampByDefault(options);
    }
    const AssetReference texture = context.Add("Texture2D", MakeTextureFields(context, std::move(image), options));
    for (size_t index = 0; index < sprites.size(); ++index) {
        // Taken before the record is moved into AddSprite. A sprite without a name gets that of
        // the file, less its extension.
        const std::string name = TakeText(context, sprites[index], FieldPath("sprites", index), "name");
        AddSprite(context, std::move(sprites[index]), name.empty() ? Path(context.GetPath()).stem().string() : name,
                  texture, whole);
    }
}

void ImportCubemap(ImportContext& context) {
    FieldValue source = context.GetJson();
    std::vector<PixelImage> faces;
    for (const FieldValue& face : TakeArray(context, source, "faces")) {
        const std::string field = FieldPath("faces", faces.size());
        if (!face.As<std::string>()) {
            context.Fail(field, "must be the path of a picture");
        }
        faces.push_back(ReadImage(context, *face.As<std::string>(), field));
        // Measuring the height against the first face's width also tests the first face itself:
        // one of 64x32 fails at once.
        if (faces.back().width != faces.front().width || faces.back().height != faces.front().width) {
            context.Fail(field, "must be a square of the same size as the others");
        }
    }
    // Also catches a missing or empty list, for which the loop does not run.
    if (faces.size() != kCubeFaceCount) {
        context.Fail("faces", "must name six pictures");
    }
    ClampByDefault(source);
    context.Add("Cubemap", MakeTexture(context, faces, source));
}

void ImportSpriteAtlas(ImportContext& context) {
    FieldValue source = context.GetJson();
    FieldValue::Array sprites = TakeArray(context, source, "sprites");
    std::vector<PixelImage> images;
    std::vector<std::string> names;
    for (FieldValue& sprite : sprites) {
        // Each pass adds one image, so the count so far is the index of this sprite.
        const std::string field = FieldPath("sprites", images.size());
        const std::string path = TakeText(context, sprite, field, "image");
        const std::string name = TakeText(context, sprite, field, "name");
        images.push_back(ReadImage(context, path, FieldPath(field, "image")));
        names.push_back(name.empty() ? Path(path).stem().string() : name);
    }
    const PackedImages packed = PackImages(images, kAtlasPadding);
    ClampByDefault(source);
    const AssetReference page = context.Add("Texture2D", MakeTexture(context, {&packed.page, 1}, source), "atlas page");
    FieldValue atlas;
    // Set up front, so that an atlas without sprites still has the array.
    atlas["sprites"] = FieldValue::Array();
    for (size_t index = 0; index < sprites.size(); ++index) {
        // The sprites, names and places share one index, because PackImages keeps the order it is
        // given.
        atlas["sprites"].Append(
            AddSprite(context, std::move(sprites[index]), names[index], page, packed.places[index]));
    }
    context.Add("SpriteAtlas", std::move(atlas));
}

}  // namespace Lightfoot::Cook
