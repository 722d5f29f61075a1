#pragma once

#include <vector>

#include "client/rgui/core/components/rgui_com.h"
#include "engine/animation/animator/animator.h"
#include "engine/animation/clips/animation.h"

namespace Lightfoot {

/// A magic circle on the ground, for both toolkits: sized on the ground plane, turned about the vertical axis, and
/// played so that its animation runs over a given time. Main thread only.
class FazhenBase {
public:
    /// x from x, and both y and z from y. Nothing while either component of the original size is 0.
    void SetSize(Vector2 size);

    /// Keeps the other two world angles.
    void SetRotateY(float angle);

    /// Runs the animation once over `totalTime` seconds, already `elapseTime` in. Without an animator it plays the clip
    /// players instead, from their starts.
    void Play(float elapseTime, float totalTime);

    /// The size at which the scale is 1.
    Vector2 originalSize;
    Handle<Animator> animator;

protected:
    FazhenBase() = default;
    ~FazhenBase() = default;

    virtual Handle<Transform> GetCircleTransform() const = 0;
    virtual std::vector<Handle<Animation>> GetAnimations() const = 0;

    /// The speed and length of the animator's present state, as the circle is made.
    void TakeOriginalState();

    float originalSpeed = 1.0f;
    float originalTime = 0.0f;
    float initSpeed = -1.0f;
};

/// The circle of an engine template.
class Fazhen final : public Behaviour, public FazhenBase {
    VELLUM_CLASS(Fazhen, Behaviour)
public:
    void SetInitSpeed(float speed) { initSpeed = speed; }

private:
    void Awake() override { TakeOriginalState(); }
    void Fields(FieldArchive& archive) override;

    Handle<Transform> GetCircleTransform() const override { return GetTransform(); }
    /// On the object and its active children.
    std::vector<Handle<Animation>> GetAnimations() const override;
};

struct FazhenItem {
    Vector2 originalSize;
    uint16_t animatorID = 0;
};

void Fields(RGUIArchive& archive, FazhenItem& item);

/// The circle of an RGUI template. Its clip players include the inactive ones.
class RGUIFazhen final : public RGUICom, public FazhenBase {
public:
    void ReadInPool(int index) override;
    void OnLinkInNodeTree() override;
    void OnAwakeInNodeTree() override { TakeOriginalState(); }

private:
    Handle<Transform> GetCircleTransform() const override { return GetTransform(); }
    std::vector<Handle<Animation>> GetAnimations() const override;

    int animatorID = 0;
};

}  // namespace Lightfoot
