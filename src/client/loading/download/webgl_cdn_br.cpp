#include "client/loading/download/webgl_cdn_br.h"

#include "base/digest.h"
#include "base/log.h"
#include "base/ordered_map.h"
#include "base/strings.h"
#include "client/loading/cache/webgl_load_cache.h"
#include "client/loading/download/webgl_native_data.h"
#include "client/loading/download/webgl_update_url.h"
#include "client/loading/tables/string_pool.h"
#include "client/shell/io/memory_stream_utility.h"

namespace Lightfoot {
namespace {

StringMap<CdnBrItem> cdnBrDic;
bool isIosAlipay = false;

/// The part of a ".txt" URL between the root and the md5; empty for any other URL.
std::string_view GetFileName(std::string_view url) {
    const size_t start = WebGLUpdateUrl::GetRelativePathIndex(url);
    const size_t cut = url.rfind('_');
    if (!url.ends_with(".txt") || cut == std::string_view::npos || cut <= start) {
        return {};
    }
    return url.substr(start, cut - start);
}

CdnBrItem* FindItem(std::string_view name) {
    const auto found = cdnBrDic.find(name);
    return !name.empty() && found != cdnBrDic.end() ? &found->second : nullptr;
}

}  // namespace

bool WebGLCdnBr::ReadDataInBuffer(ByteSpan section) {
    cdnBrDic.clear();
    ByteReader reader(section);
    const size_t count = reader.CheckCount(std::max(0, reader.Read<int32_t>()), sizeof(CdnBrItem));
    cdnBrDic.reserve(count);
    for (size_t index = 0; index < count; ++index) {
        CdnBrItem item;
        ReadRecord(reader, item);
        cdnBrDic.emplace(StringPool::GetString(item.nameStrId), item);
    }
    return !reader.IsFailed();
}

bool WebGLCdnBr::IsUseCdnBr() {
    return WebGLLoadCache::IsUseCache() || isIosAlipay;
}

void WebGLCdnBr::SetIsIosAlipay(bool value) {
    isIosAlipay = value;
}

std::optional<WebGLCdnBr::Copy> WebGLCdnBr::TryGetCdnBrUrl(std::string_view url) {
    const std::string_view name = GetFileName(url);
    const CdnBrItem* item = IsUseCdnBr() ? FindItem(name) : nullptr;
    if (!item) {
        return std::nullopt;
    }
    const std::string_view root = url.substr(0, WebGLUpdateUrl::GetRelativePathIndex(url));
    return Copy{Format("{0}{1}_{2}.br", root, name, StringPool::GetString(item->md5StrId)), item->compressSize};
}

void WebGLCdnBr::TryChangeCdnBrManifestForLang(std::string_view abName, int md5StrId, int byteSize,
                                               int deCompressSize) {
    if (CdnBrItem* item = FindItem(abName)) {
        *item = {item->nameStrId, md5StrId, byteSize, deCompressSize};
    }
}

bool WebGLCdnBr::DecompressNativeData(std::string_view url, WebGLNativeData& nativeData) {
    // The entry is found again by the file's name, as TryGetCdnBrUrl found it, rather than remembered by URL: a name
    // below no content root, for which the lookup offers a copy too, is unpacked like any other, where its copy would
    // otherwise stay packed and fail its load every time.
    const CdnBrItem* item = FindItem(GetFileName(url));
    if (!item) {
        Log::Error("[WebGLCdnBr] TryDecompressNativeData, BigBug，找不到对应的压缩信息!!!,  {0}", url);
        return false;
    }
    if (nativeData.GetByteSize() != item->compressSize) {
        Log::Error("[WebGLCdnBr] TryDecompressNativeData, BigBug，大小不是解压前的大小!!!,  {0}, {1}, {2}", url,
                   nativeData.GetByteSize(), item->compressSize);
        return false;
    }
    // A stream with a damaged byte may still unpack to the promised size, and what it gave would be cached as sound.
    if (!EqualsIgnoreCase(Md5Hex(nativeData.GetNativeArray()), StringPool::GetView(item->md5StrId))) {
        Log::Error("[WebGLCdnBr] {0} does not match its md5", url);
        return false;
    }
    if (item->deCompressSize < 0 || item->deCompressSize >= MemoryStreamUtility::kDecompressSizeLimit) {
        Log::Error("[WebGLCdnBr] {0} cannot have the unpacked size {1}", url, item->deCompressSize);
        return false;
    }

    NativeArray<uint8_t> unpacked = NativeMems::CreateNativeArray<uint8_t>(item->deCompressSize);
    const DecodeResult result = MemoryStreamUtility::DeCompressToBytes(nativeData.GetNativeArray(), unpacked.AsSpan());
    if (!result.Delivered(unpacked.size())) {
        Log::Error("[WebGLCdnBr] {0} unpacked to {1} of {2} bytes. {3}", url, result.count, unpacked.size(),
                   result.error);
        return false;
    }
    nativeData.SetNativeArrary(std::move(unpacked));
    return true;
}

}  // namespace Lightfoot
