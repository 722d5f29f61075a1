#pragma once

#include "client/rgui/scene/wrappers/rgui_record_wrapper.h"
#include "engine/graphics/view/camera.h"

namespace Lightfoot {

struct CameraItem {
    int32_t tagStrId = -1;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{49.0f / 255.0f, 77.0f / 255.0f, 12.0f / 255.0f, 0.0f};
    int32_t cullingMask = -1;
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
};

void Fields(RGUIArchive& archive, CameraItem& item);

/// Sets the node's camera and its object's tag from the record, and lets go of the camera's target texture in the end.
class RGUICamera final : public RGUIRecordWrapper<Camera, CameraItem> {
public:
    void OnDestroyInNodeTree() override { Release(); }

private:
    void Apply(Camera& camera, const CameraItem& item) override;
    void Clean(Camera& camera) override { camera.targetTexture = {}; }
};

}  // namespace Lightfoot
