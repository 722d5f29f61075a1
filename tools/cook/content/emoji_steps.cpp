/*
 * Turns a list of emoji pictures into one atlas picture and two table assets that say where each
 * emoji lies on it. ClaimImages checks the keys and decodes the pictures, PackImages lays them
 * out, and MakeRow describes each place. The results are put back among the sources without being
 * claimed, so this must run before the step that bundles unclaimed sources.
 */
#include <nlohmann/json.hpp>
#include <set>

#include "client/shell/ui_data/emoji_table.h"
#include "cook/content/content_build.h"
#include "cook/content/content_steps.h"
#include "cook/json_source.h"
#include "cook/texture_importers.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot::Cook {
namespace {

const std::string kFolder = "uis/emoji_atlas/";
const std::string kListPath = kFolder + "emoji.list";
constexpr const char* kAtlasPath = "uis/emoji_atlas/emoji_tex.png";
constexpr const char* kRGUITablePath = "misc/bundle/rguiemojiasset.asset";
constexpr const char* kTablePath = "misc/bundle/emojiasset.asset";
constexpr int kCellPadding = 2;

LIGHTFOOT_FLAGS(EmojiKind, int, Normal = EmojiInfo::kNormal, Big = EmojiInfo::kBig, Long = EmojiInfo::kLong,
                IgnoreScale = EmojiInfo::kIgnoreScale);

struct EmojiSource {
    std::string key;
    std::string image;
    EmojiKind kind = EmojiKind::Normal;
    int count = 1;
};

struct EmojiList {
    std::vector<EmojiSource> emoji;
};

void Fields(FieldArchive& archive, EmojiSource& source) {
    archive.Value("key", source.key);
    archive.Value("image", source.image);
    archive.Value("kind", source.kind);
    archive.Value("count", source.count);
}

void Fields(FieldArchive& archive, EmojiList& list) {
    archive.Value("emoji", list.emoji);
}

// Gives one image per list entry, in list order, because CookEmoji pairs entry and place by index.
std::vector<PixelImage> ClaimImages(ContentBuild& build, const EmojiList& list) {
    std::vector<PixelImage> images;
    std::set<std::string> keys;
    for (const EmojiSource& source : list.emoji) {
        // One image is added per turn, so the count so far is also the index of this entry.
        const std::string field = FieldPath("emoji", images.size());
        if (!keys.insert(source.key).second) {
            throw CookError(kListPath, FieldPath(field, "key"), "is used twice");
        }
        PixelImage image =
            DecodePicture(build.sources.Read(kFolder + source.image), kListPath, FieldPath(field, "image"));
        // The result is ignored on purpose: two entries may name the same picture, which is then
        // decoded and packed once for each.
        build.ClaimFile(kFolder + source.image);
        images.push_back(std::move(image));
    }
    return images;
}

// Places are stored as fractions of the page, not pixels: a cell 64 wide at x = 128 on a page 512
// wide gets x = 0.25 and size_x = 0.125.
nlohmann::json MakeRow(const EmojiSource& source, const RectInt& place, const PixelImage& page) {
    const auto width = static_cast<float>(page.width);
    const auto height = static_cast<float>(page.height);
    return {{"key", source.key},
            {"x", place.x / width},
            {"y", place.y / height},
            {"size_x", place.width / width},
            {"size_y", place.height / height},
            {"emojiCount", source.count},
            {"advanced", ToUnderlying(source.kind)}};
}

}  // namespace

void CookEmoji(ContentBuild& build) {
    if (!build.sources.Contains(kListPath)) {
        return;
    }
    // Claimed before the list is looked at, so that even an empty list stays out of the bundles.
    build.ClaimFile(kListPath);
    const auto list = ReadFields<EmojiList>(kListPath, ParseJson(kListPath, AsText(build.sources.Read(kListPath))));
    if (list.emoji.empty()) {
        return;
    }
    const PackedImages atlas = PackImages(ClaimImages(build, list), kCellPadding);
    // This emojiCount is the number of rows, while the emojiCount inside a row is that emoji's own
    // `count`.
    nlohmann::json table = {{"emojiCount", list.emoji.size()}};
    for (size_t index = 0; index < list.emoji.size(); ++index) {
        table["emojiInfoTabs"].push_back(MakeRow(list.emoji[index], atlas.places[index], atlas.page));
    }
    build.sources.AddFile(kAtlasPath, atlas.page.EncodePng());

    // Each interface system reads its own asset, of the same rows.
    table["class"] = "RGUIEmojiTableObject";
    build.sources.AddFile(kRGUITablePath, table.dump());
    table["class"] = "EmojiTableObject";
    build.sources.AddFile(kTablePath, table.dump());
}

}  // namespace Lightfoot::Cook
