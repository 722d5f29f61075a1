/*
 * Joins two halves into one component: LoopScrollLogic holds the settings and moves the band,
 * while the private overrides supply it with tweens, cell instances and layout. Node events drive
 * the logic: awaking builds the band, updates advance it, and the two drag events tell it whether
 * a drag is going on.
 */
#pragma once

#include "client/rgui/controls/scrolling/cell_template.h"
#include "engine/scrolling/loop_scroll_logic.h"

namespace Lightfoot {

class RGUIDirectionLayoutGroup;
class RGUIScrollRect;

// The pooled record. ReadInPool copies its cell into cellTemplate and its settings into the
// settings base.
struct LoopScrollViewItem {
    CellTemplateItem cell;
    LoopScrollSettings settings;
};

void Fields(RGUIArchive& archive, LoopScrollViewItem& item);

/// Makes the scroll rect of its node scroll for ever through a few instances of one template.
class RGUILoopScrollView final : public RGUICom, public LoopScrollLogic {
public:
    /// Tweens by a number of cells. Disabling the view ends the move without its callback.
    void Move(int stepCount, float duration, std::function<void()> callback);

    void GetInspectorInfo(bool& isVertical, bool& isPage, float& snapTweenTime, float& startSnapSpeed,
                          std::string& cellAbName, std::string& cellAssetName, Handle<GameObject>& cellPrefab) const {
        // The parameters hide the members of the same names, so this-> is needed to read the
        // members.
        isVertical = this->isVertical;
        isPage = this->isPage;
        snapTweenTime = this->snapTweenTime;
        startSnapSpeed = this->startSnapSpeed;
        cellAbName = cellTemplate.abName;
        cellAssetName = cellTemplate.assetName;
        cellPrefab = cellTemplate.Get();
    }

    void Release() override;
    void ReadInPool(int index) override;
    void OnLinkInNodeTree() override { cellTemplate.Link(*this); }
    void OnAwakeInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnUpdate() override { UpdateBand(); }

    EventKinds GetHandledEvents() const override { return {EventTriggerType::BeginDrag, EventTriggerType::EndDrag}; }
    void OnBeginDrag(PointerEventData&) override { SetDragging(true); }
    void OnEndDrag(PointerEventData&) override { SetDragging(false); }

    CellTemplate cellTemplate;

private:
    Tween TweenPosition(float from, float to, float duration) override;
    Handle<GameObject> CreateCell() override;
    void OnCellsReordered() override;

    void PrepareScrollRect();
    void CreateLoopRoot();

    // Null until the node awakes, and afterwards too if no scroll rect was found.
    RGUIScrollRect* ownScrollRect = nullptr;
    // Created on awaking, below the scroll rect's content. Its transform is the parent of new
    // cells.
    Ref<RGUIDirectionLayoutGroup> contentGroup;
};

}  // namespace Lightfoot
