/*
 * Binds the shared dropdown logic to the nodes and components of the template system. A record
 * from the data file supplies settings and link ids; linking turns the ids into references, and
 * waking then hides the template. From there the logic calls the overrides here to copy the
 * template into a list, fill its items and put a click-catching blocker on a canvas of its own. A
 * choice travels back from an item's toggle to the logic, and a cancel on an item climbs to the
 * dropdown above it. The extended dropdown wraps creation and removal of the list to switch two
 * sets of nodes.
 */
#include "client/rgui/controls/fields/rgui_dropdown.h"

#include "client/rgui/controls/fields/rgui_input_field.h"
#include "client/rgui/controls/selectables/rgui_button.h"
#include "client/rgui/controls/selectables/rgui_toggle.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "client/rgui/graphics/canvas/rgui_canvas.h"
#include "client/rgui/graphics/images/rgui_image.h"
#include "client/rgui/graphics/text/rgui_text.h"
#include "engine/ui/events/event_system.h"

namespace Lightfoot {
namespace {

// The logic deals in game objects and this code in nodes. Require covers the missing node here, so
// callers use the reference without a test.
RGUINode& NodeOf(GameObject& object) {
    RGUINode* node = RGUINodeTree::GetNodeInGo(&object);
    Require(node != nullptr, "an object of the dropdown has lost its node");
    return *node;
}

// Passes null through, so a part that was never linked becomes a null handle in the template
// parts.
template <class Com>
Handle<GameObject> ObjectOf(const Ref<Com>& com) {
    return com ? com->GetGameObject() : nullptr;
}

// Searches the root itself and every depth below it, inactive objects included unless the caller
// says otherwise. Callers test the result, since there may be no match.
template <class Com>
Com* FindBelow(const RGUINode& root, ComType type, bool includeInactive = true) {
    return ComAs<Com>(root.GetComInChildrenNodes(
        type, {.includeSelf = true, .includeInactive = includeInactive, .isRecursion = true}));
}

// Reuses a component the node already has, so a copy that inherited one from its template does not
// get a second. Com has to be the class that belongs to type, as the result is dereferenced at
// once.
template <class Com>
Com& Add(RGUINode& node, ComType type) {
    return *ComAs<Com>(node.comBlock->GetOrAddCom(type));
}

}  // namespace

// The options travel as string ids; Apply looks up their texts.
void Fields(RGUIArchive& archive, RGUIDropDownItem& item) {
    archive.Value("interactable", item.interactable);
    archive.Link("template", item.templateLinkID);
    archive.Link("captionText", item.captionTextLinkID);
    archive.Link("captionImage", item.captionImageLinkID);
    archive.Link("itemText", item.itemTextLinkID);
    archive.Link("itemImage", item.itemImageLinkID);
    archive.Value("value", item.value);
    archive.Value("alphaFadeSpeed", item.alphaFadeSpeed);
    archive.Array("options", item.textStrIDs, kAsInt16, [&](int32_t& id) { archive.String({}, id); });
}

void Fields(RGUIArchive& archive, RGUIDropDownExItem& item) {
    // The cast selects the overload for the base record. Without it this function would call
    // itself without end.
    Fields(archive, static_cast<RGUIDropDownItem&>(item));
    archive.Links("actives", item.activeGameObjectLinkIDs, kAsInt16);
    archive.Links("inactives", item.inactiveGameObjectLinkIDs, kAsInt16);
}

// The link ids are needed only later, in OnLinkInNodeTree, which is why the record's address is
// kept. Texts are appended in record order, so a position in options is what selectedValue refers
// to: a value of 2 picks the third text.
void RGUIDropdown::Apply(const RGUIDropDownItem& item) {
    record = &item;
    interactable = item.interactable;
    selectedValue = item.value;
    alphaFadeSpeed = item.alphaFadeSpeed;
    for (const int32_t id : item.textStrIDs) {
        options.push_back(GetString(id));
    }
}

void RGUIDropdown::OnLinkInNodeTree() {
    // Without a record there are no ids to resolve, and the references stay null.
    if (!record) {
        return;
    }
    templateNode = node->GetLinkEntityNode(record->templateLinkID);
    captionTextComp = GetLinkText(*node, record->captionTextLinkID);
    itemTextComp = GetLinkText(*node, record->itemTextLinkID);
    captionImageComp = node->GetLinkCom<RGUIImage>(record->captionImageLinkID, ComType::Image);
    itemImageComp = node->GetLinkCom<RGUIImage>(record->itemImageLinkID, ComType::Image);
}

void RGUIDropdown::OnAwakeInNodeTree() {
    // The template serves only as a model for copies. This relies on linking having run before, or
    // templateNode would still be null and the template would stay visible.
    if (templateNode) {
        templateNode->SetGoActive(false);
    }
    RefreshShownValue();
}

EventKinds RGUIDropdown::GetHandledEvents() const {
    using enum EventTriggerType;
    // Extends the selectable's own kinds instead of replacing them. Click and submit open the
    // list, cancel closes it.
    return RGUISelectable::GetHandledEvents().With({PointerClick, Submit, Cancel});
}

Behaviour& RGUIDropdown::GetHostBehaviour() {
    return *node->entity;
}

RGUIDropdown::TemplateParts RGUIDropdown::GetTemplateParts() const {
    return {ObjectOf(templateNode), ObjectOf(itemTextComp), ObjectOf(itemImageComp)};
}

void RGUIDropdown::ShowCaption(const std::string& text) {
    if (captionTextComp) {
        captionTextComp->SetText(text);
    }
    if (captionImageComp) {
        captionImageComp->SetSprite(nullptr);
        captionImageComp->SetIsEnabled(false);
    }
}

void RGUIDropdown::SetObjectActive(GameObject& object, bool isActive) {
    NodeOf(object).SetGoActive(isActive);
}

// An item is recognised by its toggle: the object of the first one found at or below root is the
// answer, or null if there is none.
Handle<GameObject> RGUIDropdown::FindItem(GameObject& root, bool includeInactive) const {
    const auto* toggle = FindBelow<RGUIToggle>(NodeOf(root), ComType::Toggle, includeInactive);
    return toggle ? toggle->GetGameObject() : nullptr;
}

void RGUIDropdown::RaiseOnOwnCanvas(RGUINode& target, int sortingOrder) const {
    auto& canvas = Add<RGUICanvas>(target, ComType::Canvas);
    // The override makes the target sort by its own number instead of along with the canvas around
    // it.
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(sortingOrder);
    // The question is put to the template's parent because CreateDropdownList gives the template
    // itself a canvas. If no canvas is found around it, the raycaster is added as well.
    const RGUINode* around = templateNode->parent->canvasNode;
    if (!around || around->GetCom(ComType::GraphicRaycaster)) {
        target.comBlock->GetOrAddCom(ComType::GraphicRaycaster);
    }
}

Handle<GameObject> RGUIDropdown::CreateDropdownList(GameObject& listTemplate) {
    // The copy's graphics take their canvas as they wake, so it has to be there from the start.
    NodeOf(listTemplate).comBlock->GetOrAddCom(ComType::Canvas);
    // The copy goes under the template's own parent, so it starts out as a sibling of the
    // template.
    RGUINode& copy =
        *RGUIGameObjects::InstantiateNodeWithoutTreeInfo(&listTemplate, listTemplate.GetTransform()->GetParent());
    RaiseOnOwnCanvas(copy, kListSortingOrder);
    // A canvas group holds one alpha for everything below it, so the list can fade as a whole.
    copy.comBlock->GetOrAddCom(ComType::CanvasGroup);
    return copy.GetGameObject();
}

void RGUIDropdown::DestroyDropdownList(GameObject& doomed) {
    RGUIGameObjects::Destroy(&doomed);
}

// The index is a position in options, and at() throws if it is out of range. A template without a
// text or a toggle still yields an item, merely without that part.
Handle<GameObject> RGUIDropdown::CreateItem(GameObject& itemTemplate, int index) {
    RGUINode& item = *RGUIGameObjects::InstantiateNode(&itemTemplate, itemTemplate.GetTransform()->GetParent());
    item.comBlock->GetOrAddCom(ComType::DropDownItem);
    item.SetGoActive(true);
    if (auto* text = FindBelow<RGUIText>(item, ComType::Text)) {
        text->SetText(options.at(index));
    }
    if (auto* toggle = FindBelow<RGUIToggle>(item, ComType::Toggle)) {
        // Set before the listener is added, so that marking the current option is not taken for a
        // choice. With selectedValue 1, item 1 starts on and items 0 and 2 start off.
        toggle->SetIsOn(index == selectedValue);
        // The toggle owns the event that holds this listener, so a plain pointer to it is enough,
        // while the dropdown is checked through a Ref. The new state is ignored: a click that
        // turns the current option off reaches OnSelectItem too.
        toggle->valueChangedEvent.Add([dropdown = Ref<RGUIDropdown>(this), toggle, index](bool) {
            if (dropdown) {
                dropdown->OnSelectItem(*toggle, index);
            }
        });
    }
    return item.GetGameObject();
}

// The image is fully transparent yet still a raycast target, so a click that lands on it presses
// the button and hides the list. The order has to stay below kListSortingOrder for the list to
// remain reachable.
Handle<GameObject> RGUIDropdown::CreateBlocker(Transform& parent, int sortingOrder) {
    RGUINode& block = *RGUIGameObjects::CreateCanvasNode("Block", &parent);
    RaiseOnOwnCanvas(block, sortingOrder);
    auto& image = Add<RGUIImage>(block, ComType::Image);
    image.SetRaycastTarget(true);
    image.SetColor(Color::kClear);
    Add<RGUIButton>(block, ComType::Button).AddListener([dropdown = Ref<RGUIDropdown>(this)] {
        if (dropdown) {
            dropdown->Hide();
        }
    });
    return block.GetGameObject();
}

void RGUIDropdown::DestroyBlocker(GameObject& doomed) {
    RGUIGameObjects::Destroy(&doomed);
}

void RGUIDropdownEx::OnLinkInNodeTree() {
    RGUIDropdown::OnLinkInNodeTree();
    // The cast holds because this class's ReadInPool applies only the extended record. A null
    // record stays null through it and skips the linking.
    if (const auto* item = static_cast<const RGUIDropDownExItem*>(record)) {
        activeNodes.Link(*node, item->activeGameObjectLinkIDs);
        inactiveNodes.Link(*node, item->inactiveGameObjectLinkIDs);
    }
}

void RGUIDropdownEx::SetShowStatus(bool status) {
    // Acts only on a change. The status starts as false, so an early call with false leaves both
    // sets as the template had them.
    if (std::exchange(listShowStatus, status) != status) {
        activeNodes.SetActive(status);
        inactiveNodes.SetActive(!status);
    }
}

Handle<GameObject> RGUIDropdownEx::CreateDropdownList(GameObject& listTemplate) {
    const Handle<GameObject> created = RGUIDropdown::CreateDropdownList(listTemplate);
    // Switched once the list exists, and switched back in DestroyDropdownList, so the status
    // follows the list's lifetime.
    SetShowStatus(true);
    return created;
}

void RGUIDropdownEx::DestroyDropdownList(GameObject& doomed) {
    SetShowStatus(false);
    RGUIDropdown::DestroyDropdownList(doomed);
}

void RGUIDropdownItem::OnPointerEnter(PointerEventData& /*pointer*/) {
    if (const Handle<EventSystem> system = EventSystem::GetCurrent()) {
        system->SetSelectedGameObject(GetGameObject());
    }
}

void RGUIDropdownItem::OnCancel(BaseEventData& /*data*/) {
    // An item cannot tell which kind of dropdown it belongs to, so both component types are looked
    // up. Either one casts to the base class, which has Hide.
    for (const ComType type : {ComType::DropDown, ComType::DropDownEx}) {
        if (auto* dropdown = ComAs<RGUIDropdown>(node->GetComInParentNodes(type, {.includeSelf = true}))) {
            dropdown->Hide();
        }
    }
}

void RGUIDropdownEx::GetInspectorInfo(std::vector<std::string>& optionTexts, int& selected,
                                      std::vector<Handle<GameObject>>& activeGameObjects,
                                      std::vector<Handle<GameObject>>& inactiveGameObjects) const {
    RGUIDropdown::GetInspectorInfo(optionTexts, selected);
    const auto objectsOf = [](const RGUINodeSet& set) {
        std::vector<Handle<GameObject>> objects;
        for (const RGUINode* node : set.GetNodes()) {
            // An empty slot is kept as a null handle, so positions in the result match those in
            // the set.
            objects.push_back(node ? node->GetGameObject() : nullptr);
        }
        return objects;
    };
    activeGameObjects = objectsOf(activeNodes);
    inactiveGameObjects = objectsOf(inactiveNodes);
}

}  // namespace Lightfoot
