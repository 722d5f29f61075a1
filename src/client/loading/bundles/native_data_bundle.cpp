/*
 * Makes engine objects from the records of a downloaded file when they are asked for, and keeps
 * the results by asset name. LoadAsset picks the decoder registered for the type, gets the
 * record's offset from NativeDataBundles and decodes from the file's bytes. The decoders are
 * shared by all bundles, while the results belong to one bundle and are dropped by Unload.
 */
#include "client/loading/bundles/native_data_bundle.h"

#include <vector>

#include "base/log.h"
#include "base/numbers.h"
#include "client/loading/bundles/native_data_bundles.h"
#include "client/shell/logs/webgl_logs.h"
#include "engine/scene/object.h"

namespace Lightfoot {
namespace {

struct TypeDecoder {
    const ObjectClass* type;
    NativeDataBundle::Decoder decode;
};

/// A few types, so a list serves.
std::vector<TypeDecoder> decoders;

NativeDataBundle::Decoder FindDecoder(const ObjectClass& type) {
    // Matches by address, so a type must be looked up through the same ObjectClass object that was
    // registered, and that object must outlive the list.
    const auto found = std::ranges::find(decoders, &type, &TypeDecoder::type);
    return found != decoders.end() ? found->decode : nullptr;
}

Handle<Object> Decode(ByteSpan file, std::string_view abName, std::string_view assetName,
                      NativeDataBundle::Decoder decode) {
    const std::optional<int> offset = NativeDataBundles::TryGetAssetBufferOffset(abName, assetName);
    // The offset comes from a separate table, not from this file, so it is checked against the
    // file before a decoder reads there.
    if (!offset || !IsIndexOf(*offset, file)) {
        return nullptr;
    }
    return decode(file, *offset, abName, assetName);
}

}  // namespace

void NativeDataBundle::SetDecoder(const ObjectClass& type, Decoder decoder) {
    if (const auto found = std::ranges::find(decoders, &type, &TypeDecoder::type); found != decoders.end()) {
        found->decode = decoder;
    } else {
        decoders.push_back({&type, decoder});
    }
}

NativeDataBundle::NativeDataBundle(std::string bundleName, NativeDataPtr nativeData)
    : bundleName(std::move(bundleName)), nativeData(std::move(nativeData)) {
    if (!IsVaild()) {
        // The parameter of the same name has been moved from, so this-> is needed to log the
        // member.
        Log::Error("[NativeDataBundle]BigBug!!! nativeData数据无效！{0}", this->bundleName);
    }
}

Handle<Object> NativeDataBundle::LoadAsset(std::string_view assetName, const ObjectClass& type) {
    if (!IsVaild()) {
        WebGLLogs::LogError(
            WebGLLogType::Error_One,
            Log::Line("[NativeDataBundle] LoadAsset失败，BigBug!!!, NativeDataBundle数据无效: {0}", bundleName));
        return nullptr;
    }
    AssetItem& item = assetDic[assetName];
    const Decoder decode = FindDecoder(type);
    // Without a decoder the result is null but hasFailed stays false, so a call after SetDecoder
    // can still succeed. An asset already made is returned whatever type is asked for, since the
    // key is the name alone.
    if (item.asset || item.hasFailed || !decode) {
        return item.asset;
    }
    item.asset = Decode(nativeData->GetNativeArray(), bundleName, assetName, decode);
    // Remembering the failure keeps later calls from decoding the record and logging the error
    // again.
    item.hasFailed = !item.asset;
    if (item.hasFailed) {
        WebGLLogs::LogError(WebGLLogType::Error_One,
                            Log::Line("[NativeDataBundle]LoadAsset, 加载资源失败:{0}, {1}", bundleName, assetName));
        return nullptr;
    }
    item.asset->SetName(assetName);
    return item.asset;
}

std::vector<std::string> NativeDataBundle::GetAllAssetNames() const {
    return NativeDataBundles::GetAllAssetsName(bundleName);
}

void NativeDataBundle::Unload(bool unloadAllLoadedObjects) {
    if (!IsVaild()) {
        WebGLLogs::LogError(WebGLLogType::Error_One,
                            Log::Line("[NativeDataBundle]BigBug!!! 该AB无效或者已经被释放！{0}", bundleName));
        return;
    }
    if (unloadAllLoadedObjects) {
        for (const auto& [assetName, item] : assetDic) {
            Object::DestroyImmediate(item.asset);
        }
    }
    assetDic.Clear();
    // Makes IsVaild false, so a later LoadAsset returns null and a second Unload stops at the
    // check above.
    nativeData.reset();
}

}  // namespace Lightfoot
