#pragma once

#include "base/enum_names.h"
#include "client/render/gpu_skin/anim_controller.h"

namespace Lightfoot::GPUSkin {

LIGHTFOOT_ENUM(StatePlayType, int, None, Playing, Blending);

/// The clock and the curve that all playback shares.
class GPUSkinUtil {
public:
    /// Scaled seconds, which shaders read as "_Time.y".
    static float Time();

    /// Eases from 0 to 1. Outside of that, the ends hold.
    static float InOutCurve(float share);
};

/// What a shader needs to know of one playing clip.
struct ClipPlayback {
    static ClipPlayback Of(const AnimClipData& clip, float startTime) {
        return {clip.isLooping, clip.frameLength, startTime, clip.animPosIndex};
    }

    bool isLooping = false;
    int frameLength = 0;
    float setStateTime = 0.0f;
    int animPosIndex = 0;

    friend bool operator==(const ClipPlayback&, const ClipPlayback&) = default;
};

/// What a shader needs to know of a character's pose. It changes with the state, not with the time.
struct GPUSkinMaterialData {
    int boneCount = 0;
    Vector2Int boneTexSize;
    int animTexID = 0;
    ClipPlayback main;

    /// The clip that is mixed in, and its share. Both are zero while there is none.
    ClipPlayback blend;
    float blendProgress = 0.0f;

    friend bool operator==(const GPUSkinMaterialData&, const GPUSkinMaterialData&) = default;
};

/// Which clip a layer plays since when, and which transition lies ahead. It points into the controller asset.
struct GPUSkinAnimState {
    /// Starts the clip, and schedules its first transition that has no conditions.
    void SetAnimData(const AnimClipData& clip);

    /// The transition starts at once, or else at its exit time.
    void SetBlend(const AnimClipTransitionData& transition, bool isImpExit);
    void Update();
    void Clear() { *this = {}; }
    void ResetTime(float time) { setStateTime = time; }

    StatePlayType statePlayType = StatePlayType::None;
    const AnimClipData* animClipData = nullptr;
    float setStateTime = 0.0f;
    bool isStateEnd = false;

    /// Null when none is scheduled.
    const AnimClipTransitionData* currentDestTransition = nullptr;
    bool isCrossFade = false;
    float blendStartTime = 0.0f;
    float blendDurationTime = 0.0f;
    float blendProgress = 0.0f;
};

/// Plays one layer of a controller for one character. The controller must be alive during every call.
class GPUSkinLayerController {
public:
    /// The state that stops a layer.
    static constexpr int EMPTY_STATE_HASH = -277353433;

    GPUSkinLayerController(GPUSkinAnimController& controller, int layerIndex);

    /// False when the layer has no such state.
    bool PlayState(int destNameHash);
    void ForceStateEnd();
    void ReleaseAll() { layerBlendTime = 0.0f; }

    // Each frame: before the values are read, and after.
    void Update();
    void FinishState();

    bool CanRender() const { return canRender; }
    const GPUSkinMaterialData& GetMaterialData() const { return materialData; }
    const GPUSkinAnimLayerController& GetData() const { return animController->layerControllers[layer]; }

    /// The base layer's share of the pose while this one fades in or out.
    float GetLayerBlendWeight() const;

    /// For the base layer: its pose beneath an upper layer's. Its own clip is held at the start meanwhile.
    GPUSkinMaterialData BlendBeneath(const GPUSkinLayerController& upper);

private:
    void UpdateMaterialData();
    const AnimClipData* FindDestination() const;

    GPUSkinAnimController* animController;
    int layer;
    GPUSkinAnimState animState;
    GPUSkinMaterialData materialData;
    bool canRender = false;

    /// When the fade-in of an upper layer ends, and how far its fade-out has come.
    float layerBlendTime = 0.0f;
    float nullStateBlendWeight = 0.0f;
};

}  // namespace Lightfoot::GPUSkin
