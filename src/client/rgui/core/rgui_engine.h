#pragma once

#include "engine/assets/settings_asset.h"

namespace Lightfoot {

/// The settings asset "rguisetting.asset". Only isDebug is read at run time.
class RGUISetting : public SettingsAsset {
    VELLUM_CLASS(RGUISetting, SettingsAsset)
public:
    bool isBuildRguiData = false;
    bool isDebug = false;
    bool isStripGoName = false;

protected:
    void Fields(FieldArchive& archive) override;
};

/// The hub of RGUI: the order in which its services start, get their time and stop. Main thread only.
class RGUIEngine {
public:
    /// Registers the core's engine classes and component types. The client and the cooker call it.
    static void RegisterClasses();

    /// With RGUI off only the catalogue and the data directory start.
    static void Initialize(bool isUseRGUI);
    static void OnGameStop();

    /// The argument of the last Initialize; a stop does not change it.
    static bool IsOpen();

    /// Debug mode adds consistency checks. Each node's creation, move and return asks more than once. A stop does not
    /// change it.
    static bool IsDebug();
    static void SetIsOpenDebug(bool value);
    static void SetRguiSetting(const Handle<RGUISetting>& setting);

    /// Gives the images that wait for a sprite or a texture one step.
    static void UpdateLoad();
    static void Update();
    static void FixedUpdate();
    static void LateUpdate();
    static void OnSetIsInFullScreenView(bool isInFullScreenView);

    // The three points of a frame at which waiting destructions are carried out.
    static void OnGameUpdateStart();
    static void OnGameUpdateEnd();
    static void OnGameLateUpdateEnd();
};

}  // namespace Lightfoot
