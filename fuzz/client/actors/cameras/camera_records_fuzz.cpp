#include "client/actors/cameras/rgui_camera_follow.h"
#include "client/actors/cameras/rgui_ui_scene_camera_follow.h"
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

template <class Item>
void ReadBlock(uint8_t count, ByteSpan bytes) {
    static const RGUIValuePools pools = MakePools();
    RGUIComDataPool<Item> pool;
    pool.ReadBuffer({.count = count, .bytes = bytes, .offset = 2}, pools, "fuzz");
    Require(pool.GetCount() <= count, "More records than the block holds");
}

/// The first byte is the count of records, the second chooses their kind, and the rest is the block.
void ReadRecords(ByteSpan input) {
    if (input.size() < 2) {
        return;
    }
    const uint8_t count = input[0];
    const ByteSpan block = input.subspan(2);
    if (input[1] % 2 == 0) {
        return ReadBlock<CameraFollowItem>(count, block);
    }
    return ReadBlock<UISceneCameraFollowItem>(count, block);
}

std::vector<Bytes> MakeSeeds() {
    // One whole record: the switches, fifteen floats of 1, and the pool ids.
    Bytes record{71, 0, 0, 0, 1, 1, 1, 0, 1};
    for (int value = 0; value < 15; ++value) {
        record.insert(record.end(), {0, 0, 0x80, 0x3F});
    }
    record.insert(record.end(), {0, 0, 1, 0, 0, 0});
    Bytes one{1, 0};
    one.insert(one.end(), record.begin(), record.end());
    Bytes two{2, 0};
    two.insert(two.end(), record.begin(), record.end());
    two.insert(two.end(), record.begin(), record.end());
    // A scene camera's angles from the pools, and its seven floats.
    Bytes scene{1, 1, 32, 0, 0, 0, 0, 0, 1, 0};
    for (int value = 0; value < 7; ++value) {
        scene.insert(scene.end(), {0, 0, 0x80, 0x3F});
    }
    return {one, two, scene, {1, 0, 3, 0, 0, 0, 1, 1, 1}};
}

const FuzzTarget target("camera_records", ReadRecords, MakeSeeds);

}  // namespace
}  // namespace Lightfoot
