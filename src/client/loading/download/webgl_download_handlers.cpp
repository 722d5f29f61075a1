/*
 * Lends fixed-size buffers to raw downloads and takes them back, sorted by size class, when the
 * handler is let go. GetOrCreateHandler picks a class and reuses a waiting array or allocates one,
 * ReceiveData fills it, and the Releaser hands it to ReleaseHandler, which pools it or lets it be
 * freed. Update trims arrays that have idled too long. One State holds the pools, the switch and
 * the counters, and Initialize must run before pooling takes effect.
 */
#include "client/loading/download/webgl_download_handlers.h"

#include <array>
#include <deque>

#include "base/log.h"
#include "base/numbers.h"
#include "base/state_text.h"
#include "client/shell/system_infos.h"
#include "client/shell/timing/srp_time.h"

namespace Lightfoot {
namespace {

using ByteSizeType = WebGLDownloadHandlers::ByteSizeType;

struct SizeClass {
    int size;
    size_t maxCount;
    float releaseSeconds;
};

// Indexed by ByteSizeType, and sizes must ascend, because GetByteSizeType stops at the first class
// that is large enough.
constexpr std::array<SizeClass, ToUnderlying(ByteSizeType::Unknown)> kSizeClasses = {{
    {65536, 10, 240},
    {131072, 8, 180},
    {262144, 8, 120},
    {524288, 8, 60},
    {1048576, 6, 30},
    {1536000, 4, 15},
}};

struct HanderBuffer {
    NativeArray<uint8_t> naitveArray;
    float lastReleaseTime = 0;
};

struct State {
    bool useDownloadBufferPool = false;

    /// Oldest first.
    std::array<std::deque<HanderBuffer>, kSizeClasses.size()> bufferPools;
    WebGLDownloadHandlers::Statistics statistics;
};

State& GetState() {
    // Never destroyed, because native data that statics hold returns its array while the process exits.
    static auto* state = new State();
    return *state;
}

bool IsStateInitial() {
    const State& state = GetState();
    return !state.useDownloadBufferPool && std::ranges::all_of(state.bufferPools, &std::deque<HanderBuffer>::empty) &&
           state.statistics == WebGLDownloadHandlers::Statistics{};
}

const ServiceStates::Entry stateEntry("WebGLDownloadHandlers", GetState(), IsStateInitial);

// The pool must not be empty. The counters shrink here, so a caller that drops the result frees
// the array with the totals still right.
NativeArray<uint8_t> TakeOldest(std::deque<HanderBuffer>& pool) {
    NativeArray<uint8_t> array = std::move(pool.front().naitveArray);
    pool.pop_front();
    --GetState().statistics.totalPoolCount;
    GetState().statistics.totalPoolByteSize -= CountOf(array);
    return array;
}

}  // namespace

bool WebGLDownloadHandlerRaw::ReceiveData(ByteSpan chunk) {
    // Subtracting cannot wrap, since downloadedBytes never exceeds the array's size. With 262000
    // of 262144 bytes filled, a piece of 200 exceeds the 144 left and is refused before a byte is
    // copied.
    if (chunk.size() > nativeArray.size() - downloadedBytes) {
        Log::Error("[WebGLDownloadHandlerRaw] ReceiveData BigBug!!! {0}, {1}, {2}", downloadedBytes, chunk.size(),
                   nativeArray.size());
        return false;
    }
    std::ranges::copy(chunk, nativeArray.AsSpan().subspan(downloadedBytes).begin());
    downloadedBytes += chunk.size();
    return true;
}

void WebGLDownloadHandlers::Releaser::operator()(WebGLDownloadHandlerRaw* handler) const {
    // Owned first, so the handler is deleted on every way out, along with its array if the pool
    // did not take it.
    const std::unique_ptr<WebGLDownloadHandlerRaw> owned(handler);
    ReleaseHandler(*owned);
}

void WebGLDownloadHandlers::Initialize() {
    // Must come before the switch is set, because clearing resets it too.
    Clear();
    GetState().useDownloadBufferPool = !SystemInfos::IsSupportThread() || SystemInfos::GetIsInsideNetWork();
}

void WebGLDownloadHandlers::Clear() {
    GetState() = {};
}

void WebGLDownloadHandlers::Update() {
    for (size_t index = 0; index < kSizeClasses.size(); ++index) {
        std::deque<HanderBuffer>& pool = GetState().bufferPools[index];
        // Arrays are appended with the current frame time, so the front has idled longest and no
        // other needs testing.
        if (!pool.empty() &&
            SRPTime::GetFrameTime() - pool.front().lastReleaseTime >= kSizeClasses[index].releaseSeconds) {
            TakeOldest(pool);
        }
    }
}

// 1000 bytes give Size256, 300000 give Size512, and anything above 1536000 runs off the table and
// gives Unknown.
ByteSizeType WebGLDownloadHandlers::GetByteSizeType(int byteSize) {
    // The smallest files share one class, so that an array is more often there to be reused.
    int index = ToUnderlying(ByteSizeType::Size256);
    while (index < CountOf(kSizeClasses) && kSizeClasses[index].size < byteSize) {
        ++index;
    }
    return ByteSizeType{index};
}

WebGLDownloadHandlers::HandlerPtr WebGLDownloadHandlers::GetOrCreateHandler(int byteSize, bool isUseHandlerRaw) {
    State& state = GetState();
    const ByteSizeType type = GetByteSizeType(byteSize);
    if (!state.useDownloadBufferPool || !isUseHandlerRaw || type == ByteSizeType::Unknown) {
        return nullptr;
    }
    const int length = kSizeClasses[ToUnderlying(type)].size;
    std::deque<HanderBuffer>& pool = state.bufferPools[ToUnderlying(type)];
    if (pool.empty()) {
        return HandlerPtr(new WebGLDownloadHandlerRaw(NativeMems::CreateNativeArray<uint8_t>(length)));
    }
    ++state.statistics.reusePoolBufferCount;
    // Counts the whole array, not the byteSize asked for.
    state.statistics.reusePoolBufferSize += length;
    return HandlerPtr(new WebGLDownloadHandlerRaw(TakeOldest(pool)));
}

const WebGLDownloadHandlers::Statistics& WebGLDownloadHandlers::GetStatistics() {
    return GetState().statistics;
}

void WebGLDownloadHandlers::ReleaseHandler(WebGLDownloadHandlerRaw& handler) {
    State& state = GetState();
    const int length = CountOf(handler.nativeArray);
    // The arrays were created with exactly a class's size, so the length leads back to the pool
    // they were taken from.
    const int index = ToUnderlying(GetByteSizeType(length));
    if (state.useDownloadBufferPool && state.bufferPools.at(index).size() < kSizeClasses[index].maxCount) {
        state.bufferPools[index].push_back({std::move(handler.nativeArray), SRPTime::GetFrameTime()});
        ++state.statistics.totalPoolCount;
        state.statistics.totalPoolByteSize += length;
    }
}

}  // namespace Lightfoot
