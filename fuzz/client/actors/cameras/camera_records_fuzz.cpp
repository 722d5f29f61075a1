#include "client/actors/cameras/rgui_camera_follow.h"
#include "client/rgui/core/records/rgui_com_data_pool.h"
#include "fuzz/support/fuzz_target.h"

namespace Lightfoot {
namespace {

RGUIValuePools MakePools() {
    RGUIValuePools pools;
    pools.float2Pool = {{45.0f, 10.0f}, {5.0f, 5.0f}};
    pools.float3Pool = {{0.0f, 2.0f, 0.0f}};
    return pools;
}

/// The first byte is the count of records, and the rest is the block.
void ReadRecords(ByteSpan input) {
    if (input.empty()) {
        return;
    }
    static const RGUIValuePools pools = MakePools();
    const uint8_t count = input[0];
    RGUIComDataPool<CameraFollowItem> pool;
    pool.ReadBuffer({.count = count, .bytes = input.subspan(1), .offset = 1}, pools, "fuzz");
    Require(pool.GetCount() <= count, "More records than the block holds");
}

std::vector<Bytes> MakeSeeds() {
    // One whole record: the switches, fifteen floats of 1, and the pool ids.
    Bytes record{71, 0, 0, 0, 1, 1, 1, 0, 1};
    for (int value = 0; value < 15; ++value) {
        record.insert(record.end(), {0, 0, 0x80, 0x3F});
    }
    record.insert(record.end(), {0, 0, 1, 0, 0, 0});
    Bytes one{1};
    one.insert(one.end(), record.begin(), record.end());
    Bytes two{2};
    two.insert(two.end(), record.begin(), record.end());
    two.insert(two.end(), record.begin(), record.end());
    return {one, two, {1, 3, 0, 0, 0, 1, 1, 1}};
}

const FuzzTarget target("camera_records", ReadRecords, MakeSeeds);

}  // namespace
}  // namespace Lightfoot
