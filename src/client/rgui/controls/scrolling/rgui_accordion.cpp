/*
 * Opens and closes a section by driving the preferred height of its content. At awake the element
 * finds the content's layout, the accordion that holds the transition and the scroll rect, then
 * listens to its own toggle. A change of the toggle begins a transition, and OnUpdate advances it
 * while the element is enabled. The stepping lies in AccordionSectionLogic, which calls back here
 * to measure the section and to set its height, spacing and activity.
 */
#include "client/rgui/controls/scrolling/rgui_accordion.h"

#include "client/rgui/controls/layout/rgui_layout_element.h"
#include "client/rgui/controls/layout/rgui_layout_group.h"
#include "client/rgui/controls/scrolling/rgui_scroll_rect.h"
#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node.h"

namespace Lightfoot {
namespace {

float GetPreferredHeight(const RGUINode& node) {
    return node.comBlock->GetBlockLayoutElementSize(1).preferredSize;
}

RGUIDirectionLayoutGroup* FindLayout(const RGUINode& node) {
    return ComAs<RGUIDirectionLayoutGroup>(node.GetCom(ComType::DirectionLayoutGroup));
}

}  // namespace

void Fields(RGUIArchive& archive, AccordionItem& item) {
    archive.Value("transitionType", item.transitionType);
    archive.Value("transitionDuration", item.transitionDuration);
}

// The calls follow the order of the record, in which the content's link comes among the toggle's
// own fields.
void Fields(RGUIArchive& archive, AccordionElementItem& item) {
    ToggleItem& toggle = item.toggle;
    archive.Value("interactable", toggle.interactable);
    archive.Value("isOn", toggle.isOn);
    archive.Link("graphic", toggle.graphicLinkId);
    archive.Link("group", toggle.groupLinkId);
    archive.Link("content", item.contentLinkID);
    archive.Links("actives", toggle.activesLinkIds, kAsByte);
    archive.Links("deactives", toggle.deactivesLinkIds, kAsByte);
}

void RGUIAccordionElement::ReadInPool(int index) {
    const auto& item = GetItem<AccordionElementItem>(index);
    Apply(item.toggle);
    contentLinkID = item.contentLinkID;
}

void RGUIAccordionElement::OnLinkInNodeTree() {
    RGUIToggle::OnLinkInNodeTree();
    content = node->GetLinkCom<RGUILayoutElement>(contentLinkID, ComType::LayoutElement);
}

void RGUIAccordionElement::OnAwakeInNodeTree() {
    contentLayout = content ? FindLayout(*content->node) : nullptr;
    // The full spacing has to be kept before the first transition, since SetSpacingShare
    // overwrites the layout's own value.
    layoutSpacing = contentLayout ? contentLayout->spacing : 0.0f;
    accordion = ComAs<RGUIAccordion>(node->GetComInParentNodes(ComType::Accordion, {}));
    scrollRect = ComAs<RGUIScrollRect>(node->GetComInParentNodes(ComType::ScrollRect, {}));
    valueChangedEvent.Add(this, &RGUIAccordionElement::OnValueChanged);
    // Brings the content into line with the toggle's initial state, without waiting for a change.
    OnValueChanged(isOn);
}

void RGUIAccordionElement::OnEnableInNodeTree() {
    RGUIToggle::OnEnableInNodeTree();
    RGUIRunners::AddUpdate(this);
}

void RGUIAccordionElement::OnDisableInNodeTree() {
    RGUIRunners::RemoveUpdate(this);
    RGUIToggle::OnDisableInNodeTree();
}

void RGUIAccordionElement::OnUpdate() {
    if (!isOn && GetGroup() && GetGroup()->AnyTogglesOn()) {
        StopScrolling();
    }
    if (content) {
        UpdateSection(scrollRect.Get());
    }
}

void RGUIAccordionElement::OnValueChanged(bool state) {
    if (content) {
        BeginTransition(accordion ? *accordion : AccordionSettings(), state);
    }
}

// Lifts the height that is set at present, measures, and puts it back, so the caller sees no
// change. Needs a content.
float RGUIAccordionElement::GetExpandedHeight() {
    const float present = content->GetPreferredHeight();
    content->SetPreferredHeight(kNaturalHeight);
    const float natural = GetPreferredHeight(*content->node);
    content->SetPreferredHeight(present);
    return natural;
}

void RGUIAccordionElement::SetHeight(float height) {
    content->SetPreferredHeight(height);
}

void RGUIAccordionElement::SetSpacingShare(float share) {
    if (contentLayout) {
        // Taken from the stored spacing, so shares do not pile up: with 8, a share of 0.5 gives 4
        // and a later 0.25 gives 2, not 1.
        contentLayout->spacing = layoutSpacing * share;
    }
}

void RGUIAccordionElement::SetContentActive(bool isActive) {
    content->node->SetGoActive(isActive);
}

// Adds up the active children of the scrolled content to find where this section starts and ends.
// With a spacing of 5, a header of 40, its content of 100 and another header of 40 give top 0,
// bottom 150 and total 190. Header and content have to be active, direct children of the list, or
// top and bottom keep their defaults. Needs a scroll rect.
AccordionSectionLogic::Extent RGUIAccordionElement::MeasureExtent() const {
    Extent extent;
    const RGUINode* list = scrollRect->GetContentNode();
    if (!list) {
        return extent;
    }
    const RGUIDirectionLayoutGroup* layout = FindLayout(*list);
    for (const RGUINode* child = list->firstChild; child; child = child->nextBrother) {
        if (child->IsInValid() || !child->IsActive()) {
            continue;
        }
        if (child == node) {
            extent.top = extent.total;
        }
        extent.total += GetPreferredHeight(*child) + (layout && child->nextBrother ? layout->spacing : 0.0f);
        if (child == content->node) {
            extent.bottom = extent.total;
        }
    }
    return extent;
}

void RGUIAccordionElement::GetInspectorInfo(bool& interactable, bool& isOn, RGUINode*& graphicNode,
                                            RGUINode*& groupNode, std::vector<RGUINode*>& actives,
                                            std::vector<RGUINode*>& deactives, RGUINode*& contentNode,
                                            Handle<Animator>& animator, std::string& stateName) const {
    RGUIToggle::GetInspectorInfo(interactable, isOn, graphicNode, groupNode, actives, deactives, animator, stateName);
    const RGUILayoutElement* shown = content.Get();
    contentNode = shown ? shown->GetNode() : nullptr;
}

}  // namespace Lightfoot
