/*
 * Combines the fade and input switches of nested groups, and tells listeners when an active group
 * alters. No combined result is kept: GetEffectOn climbs the parents afresh at each call. The
 * setters share Change, which stores the value and raises the event only for a real difference on
 * an active group.
 */
#include "engine/ui/canvas/canvas_group.h"

#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/guarded_call.h"

namespace Vellum {

Event<const Handle<CanvasGroup>&> CanvasGroup::changed;

CanvasGroup::Effect CanvasGroup::GetEffectOn(const Handle<Transform>& transform) {
    Effect effect;
    for (Handle<Transform> node = transform; node; node = node->GetParent()) {
        const Handle<CanvasGroup> group = node->GetOwner().GetComponent<CanvasGroup>();
        if (!group || !group->IsEnabled()) {
            continue;
        }
        // Alphas multiply, so 0.5 within 0.5 gives 0.25, while a single false settles either
        // switch.
        effect.alpha *= group->alpha;
        effect.interactable &= group->interactable;
        effect.blocksRaycasts &= group->blocksRaycasts;
        // Looked at after the group's own values are counted, so only the groups above it are left
        // out.
        if (group->ignoreParentGroups) {
            break;
        }
    }
    return effect;
}

template <class Value>
void CanvasGroup::Change(Value& field, Value value) {
    // The value is stored before the event and even while the group is inactive; OnEnable then
    // announces it.
    if (std::exchange(field, value) != value && IsActiveAndEnabled()) {
        GuardedInvoke(changed, Handle(this));
    }
}

void CanvasGroup::SetAlpha(float value) {
    Change(alpha, Clamp01(value));
}

void CanvasGroup::SetInteractable(bool value) {
    Change(interactable, value);
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    Change(blocksRaycasts, value);
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    Change(ignoreParentGroups, value);
}

void CanvasGroup::OnEnable() {
    GuardedInvoke(changed, Handle(this));
}

void CanvasGroup::OnDisable() {
    GuardedInvoke(changed, Handle(this));
}

void CanvasGroup::Fields(FieldArchive& archive) {
    archive.Value("alpha", alpha);
    archive.Value("interactable", interactable);
    archive.Value("blocksRaycasts", blocksRaycasts);
    archive.Value("ignoreParentGroups", ignoreParentGroups);
    // The fields are handed over without passing SetAlpha, so the range is enforced here too.
    alpha = Clamp01(alpha);
}

}  // namespace Vellum
