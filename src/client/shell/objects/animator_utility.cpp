#include "client/shell/objects/animator_utility.h"

#include <unordered_map>
#include <unordered_set>

#include "base/ordered_map.h"
#include "client/shell/timing/srp_time.h"
#include "engine/animation/animator/animator.h"

namespace Lightfoot {
namespace {

constexpr size_t kMaxCacheRuntimeAnimatorControllerCount = 300;
constexpr float kCleanIntervalSeconds = 5.0f;

StringMap<int> stringIdDic;
/// The keys do not keep their controllers loaded.
std::unordered_map<Handle<RuntimeAnimatorController>, std::unordered_set<int>> animatorParametersDic;
float lastCleanTime = 0.0f;

bool IsCacheFull() {
    return animatorParametersDic.size() >= kMaxCacheRuntimeAnimatorControllerCount;
}

bool MayUse(const Handle<Animator>& animator, int parameterId) {
    Handle<RuntimeAnimatorController> shared;
    return animator && (!AnimatorUtility::TryGetAnimatorSharedController(*animator, shared) ||
                        AnimatorUtility::IsExistsParameter(*animator, shared, parameterId));
}

}  // namespace

int AnimatorUtility::GetStringId(std::string_view name) {
    if (const auto found = stringIdDic.find(name); found != stringIdDic.end()) {
        return found->second;
    }
    return stringIdDic.emplace(name, Animator::StringToHash(name)).first->second;
}

bool AnimatorUtility::IsExistsState(Animator& animator, int stateId) {
    return animator.FindLayerOf(stateId) >= 0;
}

bool AnimatorUtility::HasState(Animator& animator, int layer, int stateId) {
    return animator.HasState(layer, stateId);
}

void AnimatorUtility::CrossFadeInFixedTime(const Handle<Animator>& animator, std::string_view stateName,
                                           float fixedTransitionDuration) {
    if (animator) {
        animator->CrossFadeInFixedTime(GetStringId(stateName), fixedTransitionDuration);
    }
}

void AnimatorUtility::Play(const Handle<Animator>& animator, std::string_view stateName, int layer, int value) {
    if (animator) {
        animator->Play(GetStringId(stateName), layer, static_cast<float>(value));
    }
}

void AnimatorUtility::SetLayerWeight(const Handle<Animator>& animator, std::string_view stateName, float value) {
    if (animator) {
        animator->SetLayerWeight(animator->FindLayerOf(GetStringId(stateName)), value);
    }
}

float AnimatorUtility::GetFloat(const Handle<Animator>& animator, std::string_view name) {
    const int id = GetStringId(name);
    return MayUse(animator, id) ? animator->GetFloat(id) : 0.0f;
}

bool AnimatorUtility::GetBool(const Handle<Animator>& animator, std::string_view name) {
    const int id = GetStringId(name);
    return MayUse(animator, id) && animator->GetBool(id);
}

int AnimatorUtility::GetInteger(const Handle<Animator>& animator, std::string_view name) {
    const int id = GetStringId(name);
    return MayUse(animator, id) ? animator->GetInteger(id) : 0;
}

void AnimatorUtility::SetFloat(const Handle<Animator>& animator, std::string_view name, float value) {
    if (const int id = GetStringId(name); MayUse(animator, id)) {
        animator->SetFloat(id, value);
    }
}

void AnimatorUtility::SetBool(const Handle<Animator>& animator, std::string_view name, bool value) {
    if (const int id = GetStringId(name); MayUse(animator, id)) {
        animator->SetBool(id, value);
    }
}

void AnimatorUtility::SetInteger(const Handle<Animator>& animator, std::string_view name, int value) {
    if (const int id = GetStringId(name); MayUse(animator, id)) {
        animator->SetInteger(id, value);
    }
}

void AnimatorUtility::SetTrigger(const Handle<Animator>& animator, std::string_view name) {
    if (const int id = GetStringId(name); MayUse(animator, id)) {
        animator->SetTrigger(id);
    }
}

void AnimatorUtility::ResetTrigger(const Handle<Animator>& animator, std::string_view name) {
    if (const int id = GetStringId(name); MayUse(animator, id)) {
        animator->ResetTrigger(id);
    }
}

bool AnimatorUtility::TryGetAnimatorSharedController(Animator& animator, Handle<RuntimeAnimatorController>& shared) {
    const auto overriding = animator.GetRuntimeAnimatorController().As<AnimatorOverrideController>();
    shared = overriding ? overriding->GetRuntimeAnimatorController() : nullptr;
    if (!shared) {
        return false;
    }
    if (IsCacheFull() && SRPTime::GetFrameTime() - lastCleanTime > kCleanIntervalSeconds) {
        lastCleanTime = SRPTime::GetFrameTime();
        std::erase_if(animatorParametersDic, [](const auto& entry) { return !entry.first; });
    }
    return !IsCacheFull();
}

bool AnimatorUtility::IsExistsParameter(Animator& animator, const Handle<RuntimeAnimatorController>& shared, int id) {
    if (!shared) {
        return false;
    }
    const auto [entry, isNew] = animatorParametersDic.try_emplace(shared.Uncounted());
    if (isNew) {
        for (const AnimatorControllerParameter& parameter : animator.GetParameters()) {
            entry->second.insert(parameter.nameHash);
        }
    }
    return entry->second.contains(id);
}

}  // namespace Lightfoot
