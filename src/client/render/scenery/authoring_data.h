#pragma once

#include "engine/assets/settings_asset.h"
#include "engine/graphics/resources/texture.h"
#include "engine/math/geometry.h"
#include "engine/scene/component.h"

// What the artists' tools leave in scenes and templates. The client loads it and draws nothing from it.

namespace Lightfoot {

struct TransformPath {
    std::vector<int> path;
};

struct SceneLODInfo {
    int key = 0;
    int level = 0;
    float screenSize = 0.0f;
    std::string bundleName;
    std::string assetName;
    std::string subAssetName;
};

struct SceneMeshInfo {
    int key = 0;
    std::string orginalGuid;
    int64_t orginalFileID = 0;
    int lodCount = 0;
    float cullScreenSize = 0.0f;
    std::vector<SceneLODInfo> lods;
};

struct LightMapInfo {
    int level = 0;
    int lightMapIndex = 0;
    Vector4 lightmapScaleOffset;
};

struct SceneLightMapInfo {
    std::vector<LightMapInfo> lightMapInfos;
};

struct LightMapTexture {
    std::vector<Handle<Texture>> lightmapColors;
};

struct LodScaleInLightMaps {
    std::vector<float> scales;
};

/// The levels of detail of a scene's meshes.
class SceneLODsData final : public SettingsAsset {
    VELLUM_CLASS(SceneLODsData, SettingsAsset)
public:
    /// Throws for an index that leads to none.
    const SceneMeshInfo& GetMeshInfo(int index) const { return meshInfos.at(indexMap.at(index)); }

    std::vector<TransformPath> transformPaths;
    std::vector<SceneMeshInfo> meshInfos;
    std::vector<int> indexMap;
    std::vector<SceneLightMapInfo> lightMapInfos;
    std::vector<LightMapTexture> lightMapTextures;
    std::vector<LodScaleInLightMaps> lodScaleInLightMaps;

private:
    void Fields(FieldArchive& archive) override;
};

/// Marks an object as standing for a terrain layer.
class TerrainLayerObjectProxy final : public Component {
    VELLUM_CLASS(TerrainLayerObjectProxy, Component)
public:
    /// The first active object of the active scene that stands for that layer. May be empty.
    static Handle<GameObject> SearchLayerObject(std::string_view layerPath);

    std::string orignalLayerPath;

private:
    void Fields(FieldArchive& archive) override;
};

/// The shapes that the terrain tools share to show their work.
class TerrainDebugDraw final : public Component {
    VELLUM_CLASS(TerrainDebugDraw, Component)
public:
    static inline std::vector<Bounds> drawBoundsList;
    static inline std::vector<Vector3> drawNormalList;
    float drawRadius = 0.0f;

private:
    void Fields(FieldArchive& archive) override;
};

// Markers, which hold nothing.

class TerrainDetailTileData final : public SettingsAsset {
    VELLUM_CLASS(TerrainDetailTileData, SettingsAsset)
};

class BillboardAutoBatch final : public Component {
    VELLUM_CLASS(BillboardAutoBatch, Component)
};

class BillboardDynamicBatchStop final : public Component {
    VELLUM_CLASS(BillboardDynamicBatchStop, Component)
};

class ToonEdgeMeshNormalMount final : public Component {
    VELLUM_CLASS(ToonEdgeMeshNormalMount, Component)
};

class ToonEdgeToolMount final : public Component {
    VELLUM_CLASS(ToonEdgeToolMount, Component)
};

}  // namespace Lightfoot
