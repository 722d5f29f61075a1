#pragma once

#include "base/prelude.h"

namespace Lightfoot {

/// The largest compute work group: along each axis, and in all.
struct ComputeGroupSize {
    int x = 0;
    int y = 0;
    int z = 0;
    int total = 0;
};

/// Facts about the run and the device that the shell and the host write at start-up and everything reads. They keep
/// their values across a restart. Main thread only.
class SystemInfos {
public:
    /// Whether content comes from bundles, as it does in the shipped client.
    static bool GetIsAssetBundle() { return isAssetBundle; }
    static void SetIsAssetBundle(bool value) { isAssetBundle = value; }

    /// Profile mode counts as debug mode.
    static bool GetIsDebugMode() { return isOpenProfile || isDebugMode; }
    static void SetIsDebugMode(bool value) { isDebugMode = value; }
    static void SetIsOpenProfile(bool value) { isOpenProfile = value; }

    static void SetIsInBackground(bool value) { isInBackground = value; }

    static bool GetIsMobileDevice() { return isMobileDevice; }
    static void SetIsMobileDevice(bool value) { isMobileDevice = value; }
    static bool GetIsMobileWeb() { return isMobileWeb; }
    static void SetIsMobileWeb(bool value) { isMobileWeb = value; }
    static bool GetIsIosWeb() { return isIosWeb; }
    static void SetIsIosWeb(bool value) { isIosWeb = value; }

    /// Whether the query server is on the developers' own network, which turns on further checks.
    static bool GetIsInsideNetWork() { return isInsideNetWork; }
    static void SetIsInsideNetWork(bool value) { isInsideNetWork = value; }

    /// Physical pixels to one logical pixel.
    static float GetDevicePixelRatio() { return devicePixelRatio; }
    static void SetDevicePixelRatio(float value) { devicePixelRatio = value; }

    // No host reports this one.
    static int GetTargetFrameRate() { return 0; }

    /// Percent, as the host last reported it; this host reports none, so it stays 0 unless set.
    static int GetBatteryLevel() { return batteryLevel; }
    static void SetBatteryLevel(int value) { batteryLevel = value; }

    static bool IsSupportComputeShader();
    static ComputeGroupSize GetMaxComputeGroup();
    static bool IsSupportComputeGroupSize(int groupX, int groupY, int groupZ);
    static bool IsUseLoadSoreActions();
    static bool IsSupportsInstancing();
    static bool IsSupportsDynamicScale() { return false; }
    static bool IsSupportThread() { return true; }

private:
    static inline bool isAssetBundle = false;
    static inline bool isDebugMode = false;
    static inline bool isOpenProfile = false;
    static inline bool isInBackground = false;
    static inline bool isMobileDevice = false;
    static inline bool isMobileWeb = false;
    static inline bool isIosWeb = false;
    static inline bool isInsideNetWork = false;
    static inline float devicePixelRatio = 1.0f;
    static inline int batteryLevel = 0;
};

}  // namespace Lightfoot
