#pragma once

#include <vector>

#include "client/korbelt/ui/ui_tweens.h"
#include "engine/scene/behaviour.h"
#include "engine/tween/tween.h"

namespace Lightfoot {

/// The side from which an element of a UITweener slides in.
LIGHTFOOT_ENUM(MoveTypeEnum, int, LeftToRight, RightToLeft, TopToDown, DownToTop);

/// One element that a UITweener brings in.
struct UITweenerItem {
    Handle<RectTransform> targetRect;
    MoveTypeEnum moveType = MoveTypeEnum::LeftToRight;
    /// Anchored units from its place at the start.
    int distance = 0;
    Ease ease = Ease::Default;
    bool isAlpha = false;
    Ease alphaEase = Ease::Default;
    /// Seconds, for the slide and the fade alike.
    float moveTime = 0.0f;
};

/// Slides its elements into their places, and fades in those that ask for it, after every enabling.
class UITweener final : public Behaviour {
    VELLUM_CLASS(UITweener, Behaviour)
public:
    /// Brings a running entrance home first, so that its elements' places are read where they belong.
    void Play();

    std::vector<UITweenerItem> itemList;

private:
    void Fields(FieldArchive& archive) override;
    void OnEnable() override { play = true; }
    void LateUpdate() override;
    void OnDestroy() override { KillTweens(false); }

    void StartTween(const UITweenerItem& item);
    void KillTweens(bool complete);

    std::vector<Tween> tweenerList;
    bool play = false;
};

/// Slides a text back and forth without end, in the interface languages that it names or while it is too long for its
/// box. Each moves on its own sweep, from the moment it is enabled.
class FloatTween final : public Behaviour {
    VELLUM_CLASS(FloatTween, Behaviour)
public:
    /// Kept for the scripts; the slide does not read it.
    static void SetSpeed(int newSpeed);
    static int GetSpeed();

    float GetDistance() const { return motion.settings.distance; }
    void SetDistance(float value) { motion.settings.distance = value; }
    bool GetIsHor() const { return motion.settings.is_hor; }
    void SetIsHor(bool value) { motion.settings.is_hor = value; }

private:
    void Fields(FieldArchive& archive) override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    Korbelt::FloatTweenMotion motion;
    /// Its own phase alone: the count of enabled ones and the speed belong to the class.
    Korbelt::FloatTweenShared phase;
};

/// Shakes its object about z from a table of angles, in bursts; all of them in step.
class RotateFloatTween final : public Behaviour {
    VELLUM_CLASS(RotateFloatTween, Behaviour)
private:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    Korbelt::RotateFloatTweenMotion motion;
};

/// Switches its object off `delayTime` seconds of game time after each switching on.
class DelaySetDisactive final : public Behaviour {
    VELLUM_CLASS(DelaySetDisactive, Behaviour)
public:
    float delayTime = 5.0f;

private:
    void Fields(FieldArchive& archive) override;
    void OnEnable() override;
    void Update() override;

    float dueTime = 0.0f;
};

}  // namespace Lightfoot
