/*
 * Runs four node components that fit actors together: riding on mounts, offsets per physique,
 * avatars loaded for linked animators, and a fixed offset laid over an animated transform. Pooled
 * data is read first, link ids are then resolved to nodes, and awake prepares state that depends
 * on both. Enabling registers a component with RGUIRunners and disabling removes it, so the two
 * must stay paired. Riding itself is done by `ride`, to which the attachment passes its node's
 * transform on each call.
 */
#include "client/actors/attach/rgui_actor_attachment.h"

#include "client/actors/render/rgui_actor_render.h"
#include "client/assets/typed/animation_pools.h"
#include "client/loading/memory/webgl_memory.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_entity.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "engine/animation/animator/animator.h"
#include "engine/scene/time.h"

namespace Lightfoot {
namespace {

// For unit quaternions the dot is the cosine of half the angle between them, so this value
// corresponds to a turn of about 0.16 degrees.
constexpr float kSameRotationDot = 0.999999f;

}  // namespace

void Fields(RGUIArchive& archive, ActorAttachmentItem& item) {
    archive.Value("prof", item.prof, kAsUInt16);
    archive.Links("attachPoints", item.attachPointIDs, kAsByte, kAsUInt16);
}

void Fields(RGUIArchive& archive, PhysiqueConfigItem& config) {
    archive.Value("Prof", config.prof, kAsUInt16);
    archive.Indexed("Position", config.position);
    archive.Indexed("Rotation", config.rotation);
    archive.Indexed("Scale", config.scale);
}

void Fields(RGUIArchive& archive, AttachObjectItem& item) {
    archive.Array("physiqueConfig", item.physiqueConfig, kAsByte);
}

void Fields(RGUIArchive& archive, AvatarItem& avatar) {
    // Only ids are read here. OnLinkInNodeTree turns the link into an animator, and ReadInPool
    // turns the two string ids into text.
    archive.Link("animator", avatar.animatorLinkID, kAsUInt16);
    archive.String("avatarBundle", avatar.avatarBundleID);
    archive.String("avatarAsset", avatar.avatarAssetID);
}

void Fields(RGUIArchive& archive, AvatarAttachItem& item) {
    archive.Array("avatars", item.avatars, kAsByte);
}

void Fields(RGUIArchive& archive, AvatarOffsetItem& item) {
    archive.Indexed("localPosition", item.localPosition);
    archive.Indexed("localRotation", item.localRotation);
    archive.Indexed("localScale", item.localScale);
}

void RGUIActorAttachment::ReadInPool(int index) {
    const auto& item = GetItem<ActorAttachmentItem>(index);
    ride.prof = item.prof;
    attachPointIDs = item.attachPointIDs;
}

void RGUIActorAttachment::OnLinkInNodeTree() {
    // An id that finds no node keeps its place, so that the entries keep their roles.
    for (const uint16_t id : attachPointIDs) {
        ride.attachPoints.push_back(node->GetLinkTransform(id));
    }
}

void RGUIActorAttachment::OnAwakeInNodeTree() {
    ride.animator = node->GetGameObject()->GetComponent<Animator>();
    ride.TakeOffset(*node->transform);
}

void RGUIActorAttachment::OnEnableInNodeTree() {
    RGUIRunners::AddLateUpdate(this, 1);
}

void RGUIActorAttachment::OnDisableInNodeTree() {
    RGUIRunners::RemoveLateUpdate(this);
}

void RGUIActorAttachment::OnLateUpdate() {
    ride.LateUpdate(*node->transform, Time::GetDeltaTime());
}

void RGUIActorAttachment::AddMount(const Handle<GameObject>& mount, bool isPartner, std::string_view pointKey) {
    ride.AddMount(*node->transform, mount, isPartner, FindSeat(mount, pointKey), false);
}

void RGUIActorAttachment::AddFightMount(const Handle<GameObject>& mount, bool isPartner, std::string_view pointKey) {
    ride.AddMount(*node->transform, mount, isPartner, FindSeat(mount, pointKey), true);
}

// Gives null as soon as one step fails: no mount, no entity on it, no actor render, or no node
// under that key. AddMount and AddFightMount pass that null on to `ride` as the seat.
Handle<Transform> RGUIActorAttachment::FindSeat(const Handle<GameObject>& mount, std::string_view pointKey) const {
    const Handle<RGUIEntity> entity = mount ? mount->GetComponent<RGUIEntity>() : nullptr;
    auto* render = entity ? ComAs<RGUIActorRender>(entity->GetCom(ComType::ActorRender)) : nullptr;
    const Handle<GameObject> seat = render ? render->FindNode(pointKey) : nullptr;
    return seat ? seat->GetTransform() : nullptr;
}

void RGUIAttachObject::ReadInPool(int index) {
    const auto& item = GetItem<AttachObjectItem>(index);
    // Entries are appended below, so without the clear a second read would add to the previous
    // item's list.
    offset.physiqueConfig.clear();
    for (const PhysiqueConfigItem& config : item.physiqueConfig) {
        offset.physiqueConfig.push_back(
            {.Prof = config.prof, .Position = config.position, .Rotation = config.rotation, .Scale = config.scale});
    }
}

void RGUIAttachObject::OnEnableInNodeTree() {
    RGUIRunners::AddLateUpdate(this, 1);
}

void RGUIAttachObject::OnDisableInNodeTree() {
    RGUIRunners::RemoveLateUpdate(this);
}

void RGUIAvatarAttach::ReadInPool(int index) {
    avatars.clear();
    for (const AvatarItem& item : GetItem<AvatarAttachItem>(index).avatars) {
        avatars.push_back({.animatorLinkID = item.animatorLinkID,
                           .avatarBundle = GetString(item.avatarBundleID),
                           .avatarAsset = GetString(item.avatarAssetID)});
    }
}

void RGUIAvatarAttach::OnLinkInNodeTree() {
    for (Avatar& avatar : avatars) {
        // An id without a node leaves the animator null, which TryGetAvatar later takes as nothing
        // to load.
        if (const RGUINode* linked = node->GetLinkEntityNode(avatar.animatorLinkID)) {
            avatar.animator = linked->GetGameObject()->GetComponent<Animator>();
        }
    }
}

void RGUIAvatarAttach::OnEnableInNodeTree() {
    RGUIRunners::AddUpdate(this);
}

void RGUIAvatarAttach::OnDisableInNodeTree() {
    RGUIRunners::RemoveUpdate(this);
}

// What is given back depends on how far each slot got: a pending load is cancelled, a loaded
// avatar is released, and a slot in another state holds nothing. The names come from the slot
// itself, which recorded them when it made the request.
void RGUIAvatarAttach::OnDestroyInNodeTree() {
    for (AvatarLoadedItem& loaded : loadedAvatarAssets) {
        if (loaded.loadState == LoadState::Loading) {
            AvatarPools::TryCancleLoadAsset(loaded.abName, loaded.assetName);
        } else if (loaded.loadState == LoadState::Loaded) {
            AvatarPools::ReleaseAvatar(loaded.abName, loaded.assetName);
        }
        loaded = {};
    }
    loadedAvatarAssets.clear();
    avatars.clear();
}

// Moves each slot towards Loaded or UnNeedLoad, both of which are final here. A slot still Loading
// is asked for again on every call, and that is how an asset that arrives later gets picked up.
// Slots and `avatars` are matched by index.
void RGUIAvatarAttach::TryGetAvatar(bool isRetryDownloadAgain) {
    // Only after awake, which makes the slots.
    for (size_t index = 0; index < loadedAvatarAssets.size() && index < avatars.size(); ++index) {
        AvatarLoadedItem& loaded = loadedAvatarAssets[index];
        const Avatar& avatar = avatars[index];
        if (loaded.loadState == LoadState::Loaded || loaded.loadState == LoadState::UnNeedLoad) {
            continue;
        }
        if (!avatar.animator) {
            loaded.loadState = LoadState::UnNeedLoad;
            continue;
        }
        // Names and state are stored before the request, so that OnDestroyInNodeTree can cancel it
        // if no asset comes back at once.
        loaded.abName = avatar.avatarBundle;
        loaded.assetName = avatar.avatarAsset;
        loaded.loadState = LoadState::Loading;
        const Handle<Vellum::Avatar> asset =
            AvatarPools::TryGetOrLoadAvatar(loaded.abName, loaded.assetName, LoadPriority::ActorAnimationClip,
                                            isRetryDownloadAgain, WebGLMemory::MemoryTag::Defualt);
        if (asset) {
            loaded.loadState = LoadState::Loaded;
            // The state playing on layer 0 is read before the avatar is replaced, then started
            // again on the new one.
            const int state = avatar.animator->GetCurrentAnimatorStateInfo(0).shortNameHash;
            avatar.animator->SetAvatar(asset);
            avatar.animator->Play(state);
        }
    }
}

// `matrixs` is indexed by change mask. The three single-channel entries are made here, and
// GetOffset builds the combinations from them when first needed. A later change to `offset` has no
// effect on matrices already made.
void RGUIAvatarOffset::OnAwakeInNodeTree() {
    matrixs = {};
    matrixs[kScaleChanged] = {.isInit = true, .matrix = Matrix4x4::Scale(offset.localScale)};
    matrixs[kRotationChanged] = {.isInit = true, .matrix = Matrix4x4::Rotate(offset.localRotation)};
    matrixs[kPositionChanged] = {.isInit = true, .matrix = Matrix4x4::Translate(offset.localPosition)};
}

void RGUIAvatarOffset::OnEnableInNodeTree() {
    RGUIRunners::AddLateUpdate(this, 0);
}

void RGUIAvatarOffset::OnDisableInNodeTree() {
    RGUIRunners::RemoveLateUpdate(this);
}

// Applies the offset only to channels written since the last run. With a position offset of (0, 1,
// 0), an animation that writes (2, 0, 0) ends at (2, 1, 0). If nothing writes the position before
// the next run, the mask is 0 and the offset isn't added twice.
void RGUIAvatarOffset::OnLateUpdate() {
    const int mask = GetChangeMask();
    if (mask == 0) {
        return;
    }
    Transform& transform = *node->transform;
    const Matrix4x4 local = GetOffset(mask) * Matrix4x4::TRS(transform.GetLocalPosition(), transform.GetLocalRotation(),
                                                             transform.GetLocalScale());
    const auto column = [&](int index) { return local.GetColumn(index).XYZ(); };
    // Splits the product back into a pose: column 3 is the position, columns 2 and 1 give the
    // forward and up directions, and the lengths of the first three columns are the scale.
    transform.SetLocalPose(
        column(3), Quaternion::LookRotation(column(2), column(1)),
        {local.GetColumn(0).Magnitude(), local.GetColumn(1).Magnitude(), local.GetColumn(2).Magnitude()});
    // Read back from the transform after the write, so that the next comparison doesn't take this
    // component's own change for a new one.
    lastLocalPosition = transform.GetLocalPosition();
    lastLocalRotation = transform.GetLocalRotation();
    lastLocalScale = transform.GetLocalScale();
}

int RGUIAvatarOffset::GetChangeMask() const {
    // While the flag is set the remembered pose is ignored and all three offsets apply. GetOffset
    // clears it, so this holds for one run.
    if (forceCalcMatrix) {
        return kScaleChanged | kRotationChanged | kPositionChanged;
    }
    const Transform& transform = *node->transform;
    int mask = 0;
    if ((transform.GetLocalScale() - lastLocalScale).SqrMagnitude() >= kCloserThanEpsilonSquared) {
        mask |= kScaleChanged;
    }
    // The test runs the other way from its neighbours because the dot falls as the rotations move
    // apart, whereas the squared distances grow.
    if (Quaternion::Dot(transform.GetLocalRotation(), lastLocalRotation) <= kSameRotationDot) {
        mask |= kRotationChanged;
    }
    if ((transform.GetLocalPosition() - lastLocalPosition).SqrMagnitude() >= kCloserThanEpsilonSquared) {
        mask |= kPositionChanged;
    }
    return mask;
}

const Matrix4x4& RGUIAvatarOffset::GetOffset(int mask) {
    MatrixItem& item = matrixs[static_cast<size_t>(mask)];
    if (!item.isInit) {
        // Offset = T × R × S over the channels that changed.
        item.matrix = Matrix4x4::kIdentity;
        // Each factor goes on the left, so the order of this list sets the order of the product.
        // With scale and position changed, the matrix goes from identity to S and then to T × S.
        for (const int bit : {kScaleChanged, kRotationChanged, kPositionChanged}) {
            if ((mask & bit) != 0) {
                item.matrix = matrixs[static_cast<size_t>(bit)].matrix * item.matrix;
            }
        }
        item.isInit = true;
    }
    forceCalcMatrix = false;
    return item.matrix;
}

}  // namespace Lightfoot
