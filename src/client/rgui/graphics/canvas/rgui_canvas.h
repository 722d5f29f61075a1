#pragma once

#include "client/rgui/core/components/rgui_wrapper.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"

namespace Lightfoot {

struct CanvasItem {
    static constexpr uint16_t kNoCamera = 0xFFFF;

    bool overrideSorting = false;
    int32_t sortingOrder = 0;
    AdditionalCanvasShaderChannels additionalShaderChannels = AdditionalCanvasShaderChannels::None;

    /// For a root canvas. A number that is no mode leaves the canvas's.
    RenderMode updateRenderMode = RenderMode::ScreenSpaceOverlay;
    uint16_t cameraLinkId = kNoCamera;
};

struct CanvasGroupItem {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

void Fields(RGUIArchive& archive, CanvasItem& item);
void Fields(RGUIArchive& archive, CanvasGroupItem& item);

/// Sets the node's canvas from its record.
class RGUICanvas final : public RGUIWrapper<Canvas> {
public:
    // Each gives the canvas both values again.
    void SetOverrideSorting(bool value);
    void SetSortingOrder(int value);

    void Release() override;
    void NoneReadInPool() override;
    void ReadInPool(int index) override;
    void OnLinkInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnUpdate() override;

private:
    struct Sorting {
        bool overrideSorting = false;
        int sortingOrder = 0;

        friend bool operator==(const Sorting&, const Sorting&) = default;
    };

    Sorting ReadSorting() const;
    void ApplySorting();
    void Apply(const CanvasItem& item, bool isOn);

    Sorting sortingInPrefab;
    Sorting sorting;
    uint16_t cameraLinkId = CanvasItem::kNoCamera;
};

/// Sets the node's canvas group from its record.
class RGUICanvasGroup final : public RGUIWrapper<CanvasGroup> {
public:
    /// Looked up anew: null when the node's object has none.
    void GetInspectorInfo(Handle<CanvasGroup>& canvasGroup) const { canvasGroup = GetWrapped(); }
    bool IsBlocksRaycasts() const { return GetWrapped()->IsBlocksRaycasts(); }
    bool IsIgnoreParentGroups() const { return GetWrapped()->IsIgnoreParentGroups(); }

    void NoneReadInPool() override;
    void ReadInPool(int index) override;

private:
    void Apply(const CanvasGroupItem& item, bool isOn);
};

/// Leaves the node's canvas renderer clean for the next user of the pooled object.
class RGUICanvasRenderer final : public RGUIPlainWrapper {
public:
    void NoneReadInPool() override;
    void Release() override;
};

}  // namespace Lightfoot
