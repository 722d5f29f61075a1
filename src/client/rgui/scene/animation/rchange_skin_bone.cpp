/*
 * Strips an actor's bones once its parts have settled and restores them before a part changes. A
 * bone's own Update moves it from WaitOptimize to Optimizing and into the shared queue, from which
 * RChangeSkinBones::Update takes the front one each frame. The queue holds plain pointers, so an
 * object must leave it before it dies, which StopWaiting does from the destructor.
 */
#include "client/rgui/scene/animation/rchange_skin_bone.h"

#include <algorithm>

#include "base/state_text.h"
#include "client/render/effects/srp_effect.h"
#include "client/shell/timing/srp_time.h"
#include "engine/animation/skinning/stripped_skeleton.h"

namespace Lightfoot {
namespace {

constexpr float kSettleSeconds = 1.0f;
constexpr int kOptimizePerFrame = 1;

/// The service's state, apart from the bones' own.
struct State {
    std::vector<RChangeSkinBone*> changeSkinBoneSet;

    bool operator==(const State&) const = default;
};

State service;
const Base::ServiceStates::Entry entry{"RChangeSkinBones", service};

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
    // Back at None, the next CheckNeedOptimize can start a new wait.
    state = State::None;
    if (gameObject) {
        StrippedSkeleton::Restore(*gameObject);
    }
}

void RChangeSkinBone::CheckNeedOptimize() {
    // A part not yet worn has id 0, so ids 5, 0, 7 start no wait, while 5, 3, 7 do.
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
    // Leaves the queue before anything can return, or RChangeSkinBones::Update would meet the same
    // front entry again.
    RChangeSkinBones::RemoveChangeSkin(*this);
    if (state != State::Optimizing) {
        return;
    }
    state = gameObject ? State::Optimized : State::None;
    if (!gameObject) {
        return;
    }
    // Effects that hang below bones would go with them, so they wait outside the tree meanwhile.
    struct Lifted {
        Handle<Transform> effect;
        Handle<Transform> parent;
    };
    std::vector<Lifted> lifted;
    for (const Handle<SRPEffect>& effect : gameObject->GetComponentsInChildren<SRPEffect>(true)) {
        // Effects on the object itself stay, as only what hangs below it can be stripped.
        if (effect->GetGameObject() != gameObject) {
            lifted.push_back({effect->GetTransform(), effect->GetTransform()->GetParent()});
            effect->GetTransform()->SetParent({}, true);
        }
    }
    StrippedSkeleton::Strip(*gameObject, exposedTransforms);
    for (const Lifted& each : lifted) {
        // An effect may have gone meanwhile. If its parent bone was stripped, it hangs from the
        // actor's object instead.
        if (each.effect) {
            each.effect->SetParent(each.parent ? each.parent : gameObject->GetTransform(), true);
        }
    }
}

void RChangeSkinBone::StopWaiting() {
    // A bone taken out of the queue must wait the full second again, while one in WaitOptimize
    // keeps its time.
    if (state == State::Optimizing) {
        state = State::None;
        RChangeSkinBones::RemoveChangeSkin(*this);
    }
}

// Stays valid through OnGameStop, which assigns to the service's state in place.
const std::vector<RChangeSkinBone*>& RChangeSkinBones::changeSkinBoneSet = service.changeSkinBoneSet;

void RChangeSkinBones::AddChangeSkin(RChangeSkinBone& bone) {
    service.changeSkinBoneSet.push_back(&bone);
}

void RChangeSkinBones::RemoveChangeSkin(RChangeSkinBone& bone) {
    std::erase(service.changeSkinBoneSet, &bone);
}

void RChangeSkinBones::Update() {
    for (int done = 0; done < kOptimizePerFrame && !service.changeSkinBoneSet.empty(); ++done) {
        service.changeSkinBoneSet.front()->Optimize();
    }
}

void RChangeSkinBones::OnGameStop() {
    service = {};
}

}  // namespace Lightfoot
