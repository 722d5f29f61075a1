#include "client/loading/bundles/native_data_bundle.h"

#include "base/log.h"
#include "client/assets/native/rgui_meshs.h"
#include "client/assets/native/rgui_sprite_atlas.h"
#include "client/assets/native/rgui_textures.h"
#include "client/loading/bundles/native_data_bundles.h"
#include "client/shell/logs/webgl_logs.h"

namespace Lightfoot {
namespace {

bool HasDecoder(const ObjectClass& type) {
    return &type == &ClassOf<Mesh>() || &type == &ClassOf<Texture>() || &type == &ClassOf<RGUISpriteAtlas>();
}

Handle<Object> Decode(ByteSpan file, std::string_view abName, std::string_view assetName, const ObjectClass& type) {
    const std::optional<int> offset = NativeDataBundles::TryGetAssetBufferOffset(abName, assetName);
    if (!offset || !IsIndexOf(*offset, file)) {
        return nullptr;
    }
    if (&type == &ClassOf<Mesh>()) {
        int meshByteSize = 0;
        return RGUIMeshs::CreateMesh(file, *offset, abName, assetName, /*isLog=*/false, meshByteSize);
    }
    if (&type == &ClassOf<Texture>()) {
        return RGUITextures::CreateTexture(file, *offset, abName, assetName);
    }
    return RGUISpriteAtlas::CreateAtlas(file, *offset, abName, assetName);
}

}  // namespace

NativeDataBundle::NativeDataBundle(std::string bundleName, NativeDataPtr nativeData)
    : bundleName(std::move(bundleName)), nativeData(std::move(nativeData)) {
    if (!IsVaild()) {
        Log::Error("[NativeDataBundle]BigBug!!! nativeData数据无效！{0}", this->bundleName);
    }
}

Handle<Object> NativeDataBundle::LoadAsset(std::string_view assetName, const ObjectClass& type) {
    if (!IsVaild()) {
        WebGLLogs::LogError(
            WebGLLogType::Error_One,
            Format("[NativeDataBundle] LoadAsset失败，BigBug!!!, NativeDataBundle数据无效: {0}", bundleName));
        return nullptr;
    }
    AssetItem& item = assetDic[assetName];
    if (item.asset || item.hasFailed || !HasDecoder(type)) {
        return item.asset;
    }
    item.asset = Decode(nativeData->GetNativeArray(), bundleName, assetName, type);
    item.hasFailed = !item.asset;
    if (item.hasFailed) {
        WebGLLogs::LogError(WebGLLogType::Error_One,
                            Format("[NativeDataBundle]LoadAsset, 加载资源失败:{0}, {1}", bundleName, assetName));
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
                            Format("[NativeDataBundle]BigBug!!! 该AB无效或者已经被释放！{0}", bundleName));
        return;
    }
    if (unloadAllLoadedObjects) {
        for (const auto& [assetName, item] : assetDic) {
            Object::DestroyImmediate(item.asset);
        }
    }
    assetDic.Clear();
    nativeData.reset();
}

}  // namespace Lightfoot
