/*
 * Moves one section between closed and open. BeginTransition sets the end state at once or records
 * a transition, which each UpdateSection carries on through Animate. While the section opens,
 * AdjustScroll may pick a scroll target, which later updates approach.
 */
#include "engine/scrolling/accordion_logic.h"

#include "engine/math/scalar.h"
#include "engine/scene/time.h"

namespace Vellum {
namespace {

/// Normalized units a second.
constexpr float kScrollSpeed = 2.5f;

}  // namespace

void AccordionSectionLogic::BeginTransition(const AccordionSettings& settings, bool opens) {
    if (settings.transitionType == AccordionSettings::Transition::Instant) {
        SetContentActive(opens);
        SetHeight(opens ? kNaturalHeight : 0.0f);
    } else if (settings.transitionType == AccordionSettings::Transition::Tween) {
        transition = {opens, settings.transitionDuration, settings.transitionDuration, Time::GetFrameCount(), {}};
        // Opening switches the content on first so that it can be laid out and measured; closing
        // leaves it on until Animate ends.
        if (opens) {
            SetContentActive(true);
        }
    }
}

void AccordionSectionLogic::UpdateSection(ScrollRectLogic* scrollRect) {
    if (scrollRect && scrollTarget) {
        ApproachScrollTarget(*scrollRect);
    }
    // The content can be measured only after it has been laid out once.
    if (!transition || Time::GetFrameCount() <= transition->firstFrame) {
        return;
    }
    // Copied because Animate clears the transition when its time is up.
    const bool opens = transition->opens;
    Animate();
    if (opens && scrollRect) {
        AdjustScroll(*scrollRect);
    }
}

void AccordionSectionLogic::ApproachScrollTarget(ScrollRectLogic& scrollRect) {
    const float current = scrollRect.GetVerticalNormalizedPosition();
    const float next = MoveTowards(current, *scrollTarget, Time::GetDeltaTime() * kScrollSpeed);
    if (next == *scrollTarget) {
        scrollTarget.reset();
    }
    scrollRect.SetVerticalNormalizedPosition(next);
}

void AccordionSectionLogic::Animate() {
    if (!transition->fullHeight) {
        transition->fullHeight = GetExpandedHeight();
    }
    // The share uses the time left before this frame's deduction: with 0.4 of 0.5 seconds left, an
    // opening section gets a fifth of its full height. A duration of zero is over at once and
    // never reaches the division.
    const Transition now = *transition;
    transition->timeLeft -= Time::GetDeltaTime();
    const bool isOver = transition->timeLeft <= 0.0f;
    const float shareLeft = isOver ? 0.0f : Clamp01(now.timeLeft / now.duration);
    const float openShare = now.opens ? 1.0f - shareLeft : shareLeft;
    SetHeight(*now.fullHeight * openShare);
    SetSpacingShare(openShare);
    if (isOver) {
        transition.reset();
        SetContentActive(now.opens);
    }
}

void AccordionSectionLogic::AdjustScroll(ScrollRectLogic& scrollRect) {
    const Handle<RectTransform> view = scrollRect.GetViewRect();
    const float viewHeight = view ? view->GetSize().y : 0.0f;
    const Extent extent = MeasureExtent();
    const float range = extent.total - viewHeight;
    if (range <= 0.0f) {
        return;
    }
    // Position 1 is the top. With a total of 1000, a view of 400 and a section from 500 to 700,
    // the target becomes 1 - 300 / 600 = 0.5, which shows 300 to 700.
    const float scrolled = range * (1.0f - scrollRect.GetVerticalNormalizedPosition());
    if (extent.top < scrolled || extent.bottom > viewHeight + scrolled) {
        const bool fits = extent.bottom - extent.top < viewHeight;
        scrollTarget = Clamp01(1.0f - (fits ? extent.bottom - viewHeight : extent.top) / range);
    }
}

}  // namespace Vellum
