#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "base/arena.h"
#include "base/bytes.h"
#include "base/enum_names.h"

namespace Lightfoot {

/// Lends the byte buffers of several megabytes that downloads and decompression need again and again. The last buffer
/// of each large class is kept for good, the others for a minute at most. It is never stopped. Main thread only.
class WebGLSharedBuffers {
public:
    /// Dynamic has the size that the caller names; Zero is a holder for bytes that the caller brings.
    LIGHTFOOT_MEMBER_ENUM(BufferSizeType, int, Dynamic, Zero, CompressBr, ABDecompressBr, LuaDecompressBr, AssetBundle,
                          NativeData, MaxCount);
    LIGHTFOOT_MEMBER_ENUM(State, int, None, Using, Free, Destroy);
    LIGHTFOOT_MEMBER_ENUM(DestroyType, int, Immediate, Delay, DonotDestory);

    /// The holder writes `bytes` and `length`; the rest belongs to the pool.
    struct SharedBuffer : Pooled {
        /// The first `length` bytes, as far as there are any.
        ByteSpan GetContent() const;

        Bytes bytes;
        int length = 0;

        int bufferId = 0;
        std::string name;
        int size = 0;
        BufferSizeType sizeType = BufferSizeType::Dynamic;
        State state = State::None;
        DestroyType disposeType = DestroyType::Immediate;
        float lastReleaseTime = 0;
    };

    /// In bytes: lent out, held by the pool, ever allocated, and ever allocated for a class of fixed size.
    struct Totals {
        int64_t usingBufferSize = 0;
        int64_t totalBufferSize = 0;
        int64_t allocatedSize = 0;
        int64_t allocatedFixedSize = 0;
    };

    /// Only ever raises the size of the class.
    static void SetBufferSize(BufferSizeType sizeType, int size);
    static int GetBufferSize(BufferSizeType sizeType);

    /// The name says what the buffer is for, in the memory profile. A reused buffer keeps its old bytes.
    static SharedBuffer* Allocate(int size, std::string_view name);
    static SharedBuffer* Allocate(BufferSizeType sizeType, std::string_view name);

    /// The dispose type is a wish, which the class of the buffer may overrule. Null is ignored.
    static void Release(SharedBuffer* buffer, DestroyType disposeType);

    /// Looks at one buffer, and destroys it when its delay is over.
    static void Update();

    /// Hands the memory profile what happened while it was on, and a list of the buffers that are alive.
    static void TryCompleteLog();
    static const Totals& GetTotals();
};

using SharedBuffer = WebGLSharedBuffers::SharedBuffer;

/// One buffer of the pool, lent to one holder at a time, which gives it back when the loan ends. Move-only: a
/// moved-from or empty loan gives back nothing. A reader that releases the buffer itself takes it out of the loan. Main
/// thread only.
class SharedBufferLoan {
public:
    using DestroyType = WebGLSharedBuffers::DestroyType;

    SharedBufferLoan() = default;

    /// `disposeType` is the wish with which the destructor gives the buffer back.
    SharedBufferLoan(SharedBuffer* buffer, DestroyType disposeType) : buffer(buffer), disposeType(disposeType) {}

    SharedBufferLoan(SharedBufferLoan&& other) noexcept
        : buffer(std::exchange(other.buffer, nullptr)), disposeType(other.disposeType) {}

    SharedBufferLoan& operator=(SharedBufferLoan&& other) noexcept {
        if (this != &other) {
            GiveBack(disposeType);
            buffer = std::exchange(other.buffer, nullptr);
            disposeType = other.disposeType;
        }
        return *this;
    }

    ~SharedBufferLoan() { GiveBack(disposeType); }

    explicit operator bool() const { return buffer != nullptr; }
    SharedBuffer* operator->() const { return buffer; }
    SharedBuffer& operator*() const { return *buffer; }

    /// Ends the loan now, with its own wish, so that the buffer can be lent again at once.
    void GiveBack(DestroyType wish) { WebGLSharedBuffers::Release(std::exchange(buffer, nullptr), wish); }

    /// Hands the buffer to a reader that gives it back itself.
    [[nodiscard]] SharedBuffer* Take() { return std::exchange(buffer, nullptr); }

private:
    SharedBuffer* buffer = nullptr;
    DestroyType disposeType = DestroyType::Delay;
};

}  // namespace Lightfoot
