/*
 * Feeds arbitrary bytes to the record readers of camera shakes and camera snapshots. The second
 * input byte picks the record type, and ReadBlock fills a new pool from what follows the header.
 * One cooked tree, built on first use, provides both the seeds and the pools that the records are
 * read against.
 */
#include "client/actors/cameras/rgui_camera_shake.h"
#include "client/actors/cameras/rgui_ui_camera_snapshot_f4.h"
#include "client/rgui/core/records/rgui_com_data_pool.h"
#include "fuzz/client/rgui/core/cooked_records.h"
#include "fuzz/support/fuzz_target.h"

namespace Lightfoot {
namespace {

/// A shake of two linked cameras, one of which also takes snapshots.
const CookedRecords& GetCooked() {
    // The shake names its cameras by path, so "Eye" and "Plain" must match the children below.
    // Only Eye sets rtSise, so the tree holds a snapshot with the field and one without.
    static const CookedRecords cooked(R"({"components": [{"class": "CameraShake", "cameras": ["Eye", "Plain"],
        "numberOfShakes": 3, "shakeAmount": [1, 0, 0], "rotationAmount": [0, 2, 0], "distance": 0.5, "speed": 20,
        "decay": 0.1, "guiShakeModifier": 1, "multiplyByTimeScale": true}],
      "children": [{"name": "Eye", "components": [{"class": "Camera"}, {"class": "UICameraSnapshotF4", "rtSise": "Percent50"}]},
                   {"name": "Plain", "components": [{"class": "Camera"}, {"class": "UICameraSnapshotF4"}]}]})");
    return cooked;
}

template <class Item>
void ReadBlock(uint8_t count, ByteSpan bytes) {
    RGUIComDataPool<Item> pool;
    pool.ReadBuffer({.count = count, .bytes = bytes, .offset = 2}, GetCooked().GetPools(), "fuzz");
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
    // The 0 and 1 must keep the parity that ReadRecords tests, or each seed would be read as the
    // other type.
    return {GetCooked().MakeSeed(ComType::CameraShake, 0), GetCooked().MakeSeed(ComType::UICameraSnapshotF4, 1)};
}

const FuzzTarget target("shake_snapshot_records", ReadRecords, MakeSeeds, Within<RunningRGUI>);

}  // namespace
}  // namespace Lightfoot
