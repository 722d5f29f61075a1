/*
 * Adds up the bytes of graphics uploads and downloads, and on low-memory devices turns them into
 * requests for garbage collection. The recording calls feed public counters, which Update compares
 * with a threshold once per call. A request reports how full the threshold was, then clears the
 * counters and restarts the clock.
 */
#include "client/loading/memory/webgl_js_gc.h"

#include "base/numbers.h"
#include "client/loading/memory/webgl_memory.h"
#include "client/shell/timing/srp_time.h"

namespace Lightfoot {
namespace {

constexpr float kMinGcSeconds = 5;
// Stands in for the reported size when a download fails, in bytes.
constexpr int kFailedDownloadSize = 512000;
constexpr float kMillionths = 1e6f;

struct State {
    std::function<void()> startAction;
    std::function<void(int)> triggerGCAction;
    float lastGCTime = 0;
    int gcInterval = 60;
    int gcMemThreshold = 125 << 20;
};

State state;

bool IsActive() {
    return WebGLMemory::memoryCapacity == WebGLMemory::MemoryCapacity::Low;
}

/// On other devices nothing ever resets the counters, so they wrap.
void Count(int& counter, int size) {
    counter = WrappingAdd(counter, size);
    WebGLJSGC::totalAllocateMem = WrappingAdd(WebGLJSGC::totalAllocateMem, size);
}

void ResetCounters() {
    WebGLJSGC::totalAllocateMem = 0;
    WebGLJSGC::allocateGlBufferMem = 0;
    WebGLJSGC::allocateDownloadBufferMem = 0;
}

void InternalTriggerGC(float now) {
    // Has to be computed before ResetCounters clears the total. With 65536000 bytes counted
    // against the default 131072000, the share is 0.5 and the action receives 500000.
    const float share = static_cast<float>(WebGLJSGC::totalAllocateMem) / static_cast<float>(state.gcMemThreshold);
    ++WebGLJSGC::gcCount;
    // Publishes the seconds since the previous request while storing the time of this one.
    WebGLJSGC::gcTime = now - std::exchange(state.lastGCTime, now);
    ResetCounters();
    if (state.triggerGCAction) {
        state.triggerGCAction(RoundToInt(share * kMillionths));
    }
}

}  // namespace

void WebGLJSGC::Initialize(std::function<void()> startAction, std::function<void(int)> triggerGCAction) {
    state.startAction = std::move(startAction);
    state.triggerGCAction = std::move(triggerGCAction);
    ResetCounters();
}

void WebGLJSGC::Update() {
    if (!IsActive()) {
        return;
    }
    const float now = SRPTime::GetFrameTime();
    const float elapsed = now - state.lastGCTime;
    // Reaching the threshold counts only once five seconds have passed since the last request, so
    // a burst of downloads can't trigger one after another. The interval alone is enough, even
    // with nothing counted.
    if ((totalAllocateMem >= state.gcMemThreshold && elapsed >= kMinGcSeconds) ||
        elapsed >= static_cast<float>(state.gcInterval)) {
        InternalTriggerGC(now);
    }
}

void WebGLJSGC::SetGcThreshold(int gcMemThreshold, int gcInterval) {
    state.gcMemThreshold = gcMemThreshold;
    state.gcInterval = gcInterval;
}

void WebGLJSGC::OnRecordGLBufferData(int glBufferDataSize) {
    Count(allocateGlBufferMem, glBufferDataSize);
}

void WebGLJSGC::OnDownloadComplete(bool isSucc, int downloadSize) {
    Count(allocateDownloadBufferMem, isSucc ? downloadSize : kFailedDownloadSize);
}

void WebGLJSGC::OnEnterGameScene() {
    if (IsActive() && state.startAction) {
        state.startAction();
    }
}

}  // namespace Lightfoot
