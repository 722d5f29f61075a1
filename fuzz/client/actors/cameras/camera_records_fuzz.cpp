/*
 * Feeds arbitrary bytes to the record readers of the two follow cameras. ReadRecords splits off a
 * count and a choice, and ReadBlock reads the rest into a new pool against the pools of the cooked
 * tree. The seeds come from that same tree, so they start out as well-formed records.
 */
#include "client/actors/cameras/rgui_camera_follow.h"
#include "client/actors/cameras/rgui_ui_scene_camera_follow.h"
#include "client/rgui/core/records/rgui_com_data_pool.h"
#include "fuzz/client/rgui/core/cooked_records.h"
#include "fuzz/support/fuzz_target.h"

namespace Lightfoot {
namespace {

/// A follow camera and an interface scene camera.
const CookedRecords& GetCooked() {
    static const CookedRecords cooked(R"({"children": [
        {"name": "Rig", "components": [{"class": "CameraFollow", "maxPitchAngle": 55, "maxDistance": 6,
                                        "originAngle": [45, 10], "targetOffset": [0, 2, 0]}],
         "children": [{"name": "Eye", "components": [{"class": "Camera"}]}]},
        {"name": "Model", "components": [{"class": "UISceneCameraFollow", "MinYawAngle": -7, "OriginAngle": [45, 10],
                                           "RotationSensitivity": [5, 5]}]}]})");
    return cooked;
}

template <class Item>
void ReadBlock(uint8_t count, ByteSpan bytes) {
    RGUIComDataPool<Item> pool;
    pool.ReadBuffer({.count = count, .bytes = bytes, .offset = 2}, GetCooked().GetPools(), "fuzz");
    // Fewer records are accepted, since a block may end early or be malformed; more than the count
    // is a failure.
    Require(pool.GetCount() <= count, "More records than the block holds");
}

/// The first byte is the count of records, the second chooses their kind, and the rest is the block.
void ReadRecords(ByteSpan input) {
    if (input.size() < 2) {
        return;
    }
    const uint8_t count = input[0];
    const ByteSpan block = input.subspan(2);
    // Parity decides, so any byte is a valid choice: 0 and 6 read a CameraFollow, 1 and 7 a
    // UISceneCameraFollow.
    if (input[1] % 2 == 0) {
        return ReadBlock<CameraFollowItem>(count, block);
    }
    return ReadBlock<UISceneCameraFollowItem>(count, block);
}

std::vector<Bytes> MakeSeeds() {
    return {GetCooked().MakeSeed(ComType::CameraFollow, 0), GetCooked().MakeSeed(ComType::UISceneCameraFollow, 1)};
}

const FuzzTarget target("camera_records", ReadRecords, MakeSeeds, Within<RunningRGUI>);

}  // namespace
}  // namespace Lightfoot
