#pragma once

#include "base/event.h"
#include "engine/scene/behaviour.h"

namespace Vellum {

/// Fades its object and all beneath it, and decides whether they take input. A disabled group counts for nothing.
class CanvasGroup final : public Behaviour {
    VELLUM_CLASS(CanvasGroup, Behaviour)
public:
    /// What the groups on and above an object come to.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    /// Raised when an active group is switched or one of its values changes.
    static Event<const Handle<CanvasGroup>&> changed;

    static Effect GetEffectOn(const Handle<Transform>& transform);

    /// Clamped to [0, 1].
    float GetAlpha() const { return alpha; }
    void SetAlpha(float value);
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value);
    bool IsBlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value);
    bool IsIgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldArchive& archive) override;

private:
    template <class Value>
    void Change(Value& field, Value value);

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace Vellum
