/*
 * Keeps, by bundle name and then asset name, the offset at which an asset's record begins.
 * ReadDataInBuffer rebuilds the table and registers the bundles in the manifest through AddBundle,
 * resolving names from the string pool, which must be filled first. NativeDataBundle then looks up
 * its offsets here.
 */
#include "client/loading/bundles/native_data_bundles.h"

#include "base/ordered_map.h"
#include "base/state_text.h"
#include "client/loading/tables/section_records.h"
#include "client/loading/tables/string_pool.h"
#include "client/loading/tables/webgl_asset_bundle_manifest.h"

namespace Lightfoot {
namespace {

struct State {
    StringMap<OrderedMap<std::string, int>> bufferPosDic;

    bool operator==(const State&) const = default;
};

State state;
const ServiceStates::Entry stateEntry("NativeDataBundles", state);

/// False when it names an asset twice.
bool AddBundle(const NativeDataBundleRecord& record) {
    const std::string& abName = StringPool::GetString(record.nameStrId);
    WebGLAssetBundleManifest::AddNativeData(abName, record.md5StrId, record.size, record.assetCount);
    // Creates the entry even for a bundle without assets. A bundle listed twice adds to the same
    // map, so an asset named in both records counts as a duplicate.
    OrderedMap<std::string, int>& offsets = state.bufferPosDic[abName];
    for (const NativeDataBundleRecord::Asset& asset : record.assets) {
        const std::string& assetName = StringPool::GetString(asset.nameStrId);
        if (offsets.Contains(assetName)) {
            return false;
        }
        offsets.Add(assetName, asset.offset);
    }
    return true;
}

}  // namespace

void NativeDataBundles::OnGameStop() {
    state = {};
}

bool NativeDataBundles::ReadDataInBuffer(ByteSpan section) {
    // Without this, a second read would find the names of the first and take them for duplicates.
    state.bufferPosDic.clear();
    ByteReader reader(section);
    return ReadCountedRecords<NativeDataBundleRecord>(reader, [&](const NativeDataBundleRecord& record) {
        if (!AddBundle(record)) {
            // The callback returns nothing, so a duplicate is reported by failing the reader.
            reader.Fail();
        }
    });
}

std::optional<int> NativeDataBundles::TryGetAssetBufferOffset(std::string_view abName, std::string_view assetName) {
    const auto bundle = state.bufferPosDic.find(abName);
    const int* offset = bundle == state.bufferPosDic.end() ? nullptr : bundle->second.Find(assetName);
    // Tests the pointer and not the number, because 0 is a possible offset. An unknown bundle and
    // an unknown asset both give nullopt.
    return offset ? std::optional(*offset) : std::nullopt;
}

std::vector<std::string> NativeDataBundles::GetAllAssetsName(std::string_view abName) {
    std::vector<std::string> names;
    if (const auto bundle = state.bufferPosDic.find(abName); bundle != state.bufferPosDic.end()) {
        for (const auto& [assetName, offset] : bundle->second) {
            names.push_back(assetName);
        }
    }
    return names;
}

void NativeDataBundles::TryChangeAssetBufferOffsetForLang(std::string_view abName, std::string_view assetName,
                                                          int offset) {
    if (const auto bundle = state.bufferPosDic.find(abName); bundle != state.bufferPosDic.end()) {
        // Adds the asset if the bundle did not list it. An object that a NativeDataBundle has
        // already made from the old offset stays as it is, so the change must come before the
        // first load.
        bundle->second[assetName] = offset;
    }
}

}  // namespace Lightfoot
