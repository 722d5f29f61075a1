#pragma once

#include "base/event.h"
#include "client/korbelt/ui/ui_tweens.h"
#include "client/rgui/core/components/rgui_com.h"

namespace Lightfoot {

/// The language flag of language 2 is not stored.
struct FloatTweenItem {
    float distance = 10.0f;
    float text_length_move = 0.0f;
    bool is_hor = false;
    bool zh = false;
    bool th = false;
    bool id = false;
    bool en = false;
    bool adaptationWidthOrHeightMove = false;
    int extendedWidthOrHeight = 8;
};

struct DelaySetDisactiveItem {
    float delayTime = 5.0f;
};

struct FPSSamplerItem {
    float samplePeriod = 60.0f;
    float thresholdDeltaTime = 0.1f;
};

void Fields(RGUIArchive& archive, FloatTweenItem& item);
void Fields(RGUIArchive& archive, DelaySetDisactiveItem& item);
void Fields(RGUIArchive& archive, FPSSamplerItem& item);

/// Slides its node back and forth, for a label whose text is too long for its box. All of them move in step.
class RGUIFloatTween final : public RGUICom {
public:
    void GetInspectorInfo(float& distance, bool& is_hor, float& move_time, float& text_length_move) const;

    void Release() override {
        shared.speed = 1;
        motion.Reset();
    }
    void ReadInPool(int index) override;
    void OnAwakeInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnUpdate() override { motion.Update(shared); }

    /// What every float tween of the interface shares.
    static inline Korbelt::FloatTweenShared shared;

    Korbelt::FloatTweenMotion motion;
};

/// Wobbles its node about its z axis, in step with every other one.
class RGUIRotateFloatTween final : public RGUICom {
public:
    void Release() override { motion = {}; }
    void OnAwakeInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnUpdate() override;

    static inline Korbelt::RotateFloatTweenShared shared;

    Korbelt::RotateFloatTweenMotion motion;
};

/// Switches its node's object off a while, in real time, after the node was enabled.
class RGUIDelaySetDisactive final : public RGUICom {
public:
    void GetInspectorInfo(float& delayTime) const { delayTime = timer.delayTime; }

    void ReadInPool(int index) override { timer.delayTime = GetItem<DelaySetDisactiveItem>(index).delayTime; }
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnUpdate() override;

    Korbelt::DelayedDeactivation timer;
};

/// Measures the frame rate over a period and tells its listeners.
class RGUIFPSSampler final : public RGUICom {
public:
    void GetInspectorInfo(float& samplePeriod, float& thresholdDeltaTime) const {
        samplePeriod = sampler.samplePeriod;
        thresholdDeltaTime = sampler.thresholdDeltaTime;
    }

    void ReadInPool(int index) override;
    void OnAwakeInNodeTree() override { sampler.Restart(); }
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnLateUpdate() override;

    Korbelt::FrameRateSampler sampler;
    Event<int> FPSEvent;
};

}  // namespace Lightfoot
