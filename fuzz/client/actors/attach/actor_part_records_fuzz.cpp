/*
 * Feeds arbitrary bytes to the record readers of the components on an actor's parts and props.
 * ReadRecords takes two header bytes and hands the rest to one entry of a table of readers, each
 * of which fills a new pool and checks its size. MakeSeeds supplies well-formed starting inputs
 * from the cooked tree, whose pools the readers also use. The seeds and the reader table must
 * agree on what the second byte means.
 */
#include "client/actors/attach/rgui_actor_attachment.h"
#include "client/actors/attach/rgui_game_objec_attach.h"
#include "client/actors/ghosts/rgui_skeleton_ghost_renderer.h"
#include "client/actors/motion/rgui_rotation.h"
#include "client/actors/motion/rgui_tweens.h"
#include "client/actors/projectiles/rgui_projectiles.h"
#include "client/actors/skin/rgui_change_skin.h"
#include "client/rgui/core/records/rgui_com_data_pool.h"
#include "fuzz/client/rgui/core/cooked_records.h"
#include "fuzz/support/fuzz_target.h"

namespace Lightfoot {
namespace {

/// A node of each kind that an actor's parts and props use.
const CookedRecords& GetCooked() {
    // Built on the first call and then shared by seeds and readers. Components name other nodes by
    // their path from the root, so renaming a node means changing its users too: "Fan" serves both
    // LookTarget and AvatarAttach, and "Robe/Hips/Hand" is a bone of ChangeSkin.
    static const CookedRecords cooked(R"({"children": [
        {"name": "Fan", "components": [{"class": "RotateThis", "rotationSpeedY": 30}]},
        {"name": "Top", "components": [{"class": "SelfRotate", "x": 10, "y": 20, "z": 30}]},
        {"name": "Banner", "components": [{"class": "FloatTween", "is_hor": true, "text_length_move": 100}]},
        {"name": "Hint", "components": [{"class": "DelaySetDisactive", "delayTime": 2}]},
        {"name": "Meter", "components": [{"class": "FPSSampler", "samplePeriod": 1}]},
        {"name": "Dart", "components": [{"class": "ProjectileSingle", "speed": 100, "bundleName": "fx",
                                          "assetName": "spark.prefab"}]},
        {"name": "Eyes", "components": [{"class": "LookTarget", "target": "Fan"}]},
        {"name": "Plate", "components": [{"class": "Billboard"}]},
        {"name": "Fx", "components": [{"class": "GameObjectAttach", "delayTime": 1}]},
        {"name": "Rider", "components": [{"class": "ActorAttachment", "prof": 3, "attachPoints": ["Rider/P", "Rider/Seat"]}],
         "children": [{"name": "P"}, {"name": "Seat"}]},
        {"name": "Cape", "components": [{"class": "AttachObject", "physiqueConfig": [
            {"Prof": 3, "Position": [0, 0, 1], "Rotation": [0, 0, 0], "Scale": [1, 1, 1]}]}]},
        {"name": "Skin", "components": [{"class": "AvatarAttach",
            "avatars": [{"animator": "Fan", "avatarBundle": "avatars", "avatarAsset": "hero.asset"}]}]},
        {"name": "Hat", "components": [{"class": "AvatarOffset", "localPosition": [0, 1, 0],
                                         "localRotation": [0, 0, 0, 1], "localScale": [2, 2, 2]}]},
        {"name": "Robe", "components": [{"class": "ChangeSkin", "bones": ["Robe/Hips", "Robe/Hips/Hand"]}],
         "children": [{"name": "Hips", "children": [{"name": "Hand"}]}]}]})");
    return cooked;
}

/// The first byte is the count of records, the second chooses their kind, and the rest is the block.
template <class Item>
void ReadBlock(uint8_t count, ByteSpan bytes) {
    RGUIComDataPool<Item> pool;
    // The offset is 2 because ReadRecords has already taken two bytes off the front of the input.
    pool.ReadBuffer({.count = count, .bytes = bytes, .offset = 2}, GetCooked().GetPools(), "fuzz");
    // A short or damaged block may yield fewer records: with a count of 3, a pool of 0 to 3 passes
    // and 4 fails.
    Require(pool.GetCount() <= count, "More records than the block holds");
}

using Reader = void (*)(uint8_t, ByteSpan);

// The position is the value of the second byte, so an entry that is moved or inserted here must be
// moved or inserted in kTypes as well, or seeds would go to the wrong reader. The last two entries
// are the same.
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
    // The remainder gives every byte value a reader: 17 % 15 = 2 picks FloatTweenItem.
    kReaders[input[1] % kReaders.size()](input[0], input.subspan(2));
}

/// In the order of the readers.
constexpr std::array<ComType, kReaders.size()> kTypes{
    ComType::RotateThis,       ComType::SelfRotate,       ComType::FloatTween,   ComType::DelaySetDisactive,
    ComType::FPSSampler,       ComType::ProjectileSingle, ComType::LookTarget,   ComType::Billboard,
    ComType::GameObjectAttach, ComType::ActorAttachment,  ComType::AttachObject, ComType::AvatarAttach,
    ComType::AvatarOffset,     ComType::ChangeSkin,       ComType::ChangeSkin,
};

std::vector<Bytes> MakeSeeds() {
    std::vector<Bytes> seeds;
    // Stops before the last type, which repeats the one before it, so there are 14 seeds for 14
    // distinct types. The choice is written as the seed's second byte and leads ReadRecords back
    // to the matching reader.
    for (uint8_t choice = 0; choice < kTypes.size() - 1; ++choice) {
        seeds.push_back(GetCooked().MakeSeed(kTypes[choice], choice));
    }
    return seeds;
}

const FuzzTarget target("actor_part_records", ReadRecords, MakeSeeds, Within<RunningRGUI>);

}  // namespace
}  // namespace Lightfoot
