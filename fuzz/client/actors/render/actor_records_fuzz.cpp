/*
 * Feeds arbitrary bytes to the record readers of five components that an actor carries for its
 * rendering, animation and effects. The first two input bytes give a count and a record type, and
 * the rest goes through ReadBlock into a new pool. Well-formed seeds for all five types come from
 * one cooked actor, whose pools also serve the reading.
 */
#include "client/actors/animation/rgui_actor_anim_controller.h"
#include "client/actors/render/fazhen.h"
#include "client/actors/render/rgui_actor_render.h"
#include "client/actors/render/rgui_effect_control.h"
#include "client/actors/render/rgui_shadow_projector.h"
#include "client/rgui/core/records/rgui_com_data_pool.h"
#include "fuzz/client/rgui/core/cooked_records.h"
#include "fuzz/support/fuzz_target.h"

namespace Lightfoot {
namespace {

/// An actor with a render, an animation controller, an effect, a shadow and a circle.
const CookedRecords& GetCooked() {
    // All five components sit on the root, and paths start below it: "Body/Hand" is the Hand under
    // Body, without "Hero" in front. Body has a MeshRenderer because the ActorRender lists it
    // among its renderers.
    static const CookedRecords cooked(R"({"name": "Hero", "components": [
        {"class": "ActorRender", "meshAttach": "", "materialAttach": "", "nodeArray": ["Body/Hand", "Body"],
         "renderers": [{"renderer": "Body"}], "bonesID": [3, 5]},
        {"class": "ActorAnimController", "animator": "", "setting": [
            {"clipBundle": "rig", "clipAsset": "idle.anim", "length": 4},
            {"clipBundle": "rig", "clipAsset": "run.anim", "length": 2}]},
        {"class": "EffectControl", "delay": 0.5, "duration": 2, "fadeout": 1},
        {"class": "ShadowProjector", "offset": -10},
        {"class": "Fazhen", "originalSize": [2, 4], "animator": ""}],
      "children": [{"name": "Body", "components": [{"class": "MeshRenderer"}], "children": [{"name": "Hand"}]}]})");
    return cooked;
}

/// The first byte is the count of records, the second chooses their kind, and the rest is the block.
template <class Item>
void ReadBlock(uint8_t count, ByteSpan bytes) {
    RGUIComDataPool<Item> pool;
    pool.ReadBuffer({.count = count, .bytes = bytes, .offset = 2}, GetCooked().GetPools(), "fuzz");
    // The count is an upper bound, as a block may run out before it is reached.
    Require(pool.GetCount() <= count, "More records than the block holds");
}

void ReadRecords(ByteSpan input) {
    if (input.size() < 2) {
        return;
    }
    const uint8_t count = input[0];
    const ByteSpan block = input.subspan(2);
    // Default stands for a remainder of 4 alone: a byte of 8 gives 3, a ShadowProjector, and 9
    // gives 4, a Fazhen.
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
    const CookedRecords& cooked = GetCooked();
    // A new type needs its case, a larger divisor in ReadRecords and a seed with the same number
    // here.
    return {cooked.MakeSeed(ComType::ActorRender, 0), cooked.MakeSeed(ComType::ActorAnimController, 1),
            cooked.MakeSeed(ComType::EffectControl, 2), cooked.MakeSeed(ComType::ShadowProjector, 3),
            cooked.MakeSeed(ComType::Fazhen, 4)};
}

const FuzzTarget target("actor_records", ReadRecords, MakeSeeds, Within<RunningRGUI>);

}  // namespace
}  // namespace Lightfoot
