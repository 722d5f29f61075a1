#pragma once

#include "client/render/gpu_skin/anim_controller.h"

// The baked places of a character's weapons and effects. Nothing in the client asks for them, so a layer only ever
// counts its users.

namespace Lightfoot::GPUSkin {

struct AttachPointData {
    Vector3 localPosition;
    Vector3 localEulerAngles;
    Vector3 localScale;
};

/// The frames that some attach points follow during one state.
struct AnimAttachPointTrsData {
    /// The frame that shows so many seconds into the state; all zeros when there are none.
    AttachPointData Sample(float passTime) const;

    bool isFrameRate60 = false;
    /// It does not move, and `stopData` says where it is.
    bool isStop = false;
    std::vector<int> indexs;
    bool isLooping = false;
    std::vector<AttachPointData> attachPointArray;
    AttachPointData stopData;
};

/// The tracks of one state.
class AnimAttachPointData final : public Asset {
    VELLUM_CLASS(AnimAttachPointData, Asset)
public:
    /// From the first track that has the attach point; all zeros when none has.
    AttachPointData GetAttachPointData(int index, float passTime) const;

    int nameHash = 0;
    std::vector<AnimAttachPointTrsData> trsDataArray;

private:
    void Fields(FieldArchive& archive) override;
};

/// Where the tracks of a state are stored.
struct AttachPointABInfo {
    int nameHash = 0;
    std::string abName;
    std::string assetName;
};

/// The tracks of one layer's states.
struct ActorAttachPointLayerController {
    void IncRef() { ++refCount; }
    void DecRef();

    /// Gives back what is loaded, and cancels what is loading.
    void ReleaseAll();

    int defaultNameHash = 0;
    bool isAttachPointFinish = false;
    std::vector<AttachPointABInfo> attachPointABInfos;

    int refCount = 0;
    /// Indices of `attachPointABInfos`.
    std::vector<int> loadingSlotList;
    std::vector<int> loadedSlotList;
};

/// The attach points of one kind of character.
class ActorAttachPointController final : public Asset {
    VELLUM_CLASS(ActorAttachPointController, Asset)
public:
    void IncRef();
    void DecRef();

    int defaultNameHash = 0;
    std::vector<ActorAttachPointLayerController> layerControllers;
    std::vector<int> attachPointIndexs;

private:
    void Fields(FieldArchive& archive) override;
};

}  // namespace Lightfoot::GPUSkin
