#pragma once

#include <array>

#include "engine/scene/rect_transform.h"
#include "engine/tween/tween.h"

namespace Lightfoot::Korbelt {

/// The phase that every marquee of one host class shares, so that they all move in step.
struct FloatTweenShared {
    /// From -1 to 1 and back.
    float floatValue = 0.0f;
    /// Raised at every enable and never lowered.
    int behaviourCount = 0;
    /// Reset to 1 at every release; nothing reads it.
    int speed = 1;
};

/// The settings of a marquee, as a template gives them.
struct FloatTweenSettings {
    /// Half the travel, in local units.
    float distance = 10.0f;
    /// Above 0: move only while the box is at least this long along the axis.
    float text_length_move = 0.0f;
    bool is_hor = false;
    // Whether to move in each interface language: 0, 2, 3, 4 and 5.
    bool zh = false;
    bool vn = false;
    bool th = false;
    bool id = false;
    bool en = false;
    /// Derives the distance from the box's length.
    bool adaptationWidthOrHeightMove = false;
    int extendedWidthOrHeight = 8;
};

/// Slides a rectangle back and forth along one axis, for text too long for its box. Whether it moves depends on the
/// interface language, or on the box's length when one is set. The host joins its update list while enabled and calls
/// these in its life cycle. Main thread only.
class FloatTweenMotion {
public:
    void Awake(RectTransform& rect);

    /// Starts a tween of the shared phase, which must outlive it.
    void Enable(FloatTweenShared& shared);
    void Disable();
    void Update(const FloatTweenShared& shared);

    /// Everything back to its value when created, except a running tween, which Disable still has to end.
    void Reset();

    FloatTweenSettings settings;
    float move_time = 6.0f;
    bool do_move = false;
    int cur_language = 0;

private:
    float MeasureLength() const;

    Handle<RectTransform> rectTransform;
    Vector3 originalPos;
    Vector3 move_pos;
    Vector2 lastSize;
    float pivot_x = 0.5f;
    /// Starts high, so that the box is measured in the first frame.
    int update_time = 11;
    Tween calcVal;
};

/// What every wobbling node of one host class shares: one tween steps one counter for all of them.
struct RotateFloatTweenShared {
    static constexpr std::array<float, 17> rotateVal{0.0f,  6.2f,   11.2f,  13.8f,  15.0f,  13.8f,  11.2f, 6.2f, 0.0f,
                                                     -6.2f, -11.2f, -13.8f, -15.0f, -13.8f, -11.2f, -6.2f, 0.0f};

    int rotateFloatValue = 0;
    int rotateBehaviourCount = 0;
    /// Seconds of one pass of the shared tween.
    float speed = 1.0f;
    int rotateTabCount = 0;
    Tween calcVal;
};

/// Wobbles a node about its z axis through the table twice, then rests, over and over.
class RotateFloatTweenMotion {
public:
    void Awake(Transform& transform);
    void Enable(RotateFloatTweenShared& shared) const;
    void Disable(RotateFloatTweenShared& shared) const;
    void Update(RotateFloatTweenShared& shared, Transform& transform) const;

    Vector3 originalRotate;
};

/// Says when, in real time, a node that was just enabled is to be switched off.
struct DelayedDeactivation {
    void Arm();
    bool IsDue() const;

    /// Seconds.
    float delayTime = 5.0f;
    float timeStamp = 0.0f;
};

/// Measures the frame rate over a period of unscaled time; a long frame counts only up to a threshold.
struct FrameRateSampler {
    void Restart();

    /// Returns the rate when a period has just ended, else a negative number.
    int Sample(float unscaledDelta);

    /// Seconds; a change takes effect with the next period.
    float samplePeriod = 60.0f;
    float thresholdDeltaTime = 0.1f;
    float sampleTimeLeft = 0.0f;
    float sampleAccumTime = 0.0f;
    int sampleFrameCount = 0;
};

}  // namespace Lightfoot::Korbelt
