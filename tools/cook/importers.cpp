#include "cook/importers.h"

#include "base/strings.h"
#include "cook/basic_importers.h"
#include "cook/font_importer.h"
#include "cook/gltf_file.h"
#include "cook/shader_importers.h"
#include "cook/skeleton_importer.h"
#include "cook/sound_importer.h"
#include "cook/texture_importers.h"

namespace Lightfoot::Cook {
namespace {

struct ImporterOfSuffix {
    std::string_view suffix;
    Importer importer;
};

// clang-format off
constexpr ImporterOfSuffix kImporters[] = {
    {".asset", ImportAssetByClass},
    {".bytes", ImportText},
    {".cubemap", ImportCubemap},
    {".font", ImportBitmapFont},
    {".glb", ImportGltf},
    {".gltf", ImportGltf},
    {".jpeg", ImportTexture},
    {".jpg", ImportTexture},
    {".json", ImportText},
    {".mat", ImportMaterial},
    {".mp3", ImportSound},
    {".otf", ImportDynamicFont},
    {".png", ImportTexture},
    {".prefab", ImportTemplate},
    {".scene", ImportScene},
    {".shader", ImportShader},
    {".skeleton", ImportSkeleton},
    {".spriteatlas", ImportSpriteAtlas},
    {".ttc", ImportDynamicFont},
    {".ttf", ImportDynamicFont},
    {".txt", ImportText},
    {".wav", ImportSound},
};
// clang-format on

}  // namespace

Importer FindImporter(std::string_view path) {
    const std::string lowerPath = ToLower(path);
    ImporterOfSuffix best{};
    for (const ImporterOfSuffix& candidate : kImporters) {
        if (lowerPath.ends_with(candidate.suffix) && candidate.suffix.size() > best.suffix.size()) {
            best = candidate;
        }
    }
    return best.importer;
}

}  // namespace Lightfoot::Cook
