#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/enum_names.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {

/// Follows whether an actor with exchangeable parts may have its bones stripped: once it has worn all three parts for
/// a second, it waits in RChangeSkinBones, whose step strips all bones but the exposed ones. A part that changes to
/// another one brings the bones back first. Main thread only.
class RChangeSkinBone {
public:
    LIGHTFOOT_MEMBER_ENUM(State, int, None, WaitOptimize, Optimizing, Optimized);
    LIGHTFOOT_MEMBER_ENUM(SkinType, int, Body, Face, Hair);

    RChangeSkinBone(const Handle<GameObject>& gameObject, std::vector<std::string> exposedTransforms)
        : gameObject(gameObject), exposedTransforms(std::move(exposedTransforms)) {}
    RChangeSkinBone(const RChangeSkinBone&) = delete;
    RChangeSkinBone& operator=(const RChangeSkinBone&) = delete;
    /// Its owner lets go of the object only for it to serve other templates, which want their bones.
    ~RChangeSkinBone() {
        OnDestroy();
        DeoptimizeTransformHierarchy();
    }

    State GetState() const { return state; }
    int GetSkinResId(SkinType type) const { return resIds.at(ToUnderlying(type)); }
    bool IsBoneBeOptimized() const { return state == State::Optimized; }

    // Before and after a part is swapped.
    void OnChangeSkinStart(SkinType type, int resId);
    void OnChangeSkinEnd(SkinType /*type*/) { CheckNeedOptimize(); }

    /// Brings the bones back, if they were stripped.
    void DeoptimizeTransformHierarchy();
    /// Starts the wait once all three parts are worn.
    void CheckNeedOptimize();

    void OnEnable() { CheckNeedOptimize(); }
    void OnDisable() { StopWaiting(); }
    void OnDestroy() { StopWaiting(); }
    void Update();

    /// The step of RChangeSkinBones, for one that waits there.
    void Optimize();

    const Handle<GameObject> gameObject;

    /// The names or paths of the bones that must stay objects.
    const std::vector<std::string> exposedTransforms;

private:
    void StopWaiting();

    std::array<int, 3> resIds{};
    State state = State::None;
    float nextOptimzeTime = 0.0f;
};

/// The actors whose bones are due to be stripped, in the order in which they became due.
class RChangeSkinBones {
public:
    static void AddChangeSkin(RChangeSkinBone& bone);
    static void RemoveChangeSkin(RChangeSkinBone& bone);

    /// Strips a few of them each frame, because stripping destroys objects.
    static void Update();
    static void OnGameStop();

    static const std::vector<RChangeSkinBone*>& changeSkinBoneSet;
};

}  // namespace Lightfoot
