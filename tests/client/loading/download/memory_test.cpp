/*
 * Checks the memory states, the shared buffers and the collection requests to the host page. `Use`
 * sets the total that `WebGLMemory` sees and lets frames pass, after which the tests read state,
 * policy or log. Buffer tests follow one buffer through allocation, release and the wait before it
 * is destroyed. Timing matters throughout, since most limits are lengths of game time.
 */
#include "client/loading/memory/webgl_js_gc.h"
#include "client/loading/memory/webgl_memory.h"
#include "engine/assets/text_asset.h"
#include "engine/graphics/resources/texture.h"
#include "tests/client/loading/download/download_test.h"

namespace Lightfoot {
namespace {

using Buffers = WebGLSharedBuffers;
using Policy = WebGLMemory::AssetUnloadPolicy;

class MemoryTest : public DownloadTest {
protected:
    // The capacity is set before `Initialize`, on services that the base constructor has already
    // started.
    MemoryTest() {
        WebGLMemory::SetMemoryCapacity(WebGLMemory::MemoryCapacity::Normal);
        WebGLMemory::Initialize();
    }

    void Use(int64_t megabytes, std::chrono::seconds duration = 1s) {
        // Adds just the difference, so the total is right whatever the process holds: for 400 with
        // 120 reserved and 30 of graphics, it adds 250. The amount may be negative, as in
        // `Use(0)`.
        WebGLMemory::AddGraphicMem((megabytes << 20) - MemoryCounters::GetTotalReserved() - WebGLMemory::graphicMem);
        for (; duration > 0s; --duration) {
            // At 1001 ms, every frame passes a limit of a whole second.
            RunFrame(1001ms);
        }
    }
};

TEST_F(MemoryTest, TheKillFractionRisesThroughTheStates) {
    using State = WebGLMemory::MemoryState;
    // 449 and 451 lie on either side of the step from Warm to Dangerous, where the fraction rises
    // on from 0.3 and does not start again.
    const std::tuple<int, State, float> cases[] = {{349, State::Safe, 0},
                                                   {365, State::Warm, 0.15f},
                                                   {449, State::Warm, 0.3f},
                                                   {451, State::Dangerous, 0.3167f},
                                                   {650, State::Crash, 0.95f}};
    for (const auto& [megabytes, state, fraction] : cases) {
        Use(megabytes);
        EXPECT_EQ(WebGLMemory::memoryState, state) << megabytes;
        EXPECT_NEAR(WebGLMemory::curKillLessHpPercent, fraction, 0.001f) << megabytes;
    }
}

TEST_F(MemoryTest, UnloadingGoesOnForFiveSecondsAfterThePressure) {
    Use(400);
    EXPECT_TRUE(WebGLMemory::IsNeedUnloadAsset(Policy::UnloadInMemWarm));
    EXPECT_FALSE(WebGLMemory::IsNeedUnloadAsset(Policy::UnloadInMemDangerous));
    Use(0, 4s);
    EXPECT_TRUE(WebGLMemory::IsNeedUnloadAsset(Policy::Normal));
    EXPECT_FALSE(WebGLMemory::IsNeedUnloadAsset(Policy::UnloadInMemWarm));
    // This is the fifth frame since the pressure ended: 5 * 1001 ms = 5005 ms, just past the five
    // seconds.
    Use(0);
    EXPECT_FALSE(WebGLMemory::IsNeedUnloadAsset(Policy::Normal));
}

TEST_F(MemoryTest, OnlyALastingCrashStateUnloadsUnusedAssets) {
    // An uncounted handle does not keep the asset in use, so it can watch the asset being
    // unloaded.
    const Handle<TextAsset> unused = Load(PublishBundle("hero")).bundle->LoadAsset<TextAsset>("note").Uncounted();
    Use(700, 4s);
    // The break starts the count again: 4 s and 4 s do not add up, but 4 s and the 3 s that follow
    // do.
    Use(0);
    Use(700, 4s);
    EXPECT_TRUE(unused);
    Use(700, 3s);
    EXPECT_FALSE(unused);
    Use(700, 15s);
    // Of the 26 frames at 700, only two may log the message.
    EXPECT_EQ(log.Count("达到崩溃值"), 2);
}

TEST_F(MemoryTest, TexturesAreEstimatedByBlocks) {
    const auto estimate = [](TextureFormat format, bool hasMipmaps) {
        return WebGLMemory::CalcAssetMemSize(Texture2D::Create(1024, 1024, format, hasMipmaps));
    };
    EXPECT_EQ(estimate(TextureFormat::RGBA32, false), 4 << 20);
    // RGB24 is estimated as blocks of 6 by 6 pixels with 16 bytes each: 1024 * 1024 / 36 gives
    // 29127 whole blocks, and 29127 * 16 = 466032. Mipmaps add 35 percent: 466032 * 1.35 gives
    // 629143.
    EXPECT_EQ(estimate(TextureFormat::RGB24, false), 466032);
    EXPECT_EQ(estimate(TextureFormat::ASTC_RGBA_6x6, true), 629143);
    EXPECT_EQ(WebGLMemory::CalcAssetMemSize(nullptr), 0);
}

TEST_F(MemoryTest, ASharedBufferWaitsAMinuteToBeReused) {
    const int64_t heldBefore = Buffers::GetTotals().totalBufferSize;
    SharedBuffer* first = Buffers::Allocate(Buffers::BufferSizeType::LuaDecompressBr, "first");
    const int id = first->bufferId;
    const int size = first->size;
    Buffers::Release(first, Buffers::DestroyType::Delay);
    // The second release must only be logged. If it took effect, the buffer would be destroyed at
    // once and could not be reused below.
    Buffers::Release(first, Buffers::DestroyType::Immediate);
    EXPECT_EQ(log.Count("重复释放"), 1);

    RunFor(59s);
    SharedBuffer* second = Buffers::Allocate(Buffers::BufferSizeType::LuaDecompressBr, "second");
    EXPECT_EQ(second->bufferId, id);
    Buffers::Release(second, Buffers::DestroyType::Delay);
    RunFor(70s);
    // Compared with the total from before, because other buffers may be held too.
    EXPECT_LT(Buffers::GetTotals().totalBufferSize, heldBefore + size);
}

TEST_F(MemoryTest, ALoanGivesItsBufferBackOnceWhenItEndsUnlessItWasHandedOn) {
    SharedBuffer* lent = nullptr;
    {
        SharedBufferLoan loan(Buffers::Allocate(1024, "lent"), Buffers::DestroyType::Immediate);
        lent = &*loan;
        SharedBufferLoan moved = std::move(loan);
        // The buffer goes to `moved` and back. A loan that was moved from must give nothing back,
        // so the buffer is still in use here and is released once, at the end of the block.
        loan = std::move(moved);
        EXPECT_EQ(lent->state, Buffers::State::Using);
    }
    EXPECT_NE(lent->state, Buffers::State::Using);

    SharedBufferLoan handed(Buffers::Allocate(1024, "handed"), Buffers::DestroyType::Immediate);
    SharedBuffer* taken = handed.Take();
    // Assigning over a loan releases what it holds. After `Take` it holds nothing, and the release
    // is up to the caller.
    handed = {};
    EXPECT_EQ(taken->state, Buffers::State::Using);
    Buffers::Release(taken, Buffers::DestroyType::Immediate);
    EXPECT_EQ(log.Count("重复释放"), 0);
}

TEST_F(MemoryTest, TheLastBufferOfALargeClassIsKeptForGood) {
    SharedBuffer* first = Buffers::Allocate(Buffers::BufferSizeType::NativeData, "first");
    SharedBuffer* last = Buffers::Allocate(Buffers::BufferSizeType::NativeData, "last");
    Buffers::Release(first, Buffers::DestroyType::Immediate);
    Buffers::Release(last, Buffers::DestroyType::Immediate);
    // 70 s is longer than a free buffer's usual wait, yet the last one of its class must survive
    // it.
    RunFor(70s);
    EXPECT_EQ(first->state, Buffers::State::Destroy);
    EXPECT_EQ(last->state, Buffers::State::Free);
}

TEST_F(MemoryTest, TheHostPageCollectsByBytesOrByTime) {
    WebGLMemory::SetMemoryCapacity(WebGLMemory::MemoryCapacity::Low);
    const auto wait = [&](std::chrono::seconds duration) {
        RunFrame(duration);
        // `RunFrame` leaves this service out, so it is updated here after the clock has moved.
        WebGLJSGC::Update();
    };
    std::vector<int> ratios;
    wait(61s);
    WebGLJSGC::Initialize({}, [&](int ratio) { ratios.push_back(ratio); });

    WebGLJSGC::OnRecordGLBufferData(125 << 20);
    wait(4s);
    // Even a large amount is not reported at once: 4 s are too few.
    EXPECT_THAT(ratios, testing::IsEmpty());
    wait(2s);
    WebGLJSGC::OnDownloadComplete(false, 1);
    wait(59s);
    wait(2s);
    // The empty callback replaces the one that refers to the local `ratios`.
    WebGLJSGC::Initialize({}, {});
    EXPECT_THAT(ratios, testing::ElementsAre(1000000, 3906));
}

}  // namespace
}  // namespace Lightfoot
