#pragma once

#include <vector>

#include "base/arena.h"
#include "client/actors/cameras/camera_shake_core.h"
#include "client/rgui/core/components/rgui_com.h"

namespace Lightfoot {

class RGUIArchive;

/// The stored settings of an RGUI camera shake. The cameras are those of linked nodes of the same template.
struct CameraShakeItem {
    std::vector<int16_t> cameraLinkIds;
    int32_t numberOfShakes = 0;
    Vector3 shakeAmount;
    Vector3 rotationAmount;
    float distance = 0.0f;
    float speed = 0.0f;
    float decay = 0.0f;
    float guiShakeModifier = 0.0f;
    bool multiplyByTimeScale = false;
};

void Fields(RGUIArchive& archive, CameraShakeItem& item);

/// The camera shake of RGUI templates: the engine's shakes, run on the node's entity, whose every routine a cancel
/// stops. It raises no events, and its settings are zero until a record is read. The last one awakened is the current
/// instance. Main thread only.
class RGUICameraShake final : public RGUICom, public CameraShakeCore {
public:
    RGUICameraShake() { static_cast<CameraShakeValues&>(*this) = CameraShakeItemValues({}); }

    // Each does nothing while there is no current instance.
    static void Shake();
    static void Shake(const CameraShakeValues& values);
    static void Shake(Callback callback);
    static void Shake(const CameraShakeValues& values, Callback callback);
    static void CancelShake();
    static void CancelShake(float time);

    static RGUICameraShake* GetInstance() { return instance.Get(); }

    void GetInspectorInfo(std::vector<Handle<Camera>>& shaken, CameraShakeValues& values) const;

    void Release() override;
    void ReadInPool(int index) override;
    void OnLinkInNodeTree() override;
    void OnAwakeInNodeTree() override { instance = this; }
    void OnEnableInNodeTree() override { FindCameras(); }
    void OnDestroyInNodeTree() override;

private:
    static CameraShakeValues CameraShakeItemValues(const CameraShakeItem& item);

    Behaviour& GetRoutineHost() const override;
    Handle<Camera> GetOwnCamera() const override;
    void StopRoutines() override { GetRoutineHost().StopAllRoutines(); }

    std::vector<int16_t> cameraLinkIds;

    static inline Ref<RGUICameraShake> instance;
};

}  // namespace Lightfoot
