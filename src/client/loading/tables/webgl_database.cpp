/*
 * Keeps the asset table of the init-config pack as one vector sorted by guid, and answers lookups
 * by binary search. Each read replaces the whole table. A lookup returns references into the
 * string pool, so the pool has to be filled before the first one.
 */
#include "client/loading/tables/webgl_database.h"

#include <unordered_set>

#include "base/log.h"
#include "client/loading/tables/section_records.h"
#include "client/loading/tables/string_pool.h"

namespace Lightfoot {
namespace {

using AssetItem = WebGLDatabase::AssetItem;

/// Sorted by guid: the largest table of the content costs one allocation this way.
std::vector<AssetItem> assetDic;
// Guids whose miss is already logged; a new read of the table does not empty it.
std::unordered_set<int> errorGuidCache;

}  // namespace

bool WebGLDatabase::ReadDataInBuffer(ByteSpan section) {
    ByteReader reader(section);
    assetDic.clear();
    assetDic.reserve(ReadCountHint(reader, sizeof(AssetItem)));
    const bool isWhole = ReadRecordsToEnd<AssetItem>(reader, [](const AssetItem& item) { assetDic.push_back(item); });
    // The binary search needs this order. The sort is stable, so of two entries with one guid the
    // earlier is found.
    if (!std::ranges::is_sorted(assetDic, {}, &AssetItem::guidStrId)) {
        std::ranges::stable_sort(assetDic, {}, &AssetItem::guidStrId);
    }
    return isWhole;
}

std::optional<WebGLDatabase::AssetPath> WebGLDatabase::GuidToPath(int guidStrId) {
    const auto found = std::ranges::lower_bound(assetDic, guidStrId, {}, &AssetItem::guidStrId);
    if (found != assetDic.end() && found->guidStrId == guidStrId) {
        return AssetPath{StringPool::GetString(found->bundleNameId), StringPool::GetString(found->assetNameId)};
    }
    if (guidStrId > StringPool::kNone && errorGuidCache.insert(guidStrId).second) {
        Log::Error("[WebGLAssetDatabase] GuidToPath 失败，database找不到对应的guid, {0}, {1}", guidStrId,
                   StringPool::GetView(guidStrId));
    }
    return std::nullopt;
}

}  // namespace Lightfoot
