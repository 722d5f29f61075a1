/*
 * Describes the fields of scene authoring records to an archive, and finds the object that stands
 * for a terrain layer. The plain records have free Fields overloads that pair names with members,
 * while SceneLODsData and the components do the same in a member function. The names are separate
 * strings, so renaming a member leaves them unchanged, while changing a string changes what the
 * archive is asked for.
 */
#include "client/render/scenery/authoring_data.h"

#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace Lightfoot {

void Fields(FieldArchive& archive, TransformPath& record) {
    archive.Value("path", record.path);
}

void Fields(FieldArchive& archive, SceneLODInfo& info) {
    archive.Value("key", info.key);
    archive.Value("level", info.level);
    archive.Value("screenSize", info.screenSize);
    archive.Value("bundleName", info.bundleName);
    archive.Value("assetName", info.assetName);
    archive.Value("subAssetName", info.subAssetName);
}

void Fields(FieldArchive& archive, SceneMeshInfo& info) {
    archive.Value("key", info.key);
    archive.Value("orginalGuid", info.orginalGuid);
    archive.Value("orginalFileID", info.orginalFileID);
    archive.Value("lodCount", info.lodCount);
    archive.Value("cullScreenSize", info.cullScreenSize);
    archive.Value("lods", info.lods);
}

void Fields(FieldArchive& archive, LightMapInfo& info) {
    archive.Value("level", info.level);
    archive.Value("lightMapIndex", info.lightMapIndex);
    archive.Value("lightmapScaleOffset", info.lightmapScaleOffset);
}

void Fields(FieldArchive& archive, SceneLightMapInfo& info) {
    archive.Value("lightMapInfos", info.lightMapInfos);
}

void Fields(FieldArchive& archive, LightMapTexture& record) {
    archive.Value("lightmapColors", record.lightmapColors);
}

void Fields(FieldArchive& archive, LodScaleInLightMaps& record) {
    archive.Value("scales", record.scales);
}

void SceneLODsData::Fields(FieldArchive& archive) {
    archive.Value("transformPaths", transformPaths);
    archive.Value("meshInfos", meshInfos);
    archive.Value("indexMap", indexMap);
    archive.Value("lightMapInfos", lightMapInfos);
    archive.Value("lightMapTextures", lightMapTextures);
    archive.Value("lodScaleInLightMaps", lodScaleInLightMaps);
}

// Walks the roots of the active scene in order and returns the first active match, so with two
// active proxies of one path the earlier one wins. The result is empty without an active scene or
// a match. Nothing is cached, so each call searches the hierarchies again.
Handle<GameObject> TerrainLayerObjectProxy::SearchLayerObject(std::string_view layerPath) {
    const Handle<Scene> scene = SceneManager::GetActiveScene();
    if (!scene) {
        return {};
    }
    for (const Handle<GameObject>& root : scene->GetRootGameObjects()) {
        for (const Handle<TerrainLayerObjectProxy>& proxy : root->GetComponentsInChildren<TerrainLayerObjectProxy>()) {
            // An inactive proxy is passed over and the search goes on, so a disabled copy cannot
            // hide an active one further on.
            if (proxy->orignalLayerPath == layerPath && proxy->GetGameObject()->IsActiveInHierarchy()) {
                return proxy->GetGameObject();
            }
        }
    }
    return {};
}

void TerrainLayerObjectProxy::Fields(FieldArchive& archive) {
    archive.Value("orignalLayerPath", orignalLayerPath);
}

void TerrainDebugDraw::Fields(FieldArchive& archive) {
    archive.Value("drawRadius", drawRadius);
}

}  // namespace Lightfoot
