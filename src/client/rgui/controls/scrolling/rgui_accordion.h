/*
 * Declares the accordion, which only holds settings, and the header of a section, which does the
 * work. Both read their values from records by index. The element looks for its accordion among
 * its node's parents and uses default settings without one.
 */
#pragma once

#include "client/rgui/controls/selectables/rgui_toggle.h"
#include "engine/scrolling/accordion_logic.h"

namespace Lightfoot {

class RGUIDirectionLayoutGroup;
class RGUILayoutElement;
class RGUIScrollRect;

struct AccordionItem : AccordionSettings {};

struct AccordionElementItem {
    ToggleItem toggle;
    int16_t contentLinkID = -1;
};

void Fields(RGUIArchive& archive, AccordionItem& item);
void Fields(RGUIArchive& archive, AccordionElementItem& item);

/// Holds the transition of the sections beneath its node.
class RGUIAccordion final : public RGUICom, public AccordionSettings {
public:
    // The operator is named in full so that only the settings are assigned and the component part
    // is left alone.
    void ReadInPool(int index) override { AccordionSettings::operator=(GetItem<AccordionItem>(index)); }
    void GetInspectorInfo(Transition& transitionType, float& transitionDuration) const {
        // The parameters hide the members of the same name, hence this->.
        transitionType = this->transitionType;
        transitionDuration = this->transitionDuration;
    }
};

/// The header of a section: a toggle that opens and closes a content, whose node carries a layout element.
class RGUIAccordionElement final : public RGUIToggle, private AccordionSectionLogic {
public:
    /// The toggle's values, then the node of the content.
    void GetInspectorInfo(bool& interactable, bool& isOn, RGUINode*& graphicNode, RGUINode*& groupNode,
                          std::vector<RGUINode*>& actives, std::vector<RGUINode*>& deactives, RGUINode*& contentNode,
                          Handle<Animator>& animator, std::string& stateName) const;
    void ReadInPool(int index) override;
    void OnLinkInNodeTree() override;
    void OnAwakeInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnUpdate() override;

private:
    void OnValueChanged(bool state);

    // These overrides are how AccordionSectionLogic drives the section; the ones that touch the
    // content need it to be set.
    float GetExpandedHeight() override;
    void SetHeight(float height) override;
    void SetSpacingShare(float share) override;
    void SetContentActive(bool isActive) override;
    Extent MeasureExtent() const override;

    int contentLinkID = -1;
    Ref<RGUILayoutElement> content;
    Ref<RGUIDirectionLayoutGroup> contentLayout;
    // The content layout's spacing as it was at awake, the full value from which shares are taken.
    float layoutSpacing = 0.0f;
    Ref<RGUIAccordion> accordion;
    Ref<RGUIScrollRect> scrollRect;
};

}  // namespace Lightfoot
