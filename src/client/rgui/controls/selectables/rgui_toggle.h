#pragma once

#include "client/rgui/controls/selectables/rgui_node_set.h"
#include "client/rgui/controls/selectables/rgui_selectable.h"
#include "engine/ui/controls/toggle_logic.h"

namespace Vellum {
class Animator;
}

namespace Lightfoot {

class RGUIImage;

struct ToggleGroupItem {
    bool needDefaultSelectNotify = false;
    bool allowSwitchOff = false;
};

struct ToggleItem {
    bool interactable = true;
    bool isOn = false;
    int16_t graphicLinkId = -1;
    int16_t groupLinkId = -1;
    bool isToggleActiveEnabled = true;
    std::vector<int16_t> activesLinkIds;
    bool isToggleAnimatorEnabled = true;
    std::vector<int16_t> deactivesLinkIds;
    int16_t animatorLinkId = -1;
    int32_t animStateNameId = -1;
};

void Fields(RGUIArchive& archive, ToggleGroupItem& item);
void Fields(RGUIArchive& archive, ToggleItem& item);

/// Makes its toggles exclude each other. After each enabling it repairs their state once, before the next drawing.
class RGUIToggleGroup final : public RGUICom, public ToggleGroupLogic {
public:
    void SetIsAutoSelect(bool value) { isUseAutoSelect = value; }
    void GetInspectorInfo(bool& needDefaultSelectNotify, bool& allowSwitchOff) const {
        needDefaultSelectNotify = this->needDefaultSelectNotify;
        allowSwitchOff = this->allowSwitchOff;
    }

    void ReadInPool(int index) override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnPreWillRenderCanvases() override;

private:
    bool needDefaultSelectNotify = false;
    bool isUseAutoSelect = true;
};

/// An on/off control. It shows its state by a check mark, by nodes that it switches and by an animator's parameter.
class RGUIToggle : public RGUISelectable, public ToggleLogic {
public:
    RGUIToggleGroup* GetGroup() const { return group.Get(); }
    /// The graphic's and the group's nodes are null when there is none.
    void GetInspectorInfo(bool& interactable, bool& isOn, RGUINode*& graphicNode, RGUINode*& groupNode,
                          std::vector<RGUINode*>& actives, std::vector<RGUINode*>& deactives,
                          Handle<Animator>& animator, std::string& stateName) const;
    void SetToggleGroup(RGUIToggleGroup* newGroup);

    /// Replaces all listeners by one that hears only of changes to on, and not of those that it causes itself.
    void AddClickListener(std::function<void(bool)> action);

    void Release() override { LeaveGroup(); }
    void ReadInPool(int index) override { Apply(GetItem<ToggleItem>(index)); }
    void OnLinkInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override { LeaveGroup(); }

    EventKinds GetHandledEvents() const override;
    void OnPointerClick(PointerEventData& pointer) override;
    void OnSubmit(BaseEventData& data) override;

    Event<bool> valueChangedEvent;

protected:
    /// Keeps the record's address, so it has to be the data file's own.
    void Apply(const ToggleItem& item);

    ToggleGroupLogic* FindGroup() const override { return group.Get(); }
    bool IsRuledByGroup() const override;
    void OnSwitched(bool sendCallback) override;

private:
    void UpdateEffect();

    const ToggleItem* record = nullptr;
    Ref<RGUIImage> graphic;
    Ref<RGUIToggleGroup> group;
    RGUINodeSet actives;
    RGUINodeSet deactives;
    Handle<Animator> toggleAnimator;
};

}  // namespace Lightfoot
