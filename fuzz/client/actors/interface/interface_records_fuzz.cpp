#include "client/actors/interface/rgui_ui_followers.h"
#include "client/rgui/core/records/rgui_com_data_pool.h"
#include "fuzz/support/fuzz_target.h"

namespace Lightfoot {
namespace {

template <class Item>
void ReadBlock(uint8_t count, ByteSpan bytes) {
    RGUIComDataPool<Item> pool;
    pool.ReadBuffer({.count = count, .bytes = bytes, .offset = 2}, {}, "fuzz");
    Require(pool.GetCount() <= count, "More records than the block holds");
}

/// The first byte is the count of records, the second chooses their kind, and the rest is the block.
void ReadRecords(ByteSpan input) {
    if (input.size() < 2) {
        return;
    }
    const uint8_t count = input[0];
    const ByteSpan block = input.subspan(2);
    switch (input[1] % 3) {
        case 0:
            return ReadBlock<UIFollowTargetItem>(count, block);
        case 1:
            return ReadBlock<UIFollowDistanceItem>(count, block);
        default:
            return ReadBlock<UIFightSceneFollowItem>(count, block);
    }
}

std::vector<Bytes> MakeSeeds() {
    const Bytes target{1, 0, 2, 0, 0, 0, 3, 0};
    const Bytes distance{1, 1, 12, 0, 0, 0, 0, 0, 0x20, 0x41, 0, 0, 0xF0, 0x41, 0, 0, 0, 0x3F};
    const Bytes fight{2, 2, 6, 0, 0, 0, 1, 0, 2, 0, 3, 0, 6, 0, 0, 0, 0xFF, 0xFF, 0, 0, 1, 0};
    return {target, distance, fight, {3, 1, 200, 0, 0, 0}};
}

const FuzzTarget target("interface_records", ReadRecords, MakeSeeds);

}  // namespace
}  // namespace Lightfoot
