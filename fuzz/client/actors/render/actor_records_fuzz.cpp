#include "client/actors/animation/rgui_actor_anim_controller.h"
#include "client/actors/render/fazhen.h"
#include "client/actors/render/rgui_actor_render.h"
#include "client/actors/render/rgui_effect_control.h"
#include "client/actors/render/rgui_shadow_projector.h"
#include "client/rgui/core/records/rgui_com_data_pool.h"
#include "fuzz/support/fuzz_target.h"

namespace Lightfoot {
namespace {

/// A few values for the records that name them.
RGUIValuePools MakePools() {
    RGUIValuePools pools;
    pools.float2Pool = {{1.0f, 2.0f}, {3.0f, 4.0f}};
    return pools;
}

/// The first byte is the count of records, the second chooses their kind, and the rest is the block.
template <class Item>
void ReadBlock(uint8_t count, ByteSpan bytes) {
    static const RGUIValuePools pools = MakePools();
    RGUIComDataPool<Item> pool;
    pool.ReadBuffer({.count = count, .bytes = bytes, .offset = 2}, pools, "fuzz");
    Require(pool.GetCount() <= count, "More records than the block holds");
}

void ReadRecords(ByteSpan input) {
    if (input.size() < 2) {
        return;
    }
    const uint8_t count = input[0];
    const ByteSpan block = input.subspan(2);
    switch (input[1] % 5) {
        case 0:
            return ReadBlock<ActorRenderItem>(count, block);
        case 1:
            return ReadBlock<ActorAnimControllerItem>(count, block);
        case 2:
            return ReadBlock<EffectControlItem>(count, block);
        case 3:
            return ReadBlock<ShadowProjectorItem>(count, block);
        default:
            return ReadBlock<FazhenItem>(count, block);
    }
}

std::vector<Bytes> MakeSeeds() {
    return {
        // An actor render with a node, a renderer and two bones.
        {1, 0, 20, 0, 0, 0, 2, 0, 3, 0, 1, 7, 0, 1, 9, 0, 11, 0, 12, 0, 2, 0, 4, 0, 5, 0},
        {2, 1, 4, 0, 0, 0, 0xFF, 0xFF, 3, 1, 4, 0, 0, 0, 1, 0, 0, 0},
        {1, 2, 14, 0, 0, 0, 1, 0, 0, 0, 0, 0x3F, 0, 0, 0, 0x40, 0, 0, 0x80, 0x3F},
        {1, 3, 10, 0, 0, 0, 0, 0, 0x20, 0xC1, 5, 0, 0xFF, 0xFF, 1, 50},
        {1, 4, 4, 0, 0, 0, 1, 0, 7, 0},
    };
}

const FuzzTarget target("actor_records", ReadRecords, MakeSeeds);

}  // namespace
}  // namespace Lightfoot
