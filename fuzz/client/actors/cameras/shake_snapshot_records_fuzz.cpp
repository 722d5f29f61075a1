#include "client/actors/cameras/rgui_camera_shake.h"
#include "client/actors/cameras/rgui_ui_camera_snapshot_f4.h"
#include "client/rgui/core/records/rgui_com_data_pool.h"
#include "fuzz/support/fuzz_target.h"

namespace Lightfoot {
namespace {

template <class Item>
void ReadBlock(uint8_t count, ByteSpan bytes) {
    static const RGUIValuePools pools = [] {
        RGUIValuePools made;
        made.float3Pool = {{1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 2.0f}};
        return made;
    }();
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
        return ReadBlock<CameraShakeItem>(count, block);
    }
    return ReadBlock<UICameraSnapshotF4Item>(count, block);
}

std::vector<Bytes> MakeSeeds() {
    // A shake of two linked cameras, four cycles, the pooled amounts 0 and 1, four floats of 1 and the time scale.
    Bytes shake{1, 0, 31, 0, 0, 0, 2, 3, 0, 5, 0, 4, 0, 0, 0, 0, 1, 0, 0, 0};
    for (int value = 0; value < 4; ++value) {
        shake.insert(shake.end(), {0, 0, 0x80, 0x3F});
    }
    shake.push_back(1);
    // A snapshot's radius of 1.5, two levels and half the camera's size, twice.
    const Bytes snapshot{9, 0, 0, 0, 0, 0, 0xC0, 0x3F, 2, 0, 0, 0, 50};
    Bytes snapshots{2, 1};
    snapshots.insert(snapshots.end(), snapshot.begin(), snapshot.end());
    snapshots.insert(snapshots.end(), snapshot.begin(), snapshot.end());
    return {shake, snapshots, {1, 0, 27, 0, 0, 0, 0}};
}

const FuzzTarget target("shake_snapshot_records", ReadRecords, MakeSeeds);

}  // namespace
}  // namespace Lightfoot
