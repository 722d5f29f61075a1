#pragma once

#include "client/rgui/core/components/rgui_com.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls/scroll_rect_logic.h"

namespace Lightfoot {

class RGUIScrollbar;

struct RGUIScrollRectItem {
    ScrollSettings settings = ScrollSettings::Usual();
    int16_t contentLinkId = -1;
    int16_t viewPortLinkId = -1;
    int16_t horizontalScrollbarLinkId = -1;
    int16_t verticalScrollbarLinkId = -1;
};

void Fields(RGUIArchive& archive, RGUIScrollRectItem& item);

/// A view onto a larger content, which is dragged, glides, and springs back or stops at its edges. All scrolling
/// controls build on the one of their node.
class RGUIScrollRect final : public RGUICom, public ScrollRectLogic {
public:
    /// The one on the component's node. Null, with an error logged, when there is none.
    static RGUIScrollRect* FindBeside(const RGUICom& com);

    /// The linked content. SetContent does not change it.
    RGUINode* GetContentNode() const;
    void GetInspectorInfo(Handle<RectTransform>& contentNode, bool& horizontal, bool& vertical,
                          MovementType& movementType, float& elasticity, bool& inertia, float& decelerationRate,
                          float& scrollSensitivity) const {
        contentNode = content;
        horizontal = this->horizontal;
        vertical = this->vertical;
        movementType = this->movementType;
        elasticity = this->elasticity;
        inertia = this->inertia;
        decelerationRate = this->decelerationRate;
        scrollSensitivity = this->scrollSensitivity;
    }

    /// Tweens the normalized position along an axis. The completion may be empty.
    Tween DoPosition(int axis, float from, float to, float duration, std::function<void()> complete);

    void ReadInPool(int index) override;
    void OnLinkInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnLateUpdate() override;
    void OnControlLayout() override { FitScrollbars(); }

    EventKinds GetHandledEvents() const override { return kHandledEvents; }
    void OnInitializePotentialDrag(PointerEventData& pointer) override { Press(pointer); }
    void OnBeginDrag(PointerEventData& pointer) override;
    void OnDrag(PointerEventData& pointer) override { Drag(pointer); }
    void OnEndDrag(PointerEventData& pointer) override { EndDrag(pointer); }

    /// Raised with the normalized position, once a frame while anything moves.
    Event<Vector2> valueChangedEvent;

private:
    Handle<RectTransform> GetOwnRect() const override;
    Bar FindScrollbar(int axis) const override;
    void SetScrollbarActive(int axis, bool isActive) override;
    void RebuildContentLayout() override;
    void AnnounceValue(Vector2 normalizedPosition) override { valueChangedEvent.Invoke(normalizedPosition); }

    const RGUIScrollRectItem* record = nullptr;
    Ref<RGUINode> contentNode;
    std::array<Ref<RGUIScrollbar>, 2> scrollbars;
};

}  // namespace Lightfoot
