#include "client/rgui/scene/animation/rchange_skin_bone.h"

#include <algorithm>

#include "client/shell/timing/srp_time.h"
#include "engine/animation/skinning/stripped_skeleton.h"

namespace Lightfoot {
namespace {

constexpr float kSettleSeconds = 1.0f;
constexpr int kOptimizePerFrame = 1;

}  // namespace

void RChangeSkinBone::OnChangeSkinStart(SkinType type, int resId) {
    int& stored = resIds.at(ToUnderlying(type));
    if (resId != stored) {
        DeoptimizeTransformHierarchy();
    }
    stored = resId;
}

void RChangeSkinBone::DeoptimizeTransformHierarchy() {
    if (state != State::Optimized) {
        return;
    }
    state = State::None;
    if (gameObject) {
        StrippedSkeleton::Restore(*gameObject);
    }
}

void RChangeSkinBone::CheckNeedOptimize() {
    if (state == State::None && std::ranges::min(resIds) >= 1) {
        state = State::WaitOptimize;
        nextOptimzeTime = SRPTime::GetFrameTime() + kSettleSeconds;
    }
}

void RChangeSkinBone::Update() {
    if (state == State::WaitOptimize && SRPTime::GetFrameTime() > nextOptimzeTime) {
        state = State::Optimizing;
        RChangeSkinBones::AddChangeSkin(*this);
    }
}

void RChangeSkinBone::Optimize() {
    RChangeSkinBones::RemoveChangeSkin(*this);
    if (state != State::Optimizing) {
        return;
    }
    state = gameObject ? State::Optimized : State::None;
    if (gameObject) {
        StrippedSkeleton::Strip(*gameObject, exposedTransforms);
    }
}

void RChangeSkinBone::StopWaiting() {
    if (state == State::Optimizing) {
        state = State::None;
        RChangeSkinBones::RemoveChangeSkin(*this);
    }
}

void RChangeSkinBones::Update() {
    for (int done = 0; done < kOptimizePerFrame && !changeSkinBoneSet.empty(); ++done) {
        changeSkinBoneSet.front()->Optimize();
    }
}

}  // namespace Lightfoot
