#pragma once

#include <functional>

#include "base/prelude.h"

namespace Lightfoot {

/// On devices with little memory, asks a host page to collect its garbage after enough downloads and graphics uploads,
/// or after a while. Without a host page it only counts. Main thread only.
class WebGLJSGC {
public:
    /// The trigger gets the bytes counted, in millionths of the threshold.
    static void Initialize(std::function<void()> startAction, std::function<void(int)> triggerGCAction);
    static void Update();

    /// In bytes and seconds.
    static void SetGcThreshold(int gcMemThreshold, int gcInterval);

    static void OnRecordGLBufferData(int glBufferDataSize);
    static void OnDownloadComplete(bool isSucc, int downloadSize);
    static void OnEnterGameScene();

    // For the frame-rate overlay. The bytes count from the last request.
    static inline int gcCount = 0;
    static inline float gcTime = 0;
    static inline int totalAllocateMem = 0;
    static inline int allocateGlBufferMem = 0;
    static inline int allocateDownloadBufferMem = 0;
};

}  // namespace Lightfoot
