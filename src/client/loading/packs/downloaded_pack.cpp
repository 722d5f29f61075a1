/*
 * Checks a downloaded pack against its own header and, if asked, swaps the downloaded buffer for
 * one with the decompressed bytes. ReadHeader must succeed first, because the later steps go by
 * the sizes it reads. The body is only a view into the buffer held at the time, so it is set again
 * after each swap.
 */
#include "client/loading/packs/downloaded_pack.h"

#include "base/log.h"
#include "client/loading/cache/webgl_load_cache.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/loading/webgl_load_interface.h"

namespace Lightfoot {
namespace {

constexpr float kBytesPerMegabyte = 1024.0f * 1024.0f;

}  // namespace

DownloadedPack::DownloadedPack(std::string_view lzmaName, std::string_view md5, SharedBufferLoan downloaded,
                               std::string_view filePath)
    : lzmaName(lzmaName), md5(md5), filePath(filePath), buffer(std::move(downloaded)) {}

bool DownloadedPack::ReadHeader(std::string_view failurePattern) {
    const ByteSpan content = buffer->GetContent();
    if (!MemoryStreamUtility::TryReadLzmaHeader(content, header) ||
        std::cmp_not_equal(header.bytesSize, content.size())) {
        Log::Error(failurePattern, content.size(), header.bytesSize);
        return false;
    }
    body = content.subspan(MemoryStreamUtility::LzmaHeadByteSize);
    return true;
}

bool DownloadedPack::Decompress(SharedBufferLoan target) {
    const bool isFilled = TryLoadFromHost(*target) || Decode(*target);
    target->length = header.decompressSize;
    // The downloaded bytes go back here, as nothing reads them from now on.
    buffer = std::move(target);
    body = buffer->GetContent();
    return isFilled;
}

bool DownloadedPack::TryLoadFromHost(SharedBuffer& target) const {
    IWebGLLoad* host = WebGLLoadUtility::iWebglLoad;
    int hostSize = 0;
    // Tested from left to right, so hostSize is filled in before it is compared. If 3000000 bytes
    // are expected and the host has 2999000, nothing is loaded and Decode takes over.
    return host && header.UseCompress() &&
           host->IsExistLzmaDecompressInWxCache(Format("{0}_{1}", lzmaName, md5), hostSize) &&
           hostSize == header.decompressSize && host->TryLoadLzmaDecompressInWxCache(filePath, target) == hostSize;
}

bool DownloadedPack::Decode(SharedBuffer& target) {
    // The target must hold at least decompressSize bytes. The cut keeps the decoder off the rest
    // of a larger pool buffer; its input is the whole download, header included.
    const std::span<uint8_t> room = std::span(target.bytes).first(header.decompressSize);
    const DecodeResult result = MemoryStreamUtility::DeCompressToFixStreamInBrotli(buffer->GetContent(), room);
    isDecodedHere = result.Delivered(room.size());
    if (!isDecodedHere) {
        Log::Error("[DownloadedPack] {0} gave {1} of {2} bytes. {3}", filePath, result.count, room.size(),
                   result.error);
    }
    return isDecodedHere;
}

float DownloadedPack::GetDownloadedMegabytes() const {
    // Taken from the header, because Decompress gives the downloaded buffer back: 1572864 bytes
    // make 1.5.
    return static_cast<float>(header.bytesSize) / kBytesPerMegabyte;
}

float DownloadedPack::GetBodyMegabytes() const {
    return static_cast<float>(body.size()) / kBytesPerMegabyte;
}

void DownloadedPack::OfferBodyToHost() const {
    // The flag is false when the host supplied the body, so the host is not offered its own copy.
    if (isDecodedHere && WebGLLoadUtility::iWebglLoad) {
        WebGLLoadUtility::iWebglLoad->WriteDecompressLzmaBytesInWxCache(lzmaName, md5, *buffer);
    }
}

void DownloadedPack::DeletePersistentCopy() const {
    WebGLLoadCache::DeleteCacheFile(filePath);
}

}  // namespace Lightfoot
