#pragma once

#include "client/actors/interface/ui_follow_core.h"
#include "client/rgui/core/components/rgui_com.h"

namespace Lightfoot {

struct UIFollowTargetItem {
    int16_t canvasLinkId = -1;
};

struct UIFollowDistanceItem {
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    float fadeTime = 0.0f;
};

struct UIFightSceneFollowItem {
    uint16_t targetLinkId = 0;
    uint16_t gameCameraLinkId = 0;
    uint16_t canvasLinkId = 0;
};

void Fields(RGUIArchive& archive, UIFollowTargetItem& item);
void Fields(RGUIArchive& archive, UIFollowDistanceItem& item);
void Fields(RGUIArchive& archive, UIFightSceneFollowItem& item);

/// Keeps its node over a scene object, seen through the main camera or a camera of its own, in the pass just before
/// the canvases are drawn, so that a plate stays on an actor that moved in the same frame. It keeps its place while
/// the object is behind the main camera, unless its visibility is fixed.
class RGUIUIFollowTarget final : public RGUICom {
public:
    void GetInspectorInfo(Handle<Transform>& targetOut, Handle<Camera>& cameraOut, Handle<Canvas>& canvasOut) const {
        targetOut = target;
        cameraOut = gameCamera;
        canvasOut = canvas;
    }

    void SetIsFixVisible(bool value) { isFixVis = value; }

    void ReadInPool(int index) override { canvasLinkId = GetItem<UIFollowTargetItem>(index).canvasLinkId; }
    void OnLinkInNodeTree() override;
    void OnAwakeInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnPreWillRenderCanvases() override { Synchronise(); }

    Handle<Transform> target;
    /// Optional: a camera of its own instead of the main camera.
    Handle<Camera> gameCamera;
    Handle<Canvas> canvas;

private:
    void Synchronise();

    int canvasLinkId = 0;
    bool isFixVis = false;
    Handle<RectTransform> rectTransform;
    Korbelt::FollowPlacement placement;
};

/// Scales its node from 1 at the least distance of its target from the main camera to 0.5 at the greatest, hides it
/// beyond, and draws nearer plates over farther ones through its node's canvas. The checks of all enabled ones are
/// spread over frames.
class RGUIUIFollowDistance final : public RGUICom {
public:
    /// The distances as scripts may have changed them since the record.
    void GetInspectorInfo(float& minDistance, float& maxDistance, float& fadeTime) const {
        minDistance = core.scale.GetMinDistance();
        maxDistance = core.scale.GetMaxDistance();
        fadeTime = core.scale.fadeTime;
    }

    float GetMaxDistance() const { return core.scale.GetMaxDistance(); }
    void SetMaxDistance(float value);
    const Handle<Transform>& GetTargetTransform() const { return targetTransform; }
    void SetTargetTransform(const Handle<Transform>& value);

    void ReadInPool(int index) override { settings = GetItem<UIFollowDistanceItem>(index); }
    void OnAwakeInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnUpdate() override;

    /// The enabled ones, over the whole process.
    static int GetTotalCount();

private:
    /// Taken in when awakened.
    UIFollowDistanceItem settings;
    Handle<Transform> targetTransform;
    FollowDistanceCore core{std::nullopt};
};

/// Keeps its node over an object of a fight scene that its own camera draws into an area of the interface, late in
/// the frame. The scene's size, a design screen size and an offset map the camera's picture onto the area.
class RGUIUIFightSceneFollow final : public RGUICom {
public:
    static constexpr float kDesignScreenW = 1664.0f;
    static constexpr float kDesignScreenH = 768.0f;

    /// Where a world position shows in the rectangle, as a local position; zero when any of the three is missing.
    static Vector3 CalculateScreenPosition(Vector3 position, const Handle<Camera>& camera, const Handle<Canvas>& canvas,
                                           const Handle<RectTransform>& rect, float w, float h, float x, float y,
                                           float viewW, float viewH);

    void GetInspectorInfo(Handle<Transform>& targetOut, Handle<Camera>& cameraOut, Handle<Canvas>& canvasOut) const {
        targetOut = target;
        cameraOut = gameCamera;
        canvasOut = canvas;
    }

    const Handle<Canvas>& GetCanvas() const { return canvas; }

    /// Takes the canvas's rectangle too.
    void SetCanvas(const Handle<Canvas>& value);
    void SetIsFixVisible(bool value) { isFixVis = value; }
    void SetOffValue(Vector3 value) { offValue = value; }
    void SetSceneSize(float w, float h);
    void SetDesignScreen(float w, float h);

    /// The next sync places the node even when nothing has moved.
    void FlushCurPos();

    /// Everything back to its value of creation; scripts call it too.
    void Release() override;
    void ReadInPool(int index) override { links = GetItem<UIFightSceneFollowItem>(index); }
    void OnLinkInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnLateUpdate() override { Synchronise(); }

    Handle<Transform> target;
    Handle<Camera> gameCamera;

private:
    void Synchronise();

    UIFightSceneFollowItem links;
    Handle<Canvas> canvas;
    Handle<RectTransform> canvasRectTransform;
    Korbelt::FollowPlacement placement;
    bool isFixVis = false;
    Vector3 offValue;
    float sceneWidth = 0.0f;
    float sceneHight = 0.0f;
    float designScreenW = kDesignScreenW;
    float designScreenH = kDesignScreenH;
};

}  // namespace Lightfoot
