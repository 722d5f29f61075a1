#pragma once

#include "client/rgui/controls/selectables/rgui_node_set.h"
#include "client/rgui/controls/selectables/rgui_selectable.h"
#include "engine/ui/fields/dropdown_logic.h"

namespace Lightfoot {

class RGUIImage;
class RGUIText;

struct RGUIDropDownItem {
    bool interactable = true;
    int16_t templateLinkID = -1;
    int16_t captionTextLinkID = -1;
    int16_t captionImageLinkID = -1;
    int16_t itemTextLinkID = -1;
    int16_t itemImageLinkID = -1;
    int32_t value = 0;
    float alphaFadeSpeed = 0.15f;
    std::vector<int32_t> textStrIDs;
};

struct RGUIDropDownExItem : RGUIDropDownItem {
    std::vector<int16_t> activeGameObjectLinkIDs;
    std::vector<int16_t> inactiveGameObjectLinkIDs;
};

void Fields(RGUIArchive& archive, RGUIDropDownItem& item);
void Fields(RGUIArchive& archive, RGUIDropDownExItem& item);

/// The option picker of templates. Its options are texts, so a caption image stays empty and disabled.
class RGUIDropdown : public RGUISelectable, public DropdownLogic {
public:
    void ReadInPool(int index) override { Apply(GetItem<RGUIDropDownItem>(index)); }
    /// A copy of the options' texts.
    void GetInspectorInfo(std::vector<std::string>& optionTexts, int& selected) const {
        optionTexts = options;
        selected = selectedValue;
    }
    void OnLinkInNodeTree() override;
    void OnAwakeInNodeTree() override;
    void OnDisableInNodeTree() override { CloseAtOnce(); }

    EventKinds GetHandledEvents() const override;
    void OnPointerClick(PointerEventData&) override { Show(); }
    void OnSubmit(BaseEventData&) override { Show(); }
    void OnCancel(BaseEventData&) override { Hide(); }

protected:
    /// Keeps the record's address, so it has to be the data file's own.
    void Apply(const RGUIDropDownItem& item);

    Handle<GameObject> CreateDropdownList(GameObject& listTemplate) override;
    void DestroyDropdownList(GameObject& doomed) override;

    const RGUIDropDownItem* record = nullptr;

private:
    Behaviour& GetHostBehaviour() override;
    bool CanOpen() const override { return AcceptsInput(); }
    TemplateParts GetTemplateParts() const override;
    void ShowCaption(const std::string& text) override;
    void SetObjectActive(GameObject& object, bool isActive) override;
    Handle<GameObject> FindItem(GameObject& root, bool includeInactive) const override;
    Handle<GameObject> CreateItem(GameObject& itemTemplate, int index) override;
    Handle<GameObject> CreateBlocker(Transform& parent, int sortingOrder) override;
    void DestroyBlocker(GameObject& doomed) override;

    /// It takes pointers only if the canvas around the template does.
    void RaiseOnOwnCanvas(RGUINode& target, int sortingOrder) const;

    Ref<RGUINode> templateNode;
    Ref<RGUIText> captionTextComp;
    Ref<RGUIImage> captionImageComp;
    Ref<RGUIText> itemTextComp;
    Ref<RGUIImage> itemImageComp;
};

/// A dropdown that shows one set of nodes and hides another for as long as its list exists.
class RGUIDropdownEx final : public RGUIDropdown {
public:
    void SetShowStatus(bool status);
    void GetInspectorInfo(std::vector<std::string>& optionTexts, int& selected,
                          std::vector<Handle<GameObject>>& activeGameObjects,
                          std::vector<Handle<GameObject>>& inactiveGameObjects) const;

    void ReadInPool(int index) override { Apply(GetItem<RGUIDropDownExItem>(index)); }
    void OnLinkInNodeTree() override;

    RGUINodeSet activeNodes;
    RGUINodeSet inactiveNodes;

private:
    Handle<GameObject> CreateDropdownList(GameObject& listTemplate) override;
    void DestroyDropdownList(GameObject& doomed) override;

    bool listShowStatus = false;
};

/// On each item of an open list: hovering selects the item's object, so that the cancel key reaches the dropdown.
class RGUIDropdownItem final : public RGUICom {
public:
    EventKinds GetHandledEvents() const override { return {EventTriggerType::PointerEnter, EventTriggerType::Cancel}; }
    void OnPointerEnter(PointerEventData& pointer) override;
    void OnCancel(BaseEventData& data) override;
};

}  // namespace Lightfoot
