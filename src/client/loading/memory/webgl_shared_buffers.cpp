/*
 * Lends byte buffers from a pool by exact size, so that one block can serve holder after holder. A
 * loan takes a free buffer if one fits and creates one otherwise; a return marks it free, then
 * destroys it at once or leaves it to Update, which visits one buffer a call. All of this works on
 * the same list, class sizes, counts and totals, without locks. Events gather as text while the
 * memory profile is open, until TryCompleteLog hands them over.
 */
#include "client/loading/memory/webgl_shared_buffers.h"

#include <array>

#include "base/log.h"
#include "base/numbers.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "client/shell/timing/srp_time.h"

namespace Lightfoot {
namespace {

using BufferSizeType = WebGLSharedBuffers::BufferSizeType;
using DestroyType = WebGLSharedBuffers::DestroyType;
using State = WebGLSharedBuffers::State;

constexpr int kMegabyte = 1 << 20;
constexpr int kClassCount = ToUnderlying(BufferSizeType::MaxCount);
constexpr float kDelaySeconds = 60;

Arena<SharedBuffer> arena;

/// Those alive, in the order of their creation.
std::vector<SharedBuffer*> buffers;
// Indexed by the number of the class, so the order must follow BufferSizeType: the zeros belong to
// Dynamic and Zero, the first 3 MB to CompressBr. SetBufferSize can raise these later.
std::array<int, kClassCount> bufferSizes = {0, 0, 3 * kMegabyte, 3 * kMegabyte, kMegabyte, kMegabyte, 3 * kMegabyte};
std::array<int, kClassCount> bufferCounts{};
int bufferIncId = 0;
size_t loopIndex = 0;
WebGLSharedBuffers::Totals totals;
std::string logLines;

int& GetCount(BufferSizeType sizeType) {
    return bufferCounts.at(ToUnderlying(sizeType));
}

bool IsLogging() {
    return WebGLProfiles::IsOpenProfile() && WebGLProfiles::GetProfile(WebGLProfileType::WebGLMemoryProfile).IsOpen();
}

void AddLog(std::string_view text) {
    logLines += Format("[{0}]{1}\n", SRPTime::GetFrameTime(), text);
}

// Sizes are divided as whole numbers, so 1.5 MB shows as 1m. The totals are read at the time of
// the call, so callers change them first.
void LogEvent(std::string_view event, const SharedBuffer& buffer, bool withClassCount = false) {
    if (!IsLogging()) {
        return;
    }
    AddLog(Format("{0}{1}, id={2}, name={3}, size={4}m, using={5}m, total={6}m, allocated={7}m{8}", event,
                  buffer.sizeType, buffer.bufferId, buffer.name, buffer.size / kMegabyte,
                  totals.usingBufferSize / kMegabyte, totals.totalBufferSize / kMegabyte,
                  totals.allocatedSize / kMegabyte,
                  withClassCount ? Format(", teypCount={0}", GetCount(buffer.sizeType)) : ""));
}

SharedBuffer* Create(BufferSizeType sizeType, int size) {
    SharedBuffer* buffer = buffers.emplace_back(arena.Acquire());
    buffer->bufferId = ++bufferIncId;
    buffer->bytes.resize(size);
    buffer->size = size;
    ++GetCount(sizeType);
    totals.totalBufferSize += size;
    totals.allocatedSize += size;
    totals.allocatedFixedSize += sizeType == BufferSizeType::Dynamic ? 0 : size;
    return buffer;
}

/// A free buffer of the very size serves, whatever class it had.
SharedBuffer* Lend(BufferSizeType sizeType, int size, std::string_view name) {
    Require(size >= 0, "A buffer cannot have a negative size");
    // The size must match exactly: a free buffer of 3 MB is not lent for 2 MB. The oldest match
    // wins, since the list keeps the order of creation.
    const auto free = std::ranges::find_if(
        buffers, [size](const SharedBuffer* buffer) { return buffer->state == State::Free && buffer->size == size; });
    const bool isReused = free != buffers.end();
    SharedBuffer* buffer = isReused ? *free : Create(sizeType, size);
    buffer->sizeType = sizeType;
    buffer->name = name;
    buffer->state = State::Using;
    buffer->length = size;
    totals.usingBufferSize += size;
    LogEvent(isReused ? "【复用】" : "【分配】", *buffer, true);
    return buffer;
}

/// The record stays readable, so that a second release is noticed.
void Destroy(SharedBuffer& buffer) {
    totals.totalBufferSize -= buffer.size;
    --GetCount(buffer.sizeType);
    buffer.state = State::Destroy;
    buffer.bytes = Bytes();
    std::erase(buffers, &buffer);
    arena.Release(&buffer);
    LogEvent("【释放】内存回Heap: ", buffer);
}

// A count of 1 turns even an Immediate wish for a CompressBr buffer into DonotDestory; at 2 the
// wish stands. For LuaDecompressBr it stands at 1 too.
DestroyType ChooseDisposeType(BufferSizeType sizeType, DestroyType wish) {
    if (sizeType == BufferSizeType::Dynamic || sizeType == BufferSizeType::Zero) {
        return DestroyType::Immediate;
    }
    const bool isLastLargeOne = GetCount(sizeType) == 1 && sizeType != BufferSizeType::LuaDecompressBr;
    return isLastLargeOne ? DestroyType::DonotDestory : wish;
}

std::string ListBuffers(State state, std::string_view pattern) {
    std::string text;
    for (const SharedBuffer* buffer : buffers) {
        if (buffer->state == state) {
            text += Format(pattern, buffer->bufferId, buffer->name, buffer->size / kMegabyte, buffer->disposeType);
        }
    }
    return text;
}

std::string GetLogContent() {
    std::string text = logLines + Format("\nBuffer数量:{0}:\n", buffers.size());
    for (int index = 0; index < kClassCount; ++index) {
        text += Format("{0}, {1}\n", BufferSizeType{index}, bufferCounts[index]);
    }
    text += "\n正在使用:\n" + ListBuffers(State::Using, "id={0}, {1}, {2}m\n");
    text += "\n池中但未释放:\n" + ListBuffers(State::Free, "id={0}, {1}, {2}m, {3}\n");
    return text;
}

}  // namespace

ByteSpan SharedBuffer::GetContent() const {
    // The holder sets length freely, so it is bounded here: with 4 bytes present, a length of 10
    // gives 4 and a length of -1 gives none.
    return ByteSpan(bytes).first(Clamp(length, 0, CountOf(bytes)));
}

void WebGLSharedBuffers::SetBufferSize(BufferSizeType sizeType, int size) {
    // Buffers that exist keep their size. As Lend compares exactly, the smaller ones no longer
    // match a loan of this class once it has grown.
    if (size <= GetBufferSize(sizeType)) {
        return;
    }
    bufferSizes[ToUnderlying(sizeType)] = size;
    if (IsLogging()) {
        AddLog(Format("【设置】 sizeType={0}, size={1}m", sizeType, size / kMegabyte));
    }
}

int WebGLSharedBuffers::GetBufferSize(BufferSizeType sizeType) {
    return bufferSizes.at(ToUnderlying(sizeType));
}

SharedBuffer* WebGLSharedBuffers::Allocate(int size, std::string_view name) {
    return Lend(BufferSizeType::Dynamic, size, name);
}

SharedBuffer* WebGLSharedBuffers::Allocate(BufferSizeType sizeType, std::string_view name) {
    return Lend(sizeType, GetBufferSize(sizeType), name);
}

void WebGLSharedBuffers::Release(SharedBuffer* buffer, DestroyType disposeType) {
    if (!buffer) {
        return;
    }
    // A second release stops here, before the totals are touched, so the size is not subtracted
    // twice.
    if (buffer->state != State::Using) {
        Log::Error("回收: BigBug!!!: 重复释放: {0}, {1}, {2}", buffer->bufferId, buffer->name, buffer->state);
        return;
    }
    buffer->state = State::Free;
    buffer->disposeType = ChooseDisposeType(buffer->sizeType, disposeType);
    buffer->lastReleaseTime = SRPTime::GetFrameTime();
    totals.usingBufferSize -= buffer->size;
    LogEvent("【回收】 ", *buffer);
    if (buffer->disposeType == DestroyType::Immediate) {
        Destroy(*buffer);
    }
}

void WebGLSharedBuffers::Update() {
    if (buffers.empty()) {
        return;
    }
    // The list may have shrunk since the last call, so the position is checked before it is used.
    // With ten buffers, each gets its turn about every tenth call, and one whose delay is over can
    // wait that long.
    if (loopIndex >= buffers.size()) {
        loopIndex = 0;
    }
    SharedBuffer& buffer = *buffers[loopIndex++];
    if (buffer.state == State::Free && buffer.disposeType == DestroyType::Delay &&
        SRPTime::GetFrameTime() - buffer.lastReleaseTime > kDelaySeconds) {
        Destroy(buffer);
    }
}

void WebGLSharedBuffers::TryCompleteLog() {
    if (IsLogging()) {
        WebGLProfiles::Notify(&WebGLBaseProfile::AddMemoryLog, GetLogContent());
        // Cleared once handed over, so that no event is reported twice. Lines gathered before
        // logging was switched off wait for a call made while it is on.
        logLines.clear();
    }
}

const WebGLSharedBuffers::Totals& WebGLSharedBuffers::GetTotals() {
    return totals;
}

}  // namespace Lightfoot
