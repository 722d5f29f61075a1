#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/enum_names.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {

/// Follows whether an actor with exchangeable parts is ready to have its bones stripped: once it has worn all three
/// for a second. It then waits in RChangeSkinBones. Nothing strips those that wait, so an RGUI actor keeps its bones.
class RChangeSkinBone {
public:
    LIGHTFOOT_MEMBER_ENUM(State, int, None, WaitOptimize, Optimizing);
    LIGHTFOOT_MEMBER_ENUM(SkinType, int, Body, Face, Hair);

    RChangeSkinBone(const Handle<GameObject>& gameObject, std::vector<std::string> exposedTransforms)
        : gameObject(gameObject), exposedTransforms(std::move(exposedTransforms)) {}
    RChangeSkinBone(const RChangeSkinBone&) = delete;
    RChangeSkinBone& operator=(const RChangeSkinBone&) = delete;
    ~RChangeSkinBone() { OnDisable(); }

    State GetState() const { return state; }
    int GetSkinResId(SkinType type) const { return resIds.at(ToUnderlying(type)); }

    // Before and after a part is swapped.
    void OnChangeSkinStart(SkinType type, int resId) { resIds.at(ToUnderlying(type)) = resId; }
    void OnChangeSkinEnd() { CheckNeedOptimize(); }

    void OnEnable() { CheckNeedOptimize(); }
    void OnDisable();
    void Update();

    const Handle<GameObject> gameObject;

    /// The names of the bones that must stay objects.
    const std::vector<std::string> exposedTransforms;

private:
    void CheckNeedOptimize();

    std::array<int, 3> resIds{};
    State state = State::None;
    float nextOptimzeTime = 0.0f;
};

/// The actors whose bones are due to be stripped. Each takes itself out again.
class RChangeSkinBones {
public:
    static void AddChangeSkin(RChangeSkinBone& bone) { changeSkinBoneSet.push_back(&bone); }
    static void RemoveChangeSkin(RChangeSkinBone& bone) { std::erase(changeSkinBoneSet, &bone); }

    static inline std::vector<RChangeSkinBone*> changeSkinBoneSet;
};

}  // namespace Lightfoot
