/*
 * Moves and times interface nodes for hosts that call in from their own life cycle. In both
 * motions Awake records the resting pose, Enable starts or joins an endless tween that writes to a
 * shared struct, and Update works out the pose from the recorded one, so that steps do not add up.
 * The marquee runs a tween for each instance, the wobble a single one for all that share its
 * struct. The deactivation timer and the frame rate sampler only keep time and leave it to the
 * host to act.
 */
#include "client/korbelt/ui/ui_tweens.h"
#include <algorithm>

#include "base/numbers.h"
#include "client/shell/srp_player_prefs.h"
#include "engine/scene/time.h"
#include "engine/tween/tweens.h"

namespace Lightfoot::Korbelt {
namespace {

constexpr float kCentredPivot = 0.5f;
constexpr int kFramesBetweenMeasures = 9;
// Squared because it is compared with SqrMagnitude: sizes less than 0.00001 apart count as the
// same.
constexpr float kSameSizeSquared = 0.00001f * 0.00001f;

enum Language : int { kChinese = 0, kVietnamese = 2, kThai = 3, kIndonesian = 4, kEnglish = 5 };

bool MovesIn(const FloatTweenSettings& settings, int language) {
    switch (language) {
        case kChinese:
            return settings.zh;
        case kVietnamese:
            return settings.vn;
        case kThai:
            return settings.th;
        case kIndonesian:
            return settings.id;
        case kEnglish:
            return settings.en;
        // A language without a flag of its own stays still, as does the -1 that Enable reads when
        // none is stored.
        default:
            return false;
    }
}

}  // namespace

void FloatTweenMotion::Awake(RectTransform& rect) {
    originalPos = rect.GetLocalPosition();
    move_pos = originalPos;
    rectTransform = &rect;
    pivot_x = rect.GetPivot().x;
    if (pivot_x != kCentredPivot) {
        lastSize = rect.GetSize();
    }
}

void FloatTweenMotion::Enable(FloatTweenShared& shared) {
    if (move_time <= 0.0f) {
        move_time = 1.0f;
    }
    // Each instance runs its own tween, yet all of them write the one shared phase.
    calcVal = Tweens::FromTo(-1.0f, 1.0f, move_time, [&shared](float value) { shared.floatValue = value; })
                  .SetLoops(Tween::kEndless, LoopType::Yoyo)
                  .SetEase(Ease::Linear);
    ++shared.behaviourCount;
    cur_language = SRPPlayerPrefs::GetInt("UseLanguage", -1);
    do_move = MovesIn(settings, cur_language);
    // A length limit overrides the language: with a limit of 100 a box of 120 moves in any
    // language and one of 80 in none.
    if (settings.text_length_move > 0.0f) {
        do_move = MeasureLength() >= settings.text_length_move;
    }
}

// The rectangle stays where the last Update put it; a later Update places it from the recorded
// base again.
void FloatTweenMotion::Disable() {
    if (calcVal.IsActive()) {
        calcVal.Kill();
    }
    calcVal = {};
}

void FloatTweenMotion::Update(const FloatTweenShared& shared) {
    if (!rectTransform) {
        return;
    }
    RectTransform& rect = *rectTransform;
    // After a reset to 0 the tenth Update measures again, as the counter has to exceed 9.
    if (settings.text_length_move > 0.0f && ++update_time > kFramesBetweenMeasures) {
        update_time = 0;
        const float length = MeasureLength();
        if (length >= settings.text_length_move) {
            do_move = true;
            if (settings.adaptationWidthOrHeightMove) {
                // Half of what exceeds the limit plus a margin: length 140, limit 100 and an extra
                // of 8 give 28, a slide from -28 to 28.
                settings.distance =
                    (length - settings.text_length_move) * 0.5f + static_cast<float>(settings.extendedWidthOrHeight);
            }
        } else {
            // The position is put back only at the change from moving to still; after that the
            // rectangle is left alone.
            if (do_move) {
                rect.SetLocalPosition(originalPos);
            }
            do_move = false;
        }
    }
    if (!do_move) {
        return;
    }
    const float travel = shared.floatValue * settings.distance;
    if (!settings.is_hor) {
        rect.SetLocalPosition({originalPos.x, originalPos.y + travel, originalPos.z});
        return;
    }
    const Vector2 size = rect.GetSize();
    if (pivot_x != kCentredPivot && (size - lastSize).SqrMagnitude() >= kSameSizeSquared) {
        // A box that grows from one edge moves its text's centre, so the base of the slide moves with it.
        rect.SetLocalPosition(originalPos);
        const float overhang = size.x - settings.text_length_move;
        if (pivot_x == 0.0f || pivot_x == 1.0f) {
            // Half the overhang, away from the pivot's edge: a width of 140 with a limit of 100
            // shifts by -20 for pivot 0 and by 20 for pivot 1. It starts from the resting place
            // just restored, so shifts for earlier sizes do not add up.
            const float shift = overhang * (pivot_x == 0.0f ? -0.5f : 0.5f);
            rect.SetAnchoredPosition(rect.GetAnchoredPosition() + Vector2(shift, 0.0f));
        }
        move_pos = {rect.GetAnchoredPosition().x, rect.GetAnchoredPosition().y, 0.0f};
        lastSize = size;
    }
    rect.SetLocalPosition({move_pos.x + travel, move_pos.y, move_pos.z});
}

void FloatTweenMotion::Reset() {
    // Saved first, because the assignment clears the only handle through which Disable can end the
    // endless tween. The rectangle is forgotten too, so Update does nothing until the next Awake.
    Tween running = calcVal;
    *this = {};
    calcVal = running;
}

float FloatTweenMotion::MeasureLength() const {
    const Vector2 size = rectTransform ? rectTransform->GetSize() : Vector2();
    return settings.is_hor ? size.x : size.y;
}

void RotateFloatTweenMotion::Awake(Transform& transform) {
    originalRotate = transform.GetLocalEulerAngles();
}

void RotateFloatTweenMotion::Enable(RotateFloatTweenShared& shared) const {
    if (shared.rotateBehaviourCount == 0) {
        // The tween's value is ignored; each callback raises the counter by one, however far the
        // tween has come.
        shared.calcVal = Tweens::FromTo(0.0f, 1.0f, shared.speed, [&shared](float) { ++shared.rotateFloatValue; })
                             .SetLoops(Tween::kEndless, LoopType::Yoyo)
                             .SetEase(Ease::Linear);
        shared.rotateTabCount = static_cast<int>(RotateFloatTweenShared::rotateVal.size());
    }
    ++shared.rotateBehaviourCount;
}

void RotateFloatTweenMotion::Disable(RotateFloatTweenShared& shared) const {
    // Calls must pair with Enable, or the count never returns to 0 at the right time. The counter
    // is kept, so the next Enable carries on from the same step.
    if (--shared.rotateBehaviourCount == 0) {
        shared.calcVal.Kill();
        shared.calcVal = {};
    }
}

void RotateFloatTweenMotion::Update(RotateFloatTweenShared& shared, Transform& transform) const {
    // Two runs through the table, then a rest as long, counted in steps of the shared tween.
    const int count = shared.rotateTabCount;
    // The count is 0 until the first Enable, and the remainder below would divide by it.
    if (count <= 0) {
        return;
    }
    // With 17 angles, steps 0 to 33 turn the node, 34 to 68 rest, and 69 starts again at 0.
    if (shared.rotateFloatValue > 4 * count) {
        shared.rotateFloatValue = 0;
    } else if (shared.rotateFloatValue >= 2 * count) {
        return;
    }
    // The remainder gives the second run the same angles: step 20 takes entry 3, which is 13.8
    // degrees.
    const float angle = RotateFloatTweenShared::rotateVal[static_cast<size_t>(shared.rotateFloatValue % count)];
    transform.SetLocalEulerAngles({originalRotate.x, originalRotate.y, originalRotate.z + angle});
}

void DelayedDeactivation::Arm() {
    // Until this has run the time stamp is 0, so IsDue answers true at once.
    timeStamp = Time::GetRealtimeSinceStartup() + delayTime;
}

bool DelayedDeactivation::IsDue() const {
    return Time::GetRealtimeSinceStartup() >= timeStamp;
}

void FrameRateSampler::Restart() {
    sampleAccumTime = 0.0f;
    sampleFrameCount = 0;
    sampleTimeLeft = samplePeriod;
}

int FrameRateSampler::Sample(float unscaledDelta) {
    // The capped time feeds both sums, so a stall of one second counts as 0.1 with the default
    // threshold.
    const float delta = std::min(unscaledDelta, thresholdDeltaTime);
    sampleTimeLeft -= delta;
    sampleAccumTime += delta;
    ++sampleFrameCount;
    if (sampleTimeLeft > 0.0f) {
        return -1;
    }
    // 3600 frames over 60 seconds give 60. Without a Restart beforehand the time left is 0, so the
    // first call already ends a period: one frame of 0.02 seconds gives 50.
    const int rate = RoundToInt(static_cast<float>(sampleFrameCount) / sampleAccumTime);
    Restart();
    return rate;
}

}  // namespace Lightfoot::Korbelt
