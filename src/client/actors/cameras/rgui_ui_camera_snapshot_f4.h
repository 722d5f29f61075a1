#pragma once

#include "client/actors/cameras/ui_camera_snapshot_core.h"
#include "client/rgui/core/components/rgui_com.h"

namespace Lightfoot {

class RGUIArchive;
class RGUIRawImage;

/// The stored settings of an RGUI snapshot camera.
struct UICameraSnapshotF4Item {
    float gaussianMaxRadius = 1.5f;
    int32_t iteration = 1;
    RtDimensionSize rtSise = RtDimensionSize::Percent30;
};

void Fields(RGUIArchive& archive, UICameraSnapshotF4Item& item);

/// The blurred snapshot of a scene camera of RGUI templates, shown in an RGUI raw image. Its frame step comes in the
/// pass before canvases render, from its enabling, or from any snapshot, until it is disabled or a step finds it
/// inactive with no blur. Main thread only.
class RGUIUICameraSnapshotF4 final : public RGUICom, public UICameraSnapshotCore {
public:
    /// The camera draws into the texture, blurred, for two steps; the image shows it from now on.
    void SnapShot(RGUIRawImage& rawImage);

    void GetInspectorInfo(float& radius, int& iterations, RtDimensionSize& size) const;

    void Release() override;
    void ReadInPool(int index) override;
    void OnAwakeInNodeTree() override;
    void OnEnableInNodeTree() override { EnableUpdate(); }
    void OnDisableInNodeTree() override;
    void OnDestroyInNodeTree() override;
    void OnPreWillRenderCanvases() override;

private:
    void EnableUpdate();
    void DisableUpdate();

    bool enableUpdate = false;
};

}  // namespace Lightfoot
