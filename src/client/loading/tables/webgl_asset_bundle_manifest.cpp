/*
 * Answers which file to fetch for a bundle name, with its md5 and size, and what the bundle
 * depends on. Plain bundles, native data and packs have a table each: native data goes first, then
 * a pack that is still valid, then the plain bundle. Reading the section replaces only the plain
 * table; the other two are filled by their Add methods and emptied by Clear. The md5s of plain
 * bundles and native data are string pool ids resolved on request, so they are tied to the pool
 * they were read with.
 */
#include "client/loading/tables/webgl_asset_bundle_manifest.h"

#include "base/ordered_map.h"
#include "client/loading/packs/webgl_lzma_bundles.h"
#include "client/loading/tables/section_records.h"
#include "client/loading/tables/string_pool.h"
#include "client/shell/logs/webgl_logs.h"
#include "client/shell/system_infos.h"

namespace Lightfoot {
namespace {

constexpr size_t kMinRecordSize = 20;
/// Bundles from this size on are too rare to size the shared buffers by.
constexpr int kHugeBundleSize = 0x300000;

struct AssetBundleItem {
    int md5StrId = 0;
    int size = 0;
    int assetCount = 0;
    std::vector<std::string> dependencies;
};

using ItemTable = StringMap<AssetBundleItem>;

ItemTable abMd5Dic;
/// The plain bundles' names in the order of the manifest, which the table does not keep.
std::vector<std::string> abNames;
ItemTable nativeDataDic;
StringMap<std::shared_ptr<const LzmaItem>> abLzmaDic;
// Stands for a name that was not found and is recognised by its address, so a listed item with the
// same zeros is not mistaken for it. Through it the getters give 0 or an empty list.
const AssetBundleItem kUnlisted;
bool (*isListedElsewhere)(std::string_view name) = nullptr;

const AssetBundleItem& FindIn(const ItemTable& table, std::string_view name) {
    const auto found = table.find(name);
    return found != table.end() ? found->second : kUnlisted;
}

const AssetBundleItem& FindOfEitherKind(std::string_view name) {
    const AssetBundleItem& nativeData = FindIn(nativeDataDic, name);
    return &nativeData != &kUnlisted ? nativeData : FindIn(abMd5Dic, name);
}

void ChangeFile(ItemTable& table, std::string_view name, int md5StrId, int byteSize) {
    // A name that is not listed is ignored, not added. Asset count and dependencies stay as they
    // were.
    if (const auto found = table.find(name); found != table.end()) {
        found->second.md5StrId = md5StrId;
        found->second.size = byteSize;
    }
}

/// Of two records of one name, the first stays.
bool AddBundle(ManifestRecord& record) {
    const std::string_view name = StringPool::GetView(record.nameStrId);
    // Only the dependencies are moved out, so the record's size is still good for the caller.
    AssetBundleItem item{record.md5StrId, record.size, record.assetCount, std::move(record.dependencies)};
    const bool isNew = abMd5Dic.emplace(name, std::move(item)).second;
    if (isNew) {
        abNames.emplace_back(name);
    }
    if (!isNew && SystemInfos::GetIsDebugMode()) {
        WebGLLogs::LogError(WebGLLogType::Error_One,
                            Log::Line("[WebGLAssetBundleManifest]重复的AssetBundle名字,请检查打包日志 : {0}, {1}", name,
                                      record.md5StrId));
    }
    return isNew;
}

}  // namespace

bool WebGLAssetBundleManifest::ReadDataInBuffer(ByteSpan section) {
    ByteReader reader(section);
    abMd5Dic.clear();
    abNames.clear();
    // Room is capped by what the bytes can hold: a count of 1000000 with 2000 bytes left reserves
    // 100.
    abMd5Dic.reserve(ReadCountHint(reader, kMinRecordSize));
    int largestSize = 0;
    const bool isWhole = ReadRecordsToEnd<ManifestRecord>(reader, [&](ManifestRecord& record) {
        // Sizes of 200000, 900000 and 4000000 give 900000, as the last is over 0x300000, which is
        // 3145728. Dropped duplicates do not count.
        if (AddBundle(record) && record.size < kHugeBundleSize) {
            largestSize = std::max(largestSize, record.size);
        }
    });
    WebGLSharedBuffers::SetBufferSize(WebGLSharedBuffers::BufferSizeType::AssetBundle, largestSize);
    return isWhole;
}

void WebGLAssetBundleManifest::Clear() {
    abMd5Dic.clear();
    abNames.clear();
    nativeDataDic.clear();
    abLzmaDic.clear();
}

void WebGLAssetBundleManifest::AddLzma(const std::shared_ptr<const LzmaItem>& pack) {
    for (const std::string& name : pack->abNameList) {
        // A bundle that is in several packs stays with the first one added.
        abLzmaDic.try_emplace(name, pack);
    }
}

void WebGLAssetBundleManifest::AddNativeData(std::string_view name, int md5StrId, int size, int assetCount) {
    nativeDataDic.emplace(name, AssetBundleItem{md5StrId, size, assetCount, {}});
}

void WebGLAssetBundleManifest::TryChangeABManifestForLang(std::string_view name, int md5StrId, int byteSize) {
    ChangeFile(abMd5Dic, name, md5StrId, byteSize);
}

void WebGLAssetBundleManifest::TryChangeNativeDataManifestForLang(std::string_view name, int md5StrId, int byteSize) {
    ChangeFile(nativeDataDic, name, md5StrId, byteSize);
}

void WebGLAssetBundleManifest::SetOtherDirectory(bool (*isListed)(std::string_view name)) {
    isListedElsewhere = isListed;
}

bool WebGLAssetBundleManifest::IsExists(std::string_view name) {
    return IsNativeData(name) || abMd5Dic.contains(name) || (isListedElsewhere && isListedElsewhere(name));
}

bool WebGLAssetBundleManifest::IsNativeData(std::string_view name) {
    return nativeDataDic.contains(name);
}

int WebGLAssetBundleManifest::GetABAssetCount(std::string_view name) {
    return FindOfEitherKind(name).assetCount;
}

int WebGLAssetBundleManifest::TryGetABSize(std::string_view name) {
    return FindOfEitherKind(name).size;
}

std::optional<WebGLAssetBundleManifest::Info> WebGLAssetBundleManifest::TryGetInfo(std::string_view name) {
    const bool isNativeData = IsNativeData(name);
    // The flag is read through the shared item at each request, so once it turns false there, the
    // next request falls through to the bundle's own file. Until then the answer is the pack's
    // md5, size and name, while TryGetABSize still gives the bundle's own size.
    if (const auto pack = abLzmaDic.find(name); !isNativeData && pack != abLzmaDic.end() && pack->second->valid) {
        return Info{pack->second->md5, pack->second->size, pack->second->lzmaName, false};
    }
    const AssetBundleItem& item = FindOfEitherKind(name);
    // A name that only the other directory knows ends here too, although IsExists is true for it.
    if (&item == &kUnlisted) {
        return std::nullopt;
    }
    return Info{std::string(StringPool::GetView(item.md5StrId)), item.size, {}, isNativeData};
}

const std::vector<std::string>& WebGLAssetBundleManifest::GetABDepList(std::string_view name) {
    return FindIn(abMd5Dic, name).dependencies;
}

const std::vector<std::string>& WebGLAssetBundleManifest::GetABNameList() {
    return abNames;
}

}  // namespace Lightfoot
