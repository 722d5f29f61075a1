/*
 * Connects the tween components to the scene's lifecycle and to their stored fields. UITweener
 * builds engine tweens and keeps them so that it can end them, while FloatTween and
 * RotateFloatTween pass each enabling, update and disabling on to a motion object.
 * DelaySetDisactive needs no tween and compares the game time with a due time.
 */
#include "client/widgets/controls/tween_components.h"

#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/tween/widget_tweens.h"
#include "engine/ui/canvas/canvas_group.h"

namespace Lightfoot {
namespace {

// Only the speed and the count of enabled components are used here; each FloatTween moves by its
// own `phase`.
Korbelt::FloatTweenShared floatShared;
// Handed to every RotateFloatTween's motion, which is what keeps them in step.
Korbelt::RotateFloatTweenShared rotateShared;

}  // namespace

static void Fields(FieldArchive& archive, UITweenerItem& item) {
    archive.Value("targetRect", item.targetRect);
    archive.Value("moveType", item.moveType);
    archive.Value("distance", item.distance);
    archive.Value("ease", item.ease);
    archive.Value("isAlpha", item.isAlpha);
    archive.Value("alphaEase", item.alphaEase);
    archive.Value("moveTime", item.moveTime);
}

void UITweener::Fields(FieldArchive& archive) {
    archive.Value("itemList", itemList);
}

void UITweener::LateUpdate() {
    // OnEnable only raises the flag, and the entrance starts here, later in the frame. Clearing it
    // in the same step gives one entrance however often the object was enabled in between.
    if (std::exchange(play, false)) {
        Play();
    }
}

void UITweener::Play() {
    KillTweens(true);
    for (const UITweenerItem& item : itemList) {
        if (item.targetRect) {
            StartTween(item);
        }
    }
}

void UITweener::StartTween(const UITweenerItem& item) {
    RectTransform& rect = *item.targetRect;
    Handle<CanvasGroup> group;
    if (item.isAlpha) {
        group = rect.GetGameObject()->GetComponent<CanvasGroup>();
        // An element that fades needs a CanvasGroup, so one is added when it is missing.
        group = group ? group : rect.GetGameObject()->AddComponent<CanvasGroup>();
    }
    const EntranceTweens tweens = TweenEntrance(
        rect, group.Get(),
        {ToUnderlying(item.moveType), static_cast<float>(item.distance), item.ease, item.alphaEase, item.moveTime});
    // Without a group there is no fade to keep, only the slide.
    if (group) {
        tweenerList.push_back(tweens.fade);
    }
    tweenerList.push_back(tweens.slide);
}

void UITweener::KillTweens(bool complete) {
    // The list is emptied before the first tween is ended, so that anything a completion starts
    // goes into a fresh list and does not disturb this loop.
    for (const Tween& tween : std::exchange(tweenerList, {})) {
        tween.Kill(complete);
    }
}

void FloatTween::SetSpeed(int newSpeed) {
    floatShared.speed = newSpeed;
}

int FloatTween::GetSpeed() {
    return floatShared.speed;
}

void FloatTween::Fields(FieldArchive& archive) {
    Korbelt::FloatTweenSettings& settings = motion.settings;
    archive.Value("distance", settings.distance);
    archive.Value("zh", settings.zh);
    archive.Value("vn", settings.vn);
    archive.Value("th", settings.th);
    archive.Value("id", settings.id);
    archive.Value("en", settings.en);
    // The move time lies in the motion itself and not in its settings, though the archive keeps
    // all these values side by side.
    archive.Value("move_time", motion.move_time);
    archive.Value("text_length_move", settings.text_length_move);
    archive.Value("is_hor", settings.is_hor);
    archive.Value("adaptationWidthOrHeightMove", settings.adaptationWidthOrHeightMove);
    archive.Value("extendedWidthOrHeight", settings.extendedWidthOrHeight);
}

void FloatTween::OnEnable() {
    motion.Enable(phase);
    // Paired with the decrement in OnDisable; the two must stay balanced for the count to hold.
    ++floatShared.behaviourCount;
}

void FloatTween::Start() {
    if (const Handle<RectTransform> rect = GetGameObject()->GetComponent<RectTransform>()) {
        motion.Awake(*rect);
    }
}

void FloatTween::Update() {
    motion.Update(phase);
}

void FloatTween::OnDisable() {
    --floatShared.behaviourCount;
    motion.Disable();
}

void RotateFloatTween::OnEnable() {
    motion.Enable(rotateShared);
}

void RotateFloatTween::Start() {
    motion.Awake(*GetTransform());
}

void RotateFloatTween::Update() {
    motion.Update(rotateShared, *GetTransform());
}

void RotateFloatTween::OnDisable() {
    motion.Disable(rotateShared);
}

void DelaySetDisactive::Fields(FieldArchive& archive) {
    archive.Value("delayTime", delayTime);
}

void DelaySetDisactive::OnEnable() {
    // Set anew at each enabling: with a delay of 5, an object enabled at 12 goes off at the first
    // update from 17 on. A delay of zero or less switches it off at its first update.
    dueTime = Time::GetTime() + delayTime;
}

void DelaySetDisactive::Update() {
    if (Time::GetTime() >= dueTime) {
        GetGameObject()->SetActive(false);
    }
}

}  // namespace Lightfoot
