#pragma once

#include "engine/scrolling/accordion_logic.h"
#include "engine/ui/widgets/toggle.h"

namespace Vellum {
class HorizontalOrVerticalLayoutGroup;
class LayoutElement;
class ScrollRect;
}  // namespace Vellum

namespace Lightfoot::Korbelt {

/// How the sections of the accordion below it open and close.
class Accordion final : public Behaviour, public AccordionSettings {
    VELLUM_CLASS(Accordion, Behaviour)
public:
    Accordion() { transitionDuration = 0.3f; }

private:
    void Fields(FieldArchive& archive) override;
};

/// The header of a section of an accordion: a toggle that opens and closes its content, whose object carries a layout
/// element and a layout group, and that scrolls an opening section into view. The header and its content are children
/// of the scroll content, one after the other.
class AccordionElement final : public Toggle, private AccordionSectionLogic {
    VELLUM_CLASS(AccordionElement, Toggle)
public:
    /// Shows the present state again.
    void Refresh() { OnValueChanged(GetIsOn()); }

private:
    void Awake() override;
    void Update() override;
    void Fields(FieldArchive& archive) override;
    void OnValueChanged(bool state);

    float GetExpandedHeight() override;
    void SetHeight(float height) override;
    void SetSpacingShare(float share) override;
    void SetContentActive(bool isActive) override;
    Extent MeasureExtent() const override;

    Handle<LayoutElement> content;
    Handle<HorizontalOrVerticalLayoutGroup> contentLayout;
    float layoutSpacing = 0.0f;
    Handle<Accordion> accordion;
    Handle<ScrollRect> scrollRect;
};

}  // namespace Lightfoot::Korbelt
