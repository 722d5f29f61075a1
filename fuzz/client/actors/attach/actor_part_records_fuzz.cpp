#include "client/actors/attach/rgui_actor_attachment.h"
#include "client/actors/attach/rgui_game_objec_attach.h"
#include "client/actors/ghosts/rgui_skeleton_ghost_renderer.h"
#include "client/actors/motion/rgui_rotation.h"
#include "client/actors/motion/rgui_tweens.h"
#include "client/actors/projectiles/rgui_projectiles.h"
#include "client/actors/skin/rgui_change_skin.h"
#include "client/rgui/core/records/rgui_com_data_pool.h"
#include "fuzz/support/fuzz_target.h"

namespace Lightfoot {
namespace {

/// A few values for the records that name them.
RGUIValuePools MakePools() {
    RGUIValuePools pools;
    pools.float3Pool = {{1.0f, 2.0f, 3.0f}, {0.0f, 90.0f, 0.0f}};
    pools.float4Pool = {{0.0f, 0.0f, 0.0f, 1.0f}};
    pools.animationCurvePool = {AnimationCurve::Constant(0.0f, 1.0f, 2.0f)};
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

using Reader = void (*)(uint8_t, ByteSpan);

constexpr std::array<Reader, 15> kReaders{
    ReadBlock<RGUIRotationRecords::RotateThisItem>,
    ReadBlock<RGUIRotationRecords::SelfRotateItem>,
    ReadBlock<FloatTweenItem>,
    ReadBlock<DelaySetDisactiveItem>,
    ReadBlock<FPSSamplerItem>,
    ReadBlock<ProjectileSingleItem>,
    ReadBlock<LookTargetItem>,
    ReadBlock<BillboardItem>,
    ReadBlock<GameObjAttachItem>,
    ReadBlock<ActorAttachmentItem>,
    ReadBlock<AttachObjectItem>,
    ReadBlock<AvatarAttachItem>,
    ReadBlock<AvatarOffsetItem>,
    ReadBlock<RGUIChangeSkinItem>,
    ReadBlock<RGUIChangeSkinItem>,
};

void ReadRecords(ByteSpan input) {
    if (input.size() < 2) {
        return;
    }
    kReaders[input[1] % kReaders.size()](input[0], input.subspan(2));
}

std::vector<Bytes> MakeSeeds() {
    return {
        // A projectile that names the curve and two strings.
        {1, 5, 33, 0, 0, 0, 0, 0, 0xA0, 0x40, 0, 0, 0x20, 0x41, 0, 0, 0, 0, 0, 0,
         0, 0, 1,  0, 0, 0, 0, 0, 0,    0,    0, 0, 0,    0,    0, 1, 0, 0, 0},
        // A marquee of fifteen bytes.
        {1, 2, 15, 0, 0, 0, 0, 0, 0x20, 0x41, 0, 0, 0xC8, 0x42, 1, 1, 0, 0, 1, 1, 8},
        // Two attach points, and a physique that names the vectors.
        {1, 9, 7, 0, 0, 0, 3, 0, 2, 5, 0, 7, 0},
        {1, 10, 9, 0, 0, 0, 1, 4, 0, 0, 0, 1, 0, 0, 0},
        {1, 11, 11, 0, 0, 0, 1, 2, 0, 0xFF, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0},
        {1, 12, 6, 0, 0, 0, 0, 0, 0, 0, 1, 0},
        // A skin with an exposed name and two bones.
        {1, 13, 11, 0, 0, 0, 1, 9, 0, 0, 0, 2, 0, 4, 0, 5, 0},
        {2, 8, 12, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0x3F, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
}

const FuzzTarget target("actor_part_records", ReadRecords, MakeSeeds);

}  // namespace
}  // namespace Lightfoot
