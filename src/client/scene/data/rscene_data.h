#pragma once

#include "client/scene/data/scene_records.h"

namespace Lightfoot {

/// One parsed scene data file. Once read it never changes, and all who build on the scene share it.
struct RSceneData {
    /// A section's kind is its place in the file's table.
    LIGHTFOOT_MEMBER_ENUM(SerializeID, int, StringPool, VectorPool, EnvironmentData, CommonData, Renderers, Effects,
                          Cameras, Lights, ReflectionProbes, HeightFog, Emptys, Links, CharacterLight, RotateThis, Max);

    /// Needs the content's string pool. False, with a log line, when the file is cut off. A section of the wrong size
    /// is only logged.
    [[nodiscard]] bool ReadDataInBuffer(ByteSpan buffer);

    // An index outside its pool is logged, and gives the fallback. A scene's build reads thousands, so they are inline.
    Vector3 GetFloat3(int id, Vector3 fallback = {}) const { return GetPooled(float3Pool, id, fallback); }
    Vector4 GetFloat4(int id, Vector4 fallback = {}) const { return GetPooled(float4Pool, id, fallback); }
    Color GetColor(int id) const { return ToColor(GetFloat4(id)); }

    /// Where the scene's mesh bundles lie.
    static std::string GetMeshFolder(std::string_view sceneName);

    std::vector<std::string> stringPool;
    std::vector<Vector3> float3Pool;
    std::vector<Vector4> float4Pool;
    std::string sceneName;
    int16_t shadowLightRotationId = 0;
    SkyData sky;
    std::vector<BakedTexture> lightmaps;
    std::vector<BakedTexture> shadowMasks;
    Environment environment;
    std::vector<RendererItem> renderers;
    std::vector<EffectItem> effects;
    std::vector<CameraItem> cameras;
    std::vector<LightItem> lights;
    std::vector<ReflectionProbeItem> reflectionProbes;
    HeightFog heightFog;
    CharacterLightData characterLight;
    std::vector<TransformItem> emptys;
    std::vector<LinkItem> links;
    std::vector<RotateThisItem> rotateThiss;
    /// No file sets it.
    bool isUIScene = false;

private:
    template <class Vector>
    Vector GetPooled(const std::vector<Vector>& pool, int id, Vector fallback) const {
        if (IsIndexOf(id, pool)) [[likely]] {
            return pool[id];
        }
        LogOutsidePool(id);
        return fallback;
    }

    void LogOutsidePool(int id) const;
};

using SceneDataPtr = std::shared_ptr<const RSceneData>;

/// The section CommonData, in which the scene's name is a string id.
template <class Archive>
void CommonFields(Archive& archive, RSceneData& data, int32_t& nameStrId) {
    archive.Value("sceneName", nameStrId);
    archive.Value("shadowLightRotation", data.shadowLightRotationId);
    archive.Value("sky", data.sky);
    archive.Array("lightmaps", data.lightmaps, kAsByte);
    archive.Array("shadowMasks", data.shadowMasks, kAsByte);
}

}  // namespace Lightfoot
