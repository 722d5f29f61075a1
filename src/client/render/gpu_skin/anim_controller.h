#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/settings_asset.h"
#include "engine/math/vector.h"

/// Crowds of simple characters are posed by their shader, from clips that are baked into a texture. Main thread only.
namespace Lightfoot::GPUSkin {

/// The seconds that so many baked frames last.
constexpr float GetFramesLength(int frameCount, bool isFrameRate60) {
    // One step above the float nearest to a thirtieth. Where loops wrap depends on it.
    constexpr float kFrameSeconds = 0.03333334f;
    return static_cast<float>(frameCount) * kFrameSeconds * (isFrameRate60 ? 0.5f : 1.0f);
}

/// The way from one state to another.
struct AnimClipTransitionData {
    /// 0 leads to no state.
    int destNameHash = 0;
    /// In seconds when it is fixed, else as a share of the clip that it leaves.
    float duration = 0.0f;
    bool hasFixedDuration = false;
    /// The share of the clip after which it starts by itself, unless it has conditions.
    float exitTime = 0.0f;
    bool hasComditions = false;

    // Only stored.
    float destStateTime = 0.0f;
    float offset = 0.0f;
    bool orderedInterruption = false;
    bool hasExitTime = false;
    bool canTransitionToSelf = false;
};

/// One state of a layer: a baked clip.
struct AnimClipData {
    float GetLength() const { return GetFramesLength(frameLength, isFrameRate60); }

    bool isFrameRate60 = false;
    bool isLooping = false;
    int layer = 0;
    int nameHash = 0;
    int frameLength = 0;
    /// Its first texel, and the index of the texture that holds it.
    int animPosIndex = 0;
    int animGroupID = 0;
    std::string stateName;
    std::vector<std::string> overrideClipNames;
    /// The most important first.
    std::vector<AnimClipTransitionData> transitionDatas;
};

/// One bone texture.
struct AnimTexData {
    int groupID = 0;
    std::string abName;
    std::string assetName;
    Vector2Int texSize;
};

/// The states of one layer. It answers only while it has users.
class GPUSkinAnimLayerController {
public:
    void IncRef();
    void DecRef();
    void ReleaseAll() { isInit = false; }

    // The first of that name, or null.
    const AnimClipData* GetAnimClipData(int nameHash) const;
    const AnimClipData* TryGetAnimClipData(std::string_view stateName) const;
    bool ExistState(int nameHash) const { return GetAnimClipData(nameHash) != nullptr; }

    std::vector<AnimClipData> animClipDatas;

private:
    std::unordered_map<int, size_t> stateIndexDic;
    int refCount = 0;
    bool isInit = false;
};

/// All that is stored of a controller. It is plain data, so the cooker may make it on any thread.
struct GPUSkinAnimData {
    bool isFrameRate60 = false;
    int boneCount = 0;
    std::vector<AnimTexData> animTexDatas;
    /// The first is the base layer.
    std::vector<GPUSkinAnimLayerController> layerControllers;
};

void Fields(FieldArchive& archive, GPUSkinAnimData& data);

/// The baked animations of one kind of character, which all its players share. The bone textures themselves come with
/// the character's materials.
class GPUSkinAnimController final : public Asset, public GPUSkinAnimData {
    VELLUM_CLASS(GPUSkinAnimController, Asset)
public:
    void IncRef();
    void DecRef();

    /// Zero for an unknown texture.
    Vector2Int GetBoneTexSize(int texID) const;

    /// The instant transition that is taken where a clip has none to that state. It lasts as long as the asset.
    const AnimClipTransitionData& GetCrossFadeCondition(int destNameHash);

private:
    void Fields(FieldArchive& archive) override { GPUSkin::Fields(archive, *this); }

    std::unordered_map<int, AnimClipTransitionData> crossFadeConditionDic;
};

/// A marker of the baking tools.
class GPUSkinAnimGroupConfig final : public SettingsAsset {
    VELLUM_CLASS(GPUSkinAnimGroupConfig, SettingsAsset)
};

}  // namespace Lightfoot::GPUSkin
