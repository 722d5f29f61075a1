#include "client/rgui/scene/animation/rchange_skin_bone.h"

#include <algorithm>

#include "client/shell/timing/srp_time.h"

namespace Lightfoot {
namespace {

constexpr float kSettleSeconds = 1.0f;

}  // namespace

void RChangeSkinBone::OnDisable() {
    if (state == State::Optimizing) {
        state = State::None;
        RChangeSkinBones::RemoveChangeSkin(*this);
    }
}

void RChangeSkinBone::Update() {
    if (state == State::WaitOptimize && SRPTime::GetFrameTime() > nextOptimzeTime) {
        state = State::Optimizing;
        RChangeSkinBones::AddChangeSkin(*this);
    }
}

void RChangeSkinBone::CheckNeedOptimize() {
    if (state == State::None && std::ranges::min(resIds) >= 1) {
        state = State::WaitOptimize;
        nextOptimzeTime = SRPTime::GetFrameTime() + kSettleSeconds;
    }
}

}  // namespace Lightfoot
