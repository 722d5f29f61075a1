#pragma once

#include <memory>

#include "base/bytes.h"
#include "base/enum_names.h"
#include "client/loading/memory/native_mems.h"

namespace Lightfoot {

/// Receives an answer piece by piece into one array of fixed size, which goes back to the pool with the handler.
class WebGLDownloadHandlerRaw {
public:
    explicit WebGLDownloadHandlerRaw(NativeArray<uint8_t> nativeArray) : nativeArray(std::move(nativeArray)) {}

    /// False, which aborts the request, when the piece does not fit.
    bool ReceiveData(ByteSpan chunk);

    /// What has been received.
    ByteSpan GetNativeData() const { return nativeArray.AsSpan().first(downloadedBytes); }
    size_t GetBufferSize() const { return nativeArray.size(); }

private:
    friend class WebGLDownloadHandlers;

    NativeArray<uint8_t> nativeArray;
    size_t downloadedBytes = 0;
};

/// Keeps the arrays of raw downloads for a while, by size class, so that repeated downloads do not allocate. It is in
/// use only without threads and on the developers' own network. Main thread only.
class WebGLDownloadHandlers {
public:
    LIGHTFOOT_MEMBER_ENUM(ByteSizeType, int, Size64, Size128, Size256, Size512, Size1024, Size1500, Unknown, Max);

    /// For the profiles.
    struct Statistics {
        int totalPoolCount = 0;
        int64_t totalPoolByteSize = 0;
        int reusePoolBufferCount = 0;
        int64_t reusePoolBufferSize = 0;

        bool operator==(const Statistics&) const = default;
    };

    struct Releaser {
        void operator()(WebGLDownloadHandlerRaw* handler) const;
    };

    /// Letting go of a handler returns its array to the pool.
    using HandlerPtr = std::unique_ptr<WebGLDownloadHandlerRaw, Releaser>;

    static void Initialize();
    static void Clear();

    /// Frees at most one array of each class that has been idle for too long.
    static void Update();

    static ByteSizeType GetByteSizeType(int byteSize);

    /// Null means that the request is to use its own buffer.
    static HandlerPtr GetOrCreateHandler(int byteSize, bool isUseHandlerRaw);

    static const Statistics& GetStatistics();

private:
    static void ReleaseHandler(WebGLDownloadHandlerRaw& handler);
};

}  // namespace Lightfoot
