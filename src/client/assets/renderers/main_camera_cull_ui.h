#pragma once

#include "engine/scene/behaviour.h"

namespace Lightfoot {

/// Makes an override canvas transparent while there is no main camera, since what it shows belongs to the scene.
class MainCameraCullUI : public Behaviour {
    VELLUM_CLASS(MainCameraCullUI, Behaviour)
public:
    /// Hides this one canvas whatever the camera does.
    void SetAllForceRenderingOff(bool isOff);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Update() override;

    bool isCulling = false;
    bool forceRenderingOff = false;
    bool isDirty = false;
};

/// Puts a MainCameraCullUI on every override canvas that is made while it runs. Main thread only.
class MainCamerCullUIs {
public:
    static void Initialize();
    static void OnGameStop();
    static void SetAllForceRenderingOff(bool isOff);

    static void AddCullUI(MainCameraCullUI& cullUI);
    static void RemoveCullUI(MainCameraCullUI& cullUI);
};

}  // namespace Lightfoot
