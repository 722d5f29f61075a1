#pragma once

#include <array>
#include <string>
#include <vector>

#include "client/actors/attach/actor_attachment.h"
#include "client/rgui/core/components/rgui_com.h"
#include "engine/math/matrix.h"

namespace Lightfoot {

struct ActorAttachmentItem {
    int prof = 0;
    /// Link ids in attach-point order.
    std::vector<uint16_t> attachPointIDs;
};

struct PhysiqueConfigItem {
    int prof = 0;
    Vector3 position;
    Vector3 rotation;
    Vector3 scale;
};

struct AttachObjectItem {
    std::vector<PhysiqueConfigItem> physiqueConfig;
};

struct AvatarItem {
    uint16_t animatorLinkID = 0;
    // Strings of the data file.
    int32_t avatarBundleID = -1;
    int32_t avatarAssetID = -1;
};

struct AvatarAttachItem {
    std::vector<AvatarItem> avatars;
};

struct AvatarOffsetItem {
    Vector3 localPosition;
    Quaternion localRotation = Quaternion::kIdentity;
    Vector3 localScale;
};

void Fields(RGUIArchive& archive, ActorAttachmentItem& item);
void Fields(RGUIArchive& archive, PhysiqueConfigItem& config);
void Fields(RGUIArchive& archive, AttachObjectItem& item);
void Fields(RGUIArchive& archive, AvatarItem& avatar);
void Fields(RGUIArchive& archive, AvatarAttachItem& item);
void Fields(RGUIArchive& archive, AvatarOffsetItem& item);

/// Puts a rider actor of a node tree on a mount, as its engine twin does. The seat on the mount is a node of the
/// mount's RGUI actor render.
class RGUIActorAttachment final : public RGUICom {
public:
    void GetInspectorInfo(int& prof, std::vector<Handle<Transform>>& attachPoints) const {
        prof = ride.prof;
        attachPoints = ride.attachPoints;
    }

    void ReadInPool(int index) override;
    void OnLinkInNodeTree() override;
    void OnAwakeInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnLateUpdate() override;

    Handle<Transform> GetAttachPoint(int index) const { return ride.GetAttachPoint(*GetTransform(), index); }
    const Handle<GameObject>& GetMount() const { return ride.mount; }
    void SetMountUpTriggerEnable(bool value) { ride.enable = value; }
    void AddMount(const Handle<GameObject>& mount, bool isPartner, std::string_view pointKey);
    void AddFightMount(const Handle<GameObject>& mount, bool isPartner, std::string_view pointKey);
    void RemoveMount() { ride.RemoveMount(*GetTransform()); }

    MountRide ride;

private:
    Handle<Transform> FindSeat(const Handle<GameObject>& mount, std::string_view pointKey) const;

    std::vector<uint16_t> attachPointIDs;
};

/// Glues its node to a transform, as its engine twin does.
class RGUIAttachObject final : public RGUICom {
public:
    void GetInspectorInfo(Handle<Transform>& attached, std::vector<PhysiqueConfig>& configs) const {
        attached = offset.attached;
        configs = offset.physiqueConfig;
    }

    void ReadInPool(int index) override;
    void OnAwakeInNodeTree() override { offset.Remember(*GetTransform()); }
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnLateUpdate() override { offset.Follow(*GetTransform()); }

    void SetAttached(const Handle<Transform>& value) { offset.attached = value; }
    void CleanAttached() { offset.attached = {}; }
    void SetTransform(int prof) { offset.SetTransform(*GetTransform(), prof); }
    bool CheckHasProf(int prof) const { return offset.CheckHasProf(prof); }

    AttachOffset offset;
};

/// Gives linked animators their avatars, loading each until it is there, and lets them go when destroyed.
class RGUIAvatarAttach final : public RGUICom {
public:
    LIGHTFOOT_MEMBER_ENUM(LoadState, int, None, Loading, Loaded, UnNeedLoad);

    struct Avatar {
        uint16_t animatorLinkID = 0;
        Handle<Animator> animator;
        std::string avatarBundle;
        std::string avatarAsset;
    };

    struct AvatarLoadedItem {
        std::string abName;
        std::string assetName;
        LoadState loadState = LoadState::None;
    };

    void GetInspectorInfo(std::vector<Avatar>& list) const { list = avatars; }

    void ReadInPool(int index) override;
    void OnLinkInNodeTree() override;
    void OnAwakeInNodeTree() override { loadedAvatarAssets.assign(avatars.size(), {}); }
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnDestroyInNodeTree() override;
    void OnUpdate() override { TryGetAvatar(false); }

    std::vector<Avatar> avatars;
    /// Beside the avatars, made at awake.
    std::vector<AvatarLoadedItem> loadedAvatarAssets;

private:
    void TryGetAvatar(bool isRetryDownloadAgain);
};

/// Applies a fixed offset on top of whatever else writes its node's local transform, late in each frame in which
/// that changed, and only for the channels that changed.
class RGUIAvatarOffset final : public RGUICom {
public:
    void GetInspectorInfo(Vector3& position, Quaternion& rotation, Vector3& scale) const {
        position = offset.localPosition;
        rotation = offset.localRotation;
        scale = offset.localScale;
    }

    void ReadInPool(int index) override { offset = GetItem<AvatarOffsetItem>(index); }
    void OnAwakeInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnLateUpdate() override;

    struct MatrixItem {
        bool isInit = false;
        Matrix4x4 matrix;
    };

    // Bits of the change mask.
    static constexpr int kScaleChanged = 1;
    static constexpr int kRotationChanged = 2;
    static constexpr int kPositionChanged = 4;

    AvatarOffsetItem offset{.localRotation = Quaternion::kIdentity};
    /// By change mask.
    std::array<MatrixItem, 8> matrixs;
    Vector3 lastLocalPosition;
    Quaternion lastLocalRotation = Quaternion::kIdentity;
    Vector3 lastLocalScale;
    bool forceCalcMatrix = true;

private:
    int GetChangeMask() const;
    const Matrix4x4& GetOffset(int mask);
};

}  // namespace Lightfoot
