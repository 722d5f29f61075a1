/*
 * Prepares pictures, materials and meshes for use in scenes by adding derived files to the source
 * tree. Pictures get a copy at a quarter of their width and height, which materials then refer to;
 * meshes are copied under a target name once their glTF content has been checked. It also collects
 * the names of the materials that scene files use. A picture or mesh takes its ".import" file, if
 * it has one, along to the copy.
 */
#include "cook/scenes/scene_assets.h"

#include "base/byte_reader.h"
#include "base/format.h"
#include "base/strings.h"
#include "client/scene/streaming/material_streamer.h"
#include "cook/json_source.h"
#include "cook/texture_importers.h"
#include "engine/graphics/resources/pixel_image.h"

namespace Lightfoot::Cook {
namespace {

constexpr int kLodDivisor = 4;

// Averages one block, cut off at the picture's edges. The start must lie inside the picture, or
// `count` would be 0 in the division.
Color32 Average(const PixelImage& image, int left, int bottom) {
    std::array<int, 4> sum{};
    int count = 0;
    for (int y = bottom; y < std::min(bottom + kLodDivisor, image.height); ++y) {
        for (int x = left; x < std::min(left + kLodDivisor, image.width); ++x) {
            const Color32 pixel = image.At(x, y);
            sum = {sum[0] + pixel.r, sum[1] + pixel.g, sum[2] + pixel.b, sum[3] + pixel.a};
            ++count;
        }
    }
    // Adding half the count rounds to nearest: a sum of 10 over 4 pixels gives (10 + 2) / 4 = 3.
    const auto mean = [&](int channel) { return static_cast<uint8_t>((sum[channel] + count / 2) / count); };
    return {mean(0), mean(1), mean(2), mean(3)};
}

// Sizes are rounded up so that no edge pixels are lost. A width of 10 gives 3 columns, the last
// averaging only x = 8 and 9.
PixelImage Shrink(const PixelImage& image) {
    PixelImage small((image.width + kLodDivisor - 1) / kLodDivisor, (image.height + kLodDivisor - 1) / kLodDivisor);
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            small.At(x, y) = Average(image, x * kLodDivisor, y * kLodDivisor);
        }
    }
    return small;
}

std::string GetSuffix(const std::string& path) {
    return ToLower(Path(path).extension().string());
}

void CopyOptions(SourceTree& sources, const std::string& path, const std::string& target) {
    if (sources.Contains(path + ".import")) {
        sources.AddFile(target + ".import", sources.Read(path + ".import"));
    }
}

// An absent member, or one that is not an array, gives an empty span. The span points into
// `record`, which must outlive it.
std::span<const FieldValue> GetElements(const FieldValue& record, std::string_view name) {
    const FieldValue* member = record.Find(name);
    const FieldValue::Array* elements = member ? member->As<FieldValue::Array>() : nullptr;
    return elements ? *elements : std::span<const FieldValue>();
}

// Walks the whole tree of objects. Names are put in lower case, so spellings that differ only in
// case count as one material.
void CollectMaterials(std::span<const FieldValue> objects, std::set<std::string>& materials) {
    for (const FieldValue& object : objects) {
        if (const FieldValue* material = object.Find("material"); material && material->As<std::string>()) {
            materials.insert(ToLower(*material->As<std::string>()));
        }
        CollectMaterials(GetElements(object, "children"), materials);
    }
}

// A .glb file starts with a 12-byte header, followed by the JSON chunk: its length, a 4-byte type
// and the text. Files with another suffix are parsed as plain JSON.
FieldValue ReadGltfJson(const std::string& path, ByteSpan file) {
    constexpr size_t kBinaryHeaderSize = 12;
    if (GetSuffix(path) != ".glb") {
        return ParseJson(path, AsText(file));
    }
    ByteReader reader(file);
    reader.Skip(kBinaryHeaderSize);
    const size_t length = reader.ReadCount();
    reader.Skip(sizeof(uint32_t));
    return ParseJson(path, reader.ReadText(length));
}

}  // namespace

std::string AddLodPicture(SourceTree& sources, const std::string& path) {
    // The full path with its suffix is kept, so "a.jpg" and "a.png" get separate copies,
    // "a.jpg.png" and "a.png.png".
    const std::string lodPath = Format("scenes/{0}/{1}.png", MaterialStreamer::kLodBundleMark, path);
    // A picture shared by several materials is decoded and shrunk only for the first.
    if (!sources.Contains(lodPath)) {
        const PixelImage image = DecodePicture(sources.Read(path), path, {});
        sources.AddFile(lodPath, Shrink(image).EncodePng());
        CopyOptions(sources, path, lodPath);
    }
    return lodPath;
}

std::set<std::string> ListSceneMaterials(const SourceTree& sources) {
    std::set<std::string> materials;
    for (const std::string& path : sources.List()) {
        if (GetSuffix(path) == kSceneSuffix) {
            // The parsed JSON is a temporary that lasts until the end of this statement, so the
            // span into it stays valid during the walk.
            CollectMaterials(GetElements(ParseJson(path, AsText(sources.Read(path))), "objects"), materials);
        }
    }
    return materials;
}

void AddLodTextures(SourceTree& sources, MaterialSource& material) {
    for (const auto& [name, picture] : material.textures) {
        const auto isSame = [&name](const auto& lod) { return lod.first == name; };
        // The prefix ".jp" covers both .jpg and .jpeg. Textures of other kinds get no reduced
        // copy.
        const bool isPicture = GetSuffix(picture) == ".png" || GetSuffix(picture).starts_with(".jp");
        // A reduced texture that the material already lists under this name takes precedence.
        if (isPicture && std::ranges::none_of(material.lodTextures, isSame)) {
            material.lodTextures.emplace_back(name, AddLodPicture(sources, picture));
        }
    }
}

void CopyMesh(SourceTree& sources, const std::string& path, const std::string& target) {
    Bytes file = sources.Read(path);
    // The client closes a bundle once it has loaded as many assets as that holds, so a file must give exactly one.
    const FieldValue json = ReadGltfJson(path, file);
    // The mere presence of skins or animations is refused, even as empty arrays.
    if (GetElements(json, "meshes").size() != 1 || json.Find("skins") || json.Find("animations")) {
        throw CookError(path, {}, "must hold one mesh, and neither skins nor animations, to be placed in a scene");
    }
    // A buffer without a uri passes, as does one with a data: uri. Any other uri refers to a
    // separate file, which this copy would not bring along.
    for (const FieldValue& buffer : GetElements(json, "buffers")) {
        const FieldValue* uri = buffer.Find("uri");
        if (uri && uri->As<std::string>() && !uri->As<std::string>()->starts_with("data:")) {
            throw CookError(path, "buffers", "must lie inside the file, for it to be placed in a scene");
        }
    }
    // `target` comes without a suffix and gets the source's in lower case. The bytes are moved
    // only now, after the checks that read them.
    sources.AddFile(target + GetSuffix(path), std::move(file));
    CopyOptions(sources, path, target + GetSuffix(path));
}

}  // namespace Lightfoot::Cook
