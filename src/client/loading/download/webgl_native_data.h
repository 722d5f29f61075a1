#pragma once

#include <memory>

#include "base/bytes.h"
#include "client/loading/download/webgl_download_handlers.h"
#include "client/loading/memory/native_mems.h"

namespace Lightfoot {

/// The bytes of one raw file, held where the download put them. Main thread only.
class WebGLNativeData {
public:
    WebGLNativeData() = default;
    explicit WebGLNativeData(NativeArray<uint8_t> nativeArray) : nativeArray(std::move(nativeArray)) {}

    /// Good until the contents are replaced or disposed of.
    ByteSpan GetNativeArray() const { return handler ? handler->GetNativeData() : nativeArray.AsSpan(); }

    /// A copy.
    Bytes GetBytes() const { return ToBytes(GetNativeArray()); }

    int GetByteSize() const { return static_cast<int>(GetNativeArray().size()); }
    bool IsVaild() const { return GetByteSize() > 0; }

    /// Both replace the contents.
    void SetNativeArrary(NativeArray<uint8_t> array) { *this = WebGLNativeData(std::move(array)); }
    void SetHandler(WebGLDownloadHandlers::HandlerPtr received) {
        Dispose();
        handler = std::move(received);
    }

    /// Frees the bytes for every holder. The last holder to let go frees them anyway.
    void Dispose() { *this = {}; }

private:
    WebGLDownloadHandlers::HandlerPtr handler;
    NativeArray<uint8_t> nativeArray;
};

/// Everyone who asked for a file while it was on its way gets the same object.
using NativeDataPtr = std::shared_ptr<WebGLNativeData>;

}  // namespace Lightfoot
