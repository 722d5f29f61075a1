/*
 * Holds the tunable values for culling whole objects, culling clusters of triangles and choosing
 * levels of detail, as three independent assets. The defaults given here apply until an archive or
 * an edit replaces them. ClusterSetting and LodSetting also carry a flag that their MarkDirty
 * raises after a change, while CullingSetting has none.
 */
#pragma once

#include "engine/assets/settings_asset.h"
#include "engine/graphics/shading/shader.h"

namespace Lightfoot {

/// Culling against a pyramid of depth maps.
struct HizSetting {
    LIGHTFOOT_MEMBER_ENUM(HizResolution, int, SIZE_1024_512, SIZE_512_256, SIZE_256_128);

    bool useHiz = false;
    bool isGPUDriven = true;
    // Shader handles in these settings have no default, so they stay empty until they are
    // assigned.
    Handle<Shader> genHizMipmapCS;
    Handle<Shader> genHizMipmap;
    HizResolution hizResolution = HizResolution::SIZE_512_256;
    int maxMipmapCount = 9;
};

/// Culling by the share of the screen that a thing covers.
struct SizeSetting {
    bool useSize = false;
    float cullingNear = 0.0f;
    float screenSizeCulling = 0.01f;
};

/// Which ways of culling whole objects are in use.
class CullingSetting : public SettingsAsset {
    VELLUM_CLASS(CullingSetting, SettingsAsset)
public:
    // By default just the frustum test is on, since `useHiz` and `useSize` both start false.
    HizSetting hiz;
    SizeSetting sizeCulling;
    bool useFrustum = true;

protected:
    void Fields(FieldArchive& archive) override;
};

/// The culling of clusters of triangles.
class ClusterSetting : public SettingsAsset {
    VELLUM_CLASS(ClusterSetting, SettingsAsset)
public:
    // Hides the namespace's SizeSetting inside this class. It pairs a size with each of two
    // distances: by default 25 at 200 and 50 at 1000.
    struct SizeSetting {
        float nearDistance = 200.0f;
        float nearSize = 25.0f;
        float farDistance = 1000.0f;
        float farSize = 50.0f;
    };

    struct CullingSizeSetting {
        bool useSizeCulling = false;
        SizeSetting sizeSetting;
    };

    struct EarlyZSetting {
        bool useEarlyZ = false;
        bool includeAlphaTest = false;
        // Separate from the switch in CullingSizeSetting. MarkDirty ties the two sets of sizes
        // together only when both are on.
        bool useSizeCulling = false;
        SizeSetting sizeSetting;
    };

    /// Also keeps the early depth from holding clusters that are then culled by size.
    void MarkDirty();

    bool useCluster = false;
    Handle<Shader> cullingShader;
    bool useTriangleCulling = false;
    Handle<Shader> triangleCullingShader;
    CullingSizeSetting cullingSize;
    EarlyZSetting earlyZ;
    // Raised by MarkDirty and not passed to the archive. Writing to a field directly does not
    // raise it.
    bool isDirty = false;

protected:
    void Fields(FieldArchive& archive) override;
};

/// The loading and choice of levels of detail.
class LodSetting : public SettingsAsset {
    VELLUM_CLASS(LodSetting, SettingsAsset)
public:
    struct LoadSetting {
        int loadMeshPerFrame = 5;
        int asyncLoadThreadCount = 5;
        float cacheTime = 120.0f;
    };

    struct CpuCullingSetting {
        float screenSizeMulFactor = 1.0f;
        float cullMulFactor = 1.0f;
        int levelOffset = 0;
        int jobDelayFrame = 0;
        int updateSceneObjPerFrame = 50;
        float minDistance = 25.0f;
    };

    struct GpuCullingSetting {
        Handle<Shader> cullingShader;
        float screenSizeMulFactor = 1.0f;
        float cullMulFactor = 1.0f;
        float shaderMidLodDistance = 100.0f;
        float shaderMidLodScreenSizeMulFactor = 1.0f;
        float shadowCasterScreenSizeMulFactor = 1.0f;
        int budgetPerFrame = 10000;
        float minDistance = 25.0f;
    };

    struct LodAnalyze {
        bool off = false;
    };

    // Just raises the flag. Unlike ClusterSetting's, it adjusts no values.
    void MarkDirty() { isDirty = true; }

    LoadSetting loadSetting;
    CpuCullingSetting cpuCullingSetting;
    GpuCullingSetting gpuCullingSetting;
    LodAnalyze analyze;
    bool useGPUDriven = true;
    bool isDirty = false;

protected:
    void Fields(FieldArchive& archive) override;
};

}  // namespace Lightfoot
