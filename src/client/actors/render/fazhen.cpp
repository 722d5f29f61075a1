/*
 * Scales, turns and times a magic circle through whichever transform and clip players the derived
 * class supplies. Play stretches the animation to the requested time from the speed and length
 * that TakeOriginalState recorded, so the animator has to be known before the circle awakes. The
 * RGUI variant gets its animator by resolving a link id from its pool item, the engine variant
 * from its own fields.
 */
#include "client/actors/render/fazhen.h"

#include <limits>

#include "client/rgui/core/nodes/rgui_node.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {
namespace {

/// The least positive float: a total time up to it counts as none.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

}  // namespace

void FazhenBase::TakeOriginalState() {
    if (animator) {
        const AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
        originalSpeed = state.speed;
        originalTime = state.length;
    }
}

void FazhenBase::SetSize(Vector2 size) {
    // A circle sized on one axis only would divide by zero on the other.
    if (originalSize.x == 0.0f || originalSize.y == 0.0f || (size.x == 0.0f && size.y == 0.0f)) {
        return;
    }
    // With an original size of (2, 2), a size of (4, 6) gives the scale (2, 3, 3).
    const float depth = size.y / originalSize.y;
    GetCircleTransform()->SetLocalScale({size.x / originalSize.x, depth, depth});
}

void FazhenBase::SetRotateY(float angle) {
    const Handle<Transform> transform = GetCircleTransform();
    const Vector3 angles = transform->GetEulerAngles();
    transform->SetEulerAngles({angles.x, angle, angles.z});
}

void FazhenBase::Play(float elapseTime, float totalTime) {
    if (animator) {
        if (totalTime <= kEpsilon) {
            return;
        }
        // Based on the recorded speed, not the current one, so repeated calls don't multiply up.
        // With speed 1 and length 2, a total time of 4 gives speed 0.5, and an elapsed time of 1
        // starts the state at 0.25 of its length.
        animator->speed = originalSpeed * (originalTime / totalTime);
        const float elapsed = elapseTime > kEpsilon ? elapseTime : 0.0f;
        animator->Play(animator->GetCurrentAnimatorStateInfo(0).fullPathHash, 0, elapsed / totalTime);
        return;
    }
    if (totalTime == 0.0f) {
        return;
    }
    for (const Handle<Animation>& animation : GetAnimations()) {
        for (AnimationState& state : animation->GetStates()) {
            // Read once, from the first state met, because the assignment below overwrites the
            // speeds and a later Play would scale the scaled value. A speed given through
            // SetInitSpeed, if not negative, is used instead.
            if (initSpeed < 0.0f) {
                initSpeed = state.speed;
            }
            state.speed = state.GetLength() / totalTime * initSpeed;
        }
        animation->Play();
    }
}

void Fazhen::Fields(FieldArchive& archive) {
    archive.Value("originalSize", originalSize);
    archive.Value("animator", animator);
}

std::vector<Handle<Animation>> Fazhen::GetAnimations() const {
    return GetGameObject()->GetComponentsInChildren<Animation>();
}

void Fields(RGUIArchive& archive, FazhenItem& item) {
    archive.Indexed("originalSize", item.originalSize);
    archive.Link("animator", item.animatorID, kAsUInt16);
}

void RGUIFazhen::ReadInPool(int index) {
    const FazhenItem& item = GetItem<FazhenItem>(index);
    originalSize = item.originalSize;
    animatorID = item.animatorID;
}

void RGUIFazhen::OnLinkInNodeTree() {
    // A link that leads to no node or object leaves `animator` alone, and Play then falls back to
    // the clip players.
    if (const RGUINode* linked = node->GetLinkEntityNode(animatorID)) {
        if (const Handle<GameObject> object = linked->GetGameObject()) {
            animator = object->GetComponent<Animator>();
        }
    }
}

std::vector<Handle<Animation>> RGUIFazhen::GetAnimations() const {
    return GetGameObject()->GetComponentsInChildren<Animation>(/*includeInactive=*/true);
}

}  // namespace Lightfoot
