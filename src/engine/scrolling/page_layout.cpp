/*
 * Computes where equal pages lie when each can rest in the middle of the view. Half the difference
 * between view and page is kept free at both ends, so a page of progress is exactly one pitch of
 * scrolling, and the middle page and the pull build on that. The pitch is a divisor here and must
 * not be zero.
 */
#include "engine/scrolling/page_layout.h"

#include "engine/scene/time.h"
#include "engine/ui/controls/with_axis.h"

namespace Vellum {
namespace {

/// Times the snap speed, this is the distance from which the pull lands at once.
constexpr float kLandingFactor = 0.03f;

Vector3 GetWorldCenter(const RectTransform& rect) {
    return rect.TransformPoint(ToVector3(rect.GetRect().Center()));
}

}  // namespace

Vector2 PageLayout::MeasureContent(const ScrollRectLogic& scrollRect, int pageCount) const {
    const float page = pageSize[GetAxis()];
    // Three pages of 300 with spacing 20 make a row of 940. A view of 500 adds 200, and the 640
    // then hidden are two pitches of 320.
    const float row = page * static_cast<float>(pageCount) + spacing * static_cast<float>(std::max(pageCount - 1, 0));
    return WithAxis(pageSize, GetAxis(), row + (GetViewSize(scrollRect) - page));
}

ListViewLogic::Range PageLayout::FindVisiblePages(ScrollRectLogic& scrollRect) const {
    const float view = GetViewSize(scrollRect);
    const float margin = view - pageSize[GetAxis()];
    const float edge = scrollRect.GetNormalizedPosition(GetAxis()) * GetHiddenSize(scrollRect) + margin / 2.0f;
    // A page counts as visible until the middle of the gap beside it passes the view's edge. Three
    // pages of 300 with spacing 20 in an unscrolled view of 500 give {-1, 2}, so the caller has to
    // clamp.
    return {FloorToInt((edge - (margin - spacing / 2.0f)) / GetPitch()),
            FloorToInt((edge + view - (margin + spacing / 2.0f)) / GetPitch() + 1.0f)};
}

int PageLayout::FindMiddlePage(ScrollRectLogic& scrollRect) const {
    return FloorToInt(GetProgress(scrollRect) + 0.5f);
}

Vector2 PageLayout::GetPageOffset(int index) const {
    return WithAxis({}, GetAxis(), GetPitch() * static_cast<float>(index));
}

void PageLayout::PlacePage(const ScrollRectLogic& scrollRect, RectTransform& page, int index) const {
    page.SetAnchorMin({});
    page.SetAnchorMax({});
    page.SetSizeDelta(pageSize);
    page.SetPivot({0.5f, 0.5f});
    page.SetAnchoredPosition(WithAxis(pageSize, GetAxis(), GetViewSize(scrollRect)) / 2.0f + GetPageOffset(index));
}

void PageLayout::ScalePage(const ScrollRectLogic& scrollRect, RectTransform& page) const {
    if (scaleRange > 0.0f) {
        const float distance = std::abs((GetWorldCenter(page) - GetWorldCenter(*scrollRect.GetViewRect()))[GetAxis()]);
        // At a distance of scaleRange the scale is 0.5 and at three times that 0.25, but it never
        // falls below pageScale.
        page.SetLocalScale(Vector3::kOne * std::max(pageScale, 1.0f / (distance / scaleRange + 1.0f)));
    }
}

void PageLayout::PullToPage(ScrollRectLogic& scrollRect) const {
    if (!snapping || GetPitch() == 0.0f) {
        return;
    }
    RectTransform& content = *scrollRect.GetContent();
    const float current = content.GetAnchoredPosition()[GetAxis()];
    // Relies on content anchored at its centre, as RefreshSize sets it: with 640 hidden and a
    // pitch of 320, pages 0, 1 and 2 rest at 320, 0 and -320.
    float target = GetHiddenSize(scrollRect) / 2.0f - Round(GetProgress(scrollRect)) * GetPitch();
    // The pull covers a share of the gap each frame and would only creep closer, so the last
    // stretch is jumped: 0.3 units at a snapSpeed of 10.
    if (std::abs(target - current) > snapSpeed * kLandingFactor) {
        target = Lerp(current, target, Time::GetDeltaTime() * snapSpeed);
    }
    content.SetAnchoredPosition(WithAxis(content.GetAnchoredPosition(), GetAxis(), target));
}

float PageLayout::GetViewSize(const ScrollRectLogic& scrollRect) const {
    return scrollRect.GetViewRect()->GetSize()[GetAxis()];
}

float PageLayout::GetHiddenSize(const ScrollRectLogic& scrollRect) const {
    return scrollRect.GetContent()->GetSize()[GetAxis()] - GetViewSize(scrollRect);
}

float PageLayout::GetProgress(ScrollRectLogic& scrollRect) const {
    return scrollRect.GetNormalizedPosition(GetAxis()) * GetHiddenSize(scrollRect) / GetPitch();
}

}  // namespace Vellum
