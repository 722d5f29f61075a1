/*
 * Feeds arbitrary bytes to the record readers of three components that make interface elements
 * follow something. ReadRecords uses the second byte to pick the record type, then ReadBlock reads
 * the remaining bytes into a new pool and checks how many records came out. Seeds and pools both
 * come from one cooked tree.
 */
#include "client/actors/interface/rgui_ui_followers.h"
#include "client/rgui/core/records/rgui_com_data_pool.h"
#include "fuzz/client/rgui/core/cooked_records.h"
#include "fuzz/support/fuzz_target.h"

namespace Lightfoot {
namespace {

/// A name plate that follows its target and fades with distance, and a fight scene's follower.
const CookedRecords& GetCooked() {
    // Both UIFollowTarget and UIFightSceneFollow refer to "Panel" as their canvas, and the latter
    // also needs "Fighter" and "FightCamera", so these names must stay in step.
    static const CookedRecords cooked(R"({"children": [
        {"name": "Panel", "components": [{"class": "RectTransform"}, {"class": "Canvas"}]},
        {"name": "Plate", "components": [{"class": "RectTransform"}, {"class": "UIFollowTarget", "canvas": "Panel"},
                                         {"class": "UIFollowDistance", "minDistance": 10, "maxDistance": 30}]},
        {"name": "Fighter"}, {"name": "FightCamera", "components": [{"class": "Camera"}]},
        {"name": "Badge", "components": [{"class": "RectTransform"}, {"class": "UIFightSceneFollow", "target": "Fighter",
                                          "gameCamera": "FightCamera", "canvas": "Panel"}]}]})");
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
    // The remainder is 0, 1 or 2, so default stands for 2 alone: a byte of 7 gives 1, a
    // UIFollowDistance, and 8 gives 2, a UIFightSceneFollow.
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
    const CookedRecords& cooked = GetCooked();
    // The second arguments repeat the case numbers in ReadRecords.
    return {cooked.MakeSeed(ComType::UIFollowTarget, 0), cooked.MakeSeed(ComType::UIFollowDistance, 1),
            cooked.MakeSeed(ComType::UIFightSceneFollow, 2)};
}

const FuzzTarget target("interface_records", ReadRecords, MakeSeeds, Within<RunningRGUI>);

}  // namespace
}  // namespace Lightfoot
