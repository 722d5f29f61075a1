/*
 * Chooses the import function for a source file by the end of its path. FindImporter compares the
 * path with each row of a constant table and keeps the longest suffix that matches, so the order
 * of the rows does not matter.
 */
#include "cook/importers.h"

#include "base/strings.h"
#include "cook/animation/animation_importers.h"
#include "cook/animation/model_importer.h"
#include "cook/basic_importers.h"
#include "cook/font_importer.h"
#include "cook/shader_importers.h"
#include "cook/skeleton_importer.h"
#include "cook/sound_importer.h"
#include "cook/texture_importers.h"

namespace Lightfoot::Cook {
namespace {

// The suffix must be in lower case, since it is compared with a lowered path: "Hero.GLB" is found
// by ".glb".
struct ImporterOfSuffix {
    std::string_view suffix;
    Importer importer;
};

// clang-format off
constexpr ImporterOfSuffix kImporters[] = {
    {".anim", ImportAnimationClip},
    {".asset", ImportAssetByClass},
    {".bytes", ImportText},
    {".controller", ImportAnimatorController},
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
    {".playable", ImportTimeline},
    {".png", ImportTexture},
    {".prefab", ImportTemplate},
    {".scene", ImportScene},
    {".shader", ImportShader},
    {".shadervariants", ImportAssetByClass},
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
    // Starts with an empty suffix and a null importer, so the first match is longer and replaces
    // it, and a path without a match returns null.
    ImporterOfSuffix best{};
    for (const ImporterOfSuffix& candidate : kImporters) {
        // Length decides when one suffix ends in another: a row ".fx.json" would win over ".json".
        if (lowerPath.ends_with(candidate.suffix) && candidate.suffix.size() > best.suffix.size()) {
            best = candidate;
        }
    }
    return best.importer;
}

}  // namespace Lightfoot::Cook
