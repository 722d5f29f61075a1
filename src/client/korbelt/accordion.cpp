/*
 * Opens and closes the sections of an accordion as their header toggles change. AccordionElement
 * gives AccordionSectionLogic its measurements and setters: a change of the toggle begins a
 * transition, and Update carries it on. The overrides use content without testing it, so the
 * callers into that logic test it first.
 */
#include "client/korbelt/accordion.h"

#include "base/log.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/ui/layout/layout_groups.h"
#include "engine/ui/widgets/scroll_rect.h"

namespace Lightfoot::Korbelt {
namespace {

float GetPreferredHeight(const RectTransform& rect) {
    return LayoutRebuilder::Measure(rect, 1).preferredSize;
}

}  // namespace

void Accordion::Fields(FieldArchive& archive) {
    archive.Value("transitionType", transitionType);
    archive.Value("transitionDuration", transitionDuration);
}

void AccordionElement::Fields(FieldArchive& archive) {
    Toggle::Fields(archive);
    archive.Value("content", content);
}

void AccordionElement::Awake() {
    Toggle::Awake();
    // Without content no listener is added, and the tests in Update and OnValueChanged keep the
    // section logic from running.
    if (!content) {
        Log::Error("[AccordionElement] content没有指定LayoutElement，将导致BUG!!!, {0}", GetGameObject()->GetName());
        return;
    }
    contentLayout = content->GetGameObject()->GetComponent<HorizontalOrVerticalLayoutGroup>();
    // Has to be read before the first transition below, since SetSpacingShare changes the layout's
    // own spacing.
    layoutSpacing = contentLayout ? contentLayout->spacing : 0.0f;
    accordion = GetGameObject()->GetComponentInParent<Accordion>(true);
    scrollRect = GetGameObject()->GetComponentInParent<ScrollRect>(true);
    onValueChanged.Add(this, &AccordionElement::OnValueChanged);
    // The direct call brings the section in line with the state the toggle starts in, using the
    // handles found above.
    OnValueChanged(GetIsOn());
}

void AccordionElement::Update() {
    // This toggle is off, so one that is on must be another section's. Giving up the scroll here
    // leaves the shared scroll view to that section.
    if (!GetIsOn() && GetGroup() && GetGroup()->AnyTogglesOn()) {
        StopScrolling();
    }
    if (content) {
        UpdateSection(scrollRect ? &*scrollRect : nullptr);
    }
}

void AccordionElement::OnValueChanged(bool state) {
    if (content) {
        // The conditional yields a copy of the settings as they are now. Without an Accordion
        // above, the defaults of AccordionSettings apply, as the 0.3 is set in Accordion's
        // constructor.
        BeginTransition(accordion ? *accordion : AccordionSettings(), state);
    }
}

// Swaps in kNaturalHeight while measuring, so that the height a transition last set does not pass
// for the content's own, then puts the present size back.
float AccordionElement::GetExpandedHeight() {
    const Vector2 present = content->GetPreferredSize();
    content->SetPreferredSize({present.x, kNaturalHeight});
    const float natural = GetPreferredHeight(*content->GetGameObject()->GetRectTransform());
    content->SetPreferredSize(present);
    return natural;
}

void AccordionElement::SetHeight(float height) {
    content->SetPreferredSize({content->GetPreferredSize().x, height});
}

void AccordionElement::SetSpacingShare(float share) {
    if (contentLayout) {
        // Scales the spacing kept from Awake, not the present one, so repeated calls do not
        // compound: with 8, a share of 0.5 gives 4 each time.
        contentLayout->spacing = layoutSpacing * share;
        contentLayout->SetDirty();
    }
}

void AccordionElement::SetContentActive(bool isActive) {
    content->GetGameObject()->SetActive(isActive);
}

// Adds up the active children in order. With a header of 40, its content of 100, a last header of
// 40 and a spacing of 5, the first section gets top 0 and bottom 150, the gap after it included,
// and the total is 190. Without a scroll content the default Extent is returned.
AccordionSectionLogic::Extent AccordionElement::MeasureExtent() const {
    Extent extent;
    const Handle<RectTransform> list = scrollRect ? scrollRect->GetContent() : nullptr;
    if (!list) {
        return extent;
    }
    const Handle<HorizontalOrVerticalLayoutGroup> layout =
        list->GetGameObject()->GetComponent<HorizontalOrVerticalLayoutGroup>();
    const int childCount = list->GetChildCount();
    for (int index = 0; index < childCount; ++index) {
        const Handle<Transform> child = list->GetChild(index);
        if (!child->GetGameObject()->IsActiveInHierarchy()) {
            continue;
        }
        // Taken before this child's height is added, so that top is the header's upper edge;
        // bottom is taken after the addition.
        if (child == GetTransform()) {
            extent.top = extent.total;
        }
        const Handle<RectTransform> rect = child.As<RectTransform>();
        const bool isLast = index == childCount - 1;
        extent.total += (rect ? GetPreferredHeight(*rect) : 0.0f) + (layout && !isLast ? layout->spacing : 0.0f);
        if (child == content->GetTransform()) {
            extent.bottom = extent.total;
        }
    }
    return extent;
}

}  // namespace Lightfoot::Korbelt
