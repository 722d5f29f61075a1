#include "cook/importers.h"

#include "base/strings.h"
#include "cook/basic_importers.h"
#include "cook/font_importer.h"
#include "cook/skeleton_importer.h"
#include "cook/sound_importer.h"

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
    {".font", ImportBitmapFont},
    {".json", ImportText},
    {".mp3", ImportSound},
    {".otf", ImportDynamicFont},
    {".prefab", ImportTemplate},
    {".scene", ImportScene},
    {".skeleton", ImportSkeleton},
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
