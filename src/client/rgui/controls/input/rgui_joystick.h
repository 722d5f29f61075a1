/*
 * Declares the stick's stored record and its component. Fields fills the record, ReadInPool copies
 * it in, and OnLinkInNodeTree turns its link ids into nodes and rects. JoystickLogic works the
 * stick and reaches the node, camera and canvas through the overrides here.
 */
#pragma once

#include "client/rgui/core/components/rgui_com.h"
#include "engine/ui/controls/joystick_logic.h"

namespace Vellum {
class Scene;
}

namespace Lightfoot {

struct UIJoystickItem {
    int16_t visibleRootLinkId = -1;
    int16_t thumbLinkId = -1;
    int16_t bgLinkId = -1;
    JoystickSettings settings;
};

void Fields(RGUIArchive& archive, UIJoystickItem& item);

/// The movement stick. It listens to the bridge's raw touches, not to the event system.
class RGUIUIJoystick final : public RGUICom, public JoystickLogic {
public:
    /// Only hosts whose page feeds the touches need the test; elsewhere it is false.
    bool IsRaycastHitAny(float x, float y) const override;

    void ReadInPool(int index) override;
    void OnLinkInNodeTree() override;
    void OnAwakeInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnDestroyInNodeTree() override;
    void OnUpdate() override;
    // Late updates follow the frame's updates, so UpdateStick has already run when the thumb is
    // centred.
    void OnLateUpdate() override { CenterIdleThumb(); }

    // Reports the settings in use, which start as a copy of the record's.
    void GetInspectorInfo(JoystickMode& mode, bool& isRotateBg, bool& isAutoFade, float& radius, float& eventInterval,
                          float& dynamicRange, float& dynamicRangeY, float& leftBorder, float& downBorder) const {
        mode = settings.mode;
        isRotateBg = settings.isRotateBg;
        isAutoFade = settings.isAutoFade;
        radius = settings.radius;
        eventInterval = settings.eventInterval;
        dynamicRange = settings.dynamicRange;
        dynamicRangeY = settings.dynamicRangeY;
        leftBorder = settings.leftBorder;
        downBorder = settings.downBorder;
    }

private:
    Handle<Camera> GetCanvasCamera() const override;
    void ShowVisibleRoot(bool isShown) override;
    void OnChangeScene(Handle<Scene> oldScene, Handle<Scene> newScene);

    // Holds the link ids from ReadInPool until OnLinkInNodeTree needs them.
    UIJoystickItem record;
    // Kept beside the rect of the same link because only the node can be switched on and off
    // through SetGoActive.
    Ref<RGUINode> visibleRootNode;
};

}  // namespace Lightfoot
