#pragma once

#include <functional>
#include <string>

#include "client/loading/download/webgl_native_data.h"
#include "client/loading/load_types.h"

namespace Lightfoot {

/// Downloads raw files of known size. It prefers a local copy, then a compressed copy on the server, and lets requests
/// for one URL share a download. Main thread only.
class WebGLNativeDataLoad {
public:
    /// Whether the requester keeps the bytes, or reads them once.
    LIGHTFOOT_MEMBER_ENUM(AllocatorType, int, Persistent, Temp);

    /// The data is never null, but empty after a failure.
    using Callback = std::function<void(bool isSuccess, const NativeDataPtr& nativeData)>;

    struct Request {
        std::string url;
        std::string abName;
        int byteSize = 0;
        AllocatorType allocatorType = AllocatorType::Persistent;

        /// Retries after the first attempt.
        int tryCount = 16;

        /// Seconds for each attempt.
        int timeout = 30;
        bool isTryUseSyncLoadFromWxCache = false;
        LoadPriority loadPriority = LoadPriority::Normal;
    };

    /// Called by the download queue. Clear forgets the pending requests without calling them back.
    static void Initialize();
    static void Clear();

    /// Calls back once; before it returns only when the host's cache holds the file.
    static void RequestGetNativeData(Request request, Callback complete);
};

}  // namespace Lightfoot
