/*
 * Cooks sprite atlases, single pictures and model meshes into native assets of the build.
 * CookNativeData runs the atlases first, because each claims the pictures of its own folder that
 * are still free, and a claimed picture is not cooked again as a texture of its own. Every file is
 * read through an ImportContext, turned into bytes by the record writers and entered under a
 * lower-case asset name in the bundle that the build gives for its path. Atlases and textures go
 * through AddWithLod, which may ask for the bytes a second time at low resolution.
 */
#include <tiny_gltf.h>

#include "base/format.h"
#include "base/strings.h"
#include "cook/animation/gltf_tree.h"
#include "cook/content/content_build.h"
#include "cook/content/content_steps.h"
#include "cook/gltf_file.h"
#include "cook/import_context.h"
#include "cook/native/mesh_record_writer.h"
#include "cook/native/picture_writers.h"
#include "cook/texture_importers.h"

namespace Lightfoot::Cook {
namespace {

constexpr std::string_view kAtlasSuffix = ".rguiatlas";
constexpr std::string_view kInterfaceFolder = "uis/";

struct ListedSprite {
    std::string image;
    std::string name;
    std::array<int16_t, 4> border{};
};

void Fields(FieldArchive& archive, ListedSprite& sprite) {
    archive.Value("image", sprite.image);
    archive.Value("name", sprite.name);
    archive.Value("border", sprite.border);
}

struct SpriteList {
    std::vector<ListedSprite> sprites;
};

void Fields(FieldArchive& archive, SpriteList& list) {
    archive.Value("sprites", list.sprites);
}

struct MeshOptions {
    VertexFormatType vertexFormat = VertexFormatType::AllHalf;
    bool isReadable = false;
};

void Fields(FieldArchive& archive, MeshOptions& options) {
    archive.Value("vertexFormat", options.vertexFormat);
    archive.Value("isReadable", options.isReadable);
}

bool IsPicture(std::string_view path) {
    const std::string lowerPath = ToLower(path);
    return lowerPath.ends_with(".png") || lowerPath.ends_with(".jpg") || lowerPath.ends_with(".jpeg");
}

bool IsModel(std::string_view path) {
    const std::string lowerPath = ToLower(path);
    return lowerPath.ends_with(".gltf") || lowerPath.ends_with(".glb");
}

std::string GetFileName(std::string_view path) {
    return Path(path).filename().string();
}

bool IsListed(std::span<const std::string> patterns, std::string_view bundleName) {
    return std::ranges::any_of(
        patterns, [&](std::string_view pattern) { return ContentSettings::Pack::Matches(pattern, bundleName); });
}

/// Adds the asset, and its small version too when a low-resolution pack asks for that bundle.
void AddWithLod(ContentBuild& build, const std::string& path, const std::string& assetName,
                const std::function<Bytes(bool isLowResolution)>& write) {
    const std::string bundleName = build.GetBundleName(path);
    // The full version must be written before the small one, as the callback of CookAtlas shrinks
    // its sprites in place and cannot give the full size afterwards.
    build.AddNativeAsset(path, bundleName, assetName, write(false));
    if (!bundleName.starts_with(kInterfaceFolder)) {
        return;
    }
    // The small version of a bundle `uis/shop` goes to `uis/lods/shop`. The pack patterns are
    // matched against this second name, not against the first.
    const std::string lodBundleName = "uis/lods/" + bundleName.substr(kInterfaceFolder.size());
    const auto holdsLod = [&](const ContentSettings::Pack& pack) { return IsListed(pack.bundles, lodBundleName); };
    if (std::ranges::any_of(build.settings.uiLodPacks, holdsLod)) {
        // The asset name is the same in both bundles, so a lookup differs only by bundle, while
        // the `#lod` ending keeps the two source paths distinct.
        build.AddNativeAsset(path + "#lod", lodBundleName, assetName, write(true));
    }
}

/// Takes the pictures of the atlas's own folder, and appends those that its list does not name.
void AddOwnPictures(ContentBuild& build, const ImportContext& context, std::vector<ListedSprite>& listed) {
    const Path folder = Path(context.GetPath()).parent_path();
    for (const std::string& path : build.sources.List(folder.string())) {
        // The claim comes last in the condition, so that pictures of subfolders, which the listing
        // may hold too, are not claimed by an atlas that leaves them out.
        if (!IsPicture(path) || Path(path).parent_path() != folder || !build.ClaimFile(path)) {
            continue;
        }
        // The picture is entered under its own path and bundle although its pixels end up on an
        // atlas page.
        build.AddToDatabase(path, build.GetBundleName(path), GetFileName(path));
        const auto namesIt = [&](const ListedSprite& sprite) { return context.GetSiblingPath(sprite.image) == path; };
        // A listed picture keeps the name and border of its entry. The others are appended with
        // neither, so ReadSprites names them after their file and they count as borderless.
        if (std::ranges::none_of(listed, namesIt)) {
            listed.push_back({.image = GetFileName(path)});
        }
    }
}

std::vector<AtlasSprite> ReadSprites(ContentBuild& build, ImportContext& context, FieldValue& source) {
    // The list is read by itself, as the rest of the source holds the texture options that
    // CookAtlas passes on to MakeTextureData.
    FieldValue listJson = FieldValue::Record();
    if (source.Find("sprites")) {
        listJson["sprites"] = source.Take("sprites");
    }
    std::vector<ListedSprite> listed = ReadFields<SpriteList>(context.GetPath(), listJson).sprites;
    AddOwnPictures(build, context, listed);

    std::vector<AtlasSprite> sprites;
    std::set<std::string> names;
    for (const ListedSprite& sprite : listed) {
        // Each turn adds one sprite, so the size is also the index of the current entry. For
        // appended pictures it runs on past the end of the source's own list.
        const std::string field = FieldPath("sprites", sprites.size());
        // An entry without a name takes the file's stem: `icons/gem.png` becomes `gem`. An unnamed
        // `gem.png` and `gem.jpg` in one atlas therefore clash and fail below.
        const std::string name = sprite.name.empty() ? Path(sprite.image).stem().string() : sprite.name;
        if (!names.insert(name).second) {
            context.Fail(field, Format("there is a sprite named {0} already", name));
        }
        sprites.push_back({build.strings.Add(name), ReadImage(context, sprite.image, field), sprite.border});
    }
    return sprites;
}

void CookAtlas(ContentBuild& build, const std::string& path) {
    ImportContext context(build.sources, path);
    FieldValue options = context.GetJson();
    std::vector<AtlasSprite> sprites = ReadSprites(build, context, options);
    // This has to come before the pages are encoded, since `makeTexture` holds the options by
    // reference and reads them only when WriteAtlasRecord calls it.
    ClampByDefault(options);
    const auto makeTexture = [&](const PixelImage& page) { return MakeTextureData(context, {&page, 1}, options); };
    // `Shop.rguiatlas` gives the asset `shop.spriteatlas`.
    AddWithLod(build, path, ToLower(Path(path).stem().string()) + ".spriteatlas", [&](bool isLowResolution) {
        // The loop does nothing for the full version. For the small one it replaces the sprites
        // themselves, which is possible because no later call needs them at full size. Packing
        // then starts anew from the small images, so the small atlas can have fewer pages.
        for (size_t index = 0; isLowResolution && index < sprites.size(); ++index) {
            sprites[index] = Shrink(std::move(sprites[index]));
        }
        return WriteAtlasRecord(sprites, makeTexture);
    });
}

void CookTexture(ContentBuild& build, const std::string& path) {
    ImportContext context(build.sources, path);
    // The file is decoded once for both versions. Each call works on a copy, so the first leaves
    // the full image intact for the second.
    const PixelImage full = ReadImage(context, GetFileName(path), {});
    AddWithLod(build, path, ToLower(GetFileName(path)), [&](bool isLowResolution) {
        const PixelImage image = isLowResolution ? Shrink(full) : full;
        return WriteTextureBlock(MakeTextureData(context, {&image, 1}, context.GetOptionsJson()));
    });
}

MeshData ReadMeshWithSkin(const GltfFile& file, const GltfTree& tree, int meshIndex) {
    MeshData mesh = file.ReadMesh(meshIndex);
    for (const tinygltf::Node& node : file.GetModel().nodes) {
        // In glTF a skin belongs to the node that draws a mesh, not to the mesh, so the nodes are
        // searched for one that has both. When several nodes draw the mesh with different skins,
        // the first that yields bindposes counts.
        if (node.mesh == meshIndex && node.skin >= 0 && mesh.bindposes.empty()) {
            mesh.bindposes = tree.ReadBindposes(node.skin);
        }
    }
    return mesh;
}

void CookMeshes(ContentBuild& build, const std::string& path) {
    ImportContext context(build.sources, path);
    const auto options = context.GetOptions<MeshOptions>();
    const GltfFile file(context);
    const GltfTree tree(file, context);
    const int meshCount = CountOf(file.GetModel().meshes);
    for (int index = 0; index < meshCount; ++index) {
        MeshData mesh = ReadMeshWithSkin(file, tree, index);
        mesh.isReadable = options.isReadable;
        const std::optional<Bytes> record = WriteMeshRecord(mesh, options.vertexFormat);
        // The record is dereferenced below, so this relies on Fail not returning.
        if (!record) {
            context.Fail(FieldPath("meshes", index), "a particle's mesh can have neither tangents nor a second uv set");
        }
        const std::string part = "#" + file.GetMeshName(index);
        // A file's only mesh goes by the file's name alone, such as `tree.glb`. With several, each
        // adds its part, such as `tree.glb#leaf`.
        const std::string assetName = ToLower(GetFileName(path) + (meshCount == 1 ? "" : part));
        build.AddNativeAsset(path + part, build.GetBundleName(path), assetName, *record);
        // A reference to the bare file is unambiguous only when it holds one mesh, so only then
        // does the path without a part lead to the mesh.
        if (meshCount == 1) {
            build.AddToDatabase(path, build.GetBundleName(path), assetName);
        }
    }
}

}  // namespace

void CookNativeData(ContentBuild& build) {
    for (const std::string& path : build.Claim(kAtlasSuffix)) {
        build.Try([&] { CookAtlas(build, path); });
    }
    for (const std::string& path : build.sources.List()) {
        const auto cook = IsPicture(path) ? CookTexture : IsModel(path) ? CookMeshes : nullptr;
        // Claiming comes last, so that a file whose bundle is not among the native ones stays free
        // for other steps.
        if (cook && IsListed(build.settings.nativeBundles, build.GetBundleName(path)) && build.ClaimFile(path)) {
            build.Try([&] { cook(build, path); });
        }
    }
}

}  // namespace Lightfoot::Cook
