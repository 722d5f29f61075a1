/*
 * Opens and folds a row of entries by tweens when the toggle on the same object changes. Each
 * change ends the tweens still running and starts a resize and a slide for every complete entry,
 * with a fade that follows the slide. The tweens are kept in one list, so that the next change or
 * the button's destruction can end them.
 */
#include "client/widgets/controls/shrink_button.h"

#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/widgets/toggle.h"

namespace Lightfoot {
static void Fields(FieldArchive& archive, ShrinkTransList& entry) {
    archive.Value("gameObj", entry.gameObj);
    archive.Value("move", entry.move);
    archive.Value("redPoint", entry.redPoint);
}

void ShrinkButton::Fields(FieldArchive& archive) {
    archive.Value("normalWidth", normalWidth);
    archive.Value("spaceing", spaceing);
    archive.Value("changeTime", changeTime);
    archive.Value("redPoint", redPoint);
    archive.Value("transList", transList);
}

void ShrinkButton::Start() {
    const Handle<Toggle> toggle = GetGameObject()->GetComponent<Toggle>();
    if (!toggle) {
        return;
    }
    // The event reports only changes, so the toggle's present state is applied by hand first.
    ShrinkOrUnShrink(toggle->GetIsOn());
    // The listener holds a handle and tests it, because the toggle may call it after this button
    // is gone.
    toggle->onValueChanged.Add([self = Handle<ShrinkButton>(this)](bool value) {
        if (self) {
            self->ToggleIsOnChange(value);
        }
    });
}

void ShrinkButton::ToggleIsOnChange(bool value) {
    // Must come first: a fold still running would pull against the opening and hide the element at
    // its end.
    ClearTween();
    ShrinkOrUnShrink(value);
    if (value) {
        CheckRedPoint();
    }
}

void ShrinkButton::CheckRedPoint() {
    if (redPoint) {
        redPoint->SetActive(GetRedPoint() == 1);
    }
}

int ShrinkButton::GetRedPoint() const {
    for (const ShrinkTransList& entry : transList) {
        // The dot counts by its own switch, even under an inactive parent, while its entry must
        // really be shown in the hierarchy.
        if (entry.redPoint && entry.redPoint->IsActiveSelf() && entry.gameObj && entry.gameObj->IsActiveInHierarchy()) {
            return 1;
        }
    }
    return 0;
}

void ShrinkButton::ShrinkOrUnShrink(bool value) {
    const int width = value ? normalWidth : -spaceing;
    // With normalWidth 100 and spaceing 10, an open entry goes to width 100 and place -50, a
    // folded one to width -10 and place 0. An odd width is cut towards zero: 101 gives -50.
    const int place = value ? normalWidth / -2 : 0;
    for (const ShrinkTransList& entry : transList) {
        if (entry.gameObj && entry.move && entry.gameObj->GetRectTransform() && entry.move->GetRectTransform()) {
            TweenEntry(entry, static_cast<float>(width), static_cast<float>(place), value);
        }
    }
}

void ShrinkButton::TweenEntry(const ShrinkTransList& entry, float width, float place, bool isOpening) {
    RectTransform& rect = *entry.gameObj->GetRectTransform();
    const Handle<RectTransform> moving = entry.move->GetRectTransform();
    const int halfWidth = normalWidth / 2;
    // The entry fades with the slide. Without half a width to measure it by, it is simply shown or hidden.
    const auto fade = [group = entry.gameObj->GetComponent<CanvasGroup>(), moving, halfWidth, isOpening] {
        // Either object may be destroyed while the tween runs.
        if (!group || !moving) {
            return;
        }
        // With a half width of 50, an element at -25 gives alpha 0.5. Opening ends at -50 with 1,
        // folding at 0 with 0.
        const float share = halfWidth == 0 ? (isOpening ? 1.0f : 0.0f)
                                           : std::abs(moving->GetAnchoredPosition().x) / static_cast<float>(halfWidth);
        group->SetAlpha(share);
    };
    // The slide runs first in each frame, so that the fade reads where it has gone.
    Tween slide = TweenAnchoredPositionX(*moving, place, changeTime).SetUnscaledTime();
    const Tween resize = TweenSizeDelta(rect, {width, rect.GetSizeDelta().y}, changeTime)
                             .SetEase(Ease::InOutQuad)
                             .SetUnscaledTime()
                             .OnUpdate(fade);
    // An opening element is shown before it slides; a folding one is hidden only after its slide,
    // so that it stays visible on the way.
    if (isOpening) {
        entry.move->SetActive(true);
    } else {
        slide = slide.OnComplete([shown = entry.move] {
            if (shown) {
                shown->SetActive(false);
            }
        });
    }
    tweenList.push_back(resize);
    tweenList.push_back(slide);
}

void ShrinkButton::ClearTween() {
    for (const Tween& tween : tweenList) {
        tween.Kill();
    }
    tweenList.clear();
}

}  // namespace Lightfoot
