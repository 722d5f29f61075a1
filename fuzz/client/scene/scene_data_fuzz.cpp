/*
 * Three readers of cooked scene data are fuzzed here: a scene file that is parsed and then built
 * into live objects, the table of scenes, and the table of logic grids. All three targets draw
 * their seeds from one cook of a small village and two grids, which runs in memory when a seed is
 * first asked for. The scene file is the one target that needs the engine around it; the table
 * readers set an asset version and run without it.
 */
#include "base/format.h"
#include "client/loading/download/webgl_update_url.h"
#include "client/scene/data/rscene_datas.h"
#include "client/scene/data/rscene_logic_datas.h"
#include "client/scene/runtime/rscene_node_tree.h"
#include "client/shell/logs/webgl_logs.h"
#include "cook/content/content_build.h"
#include "cook/content/content_settings.h"
#include "cook/scenes/scene_steps.h"
#include "engine/scene/frame_loop.h"
#include "fuzz/support/fuzz_target.h"
#include "fuzz/support/running_engine.h"
#include "tests/support/triangle_gltf.h"

namespace Lightfoot {
namespace {

/// A file that parses is also built, since that is where its indices and links are followed.
void BuildScene(ByteSpan input) {
    // The limit holds for each kind by itself, so an input with 1000 renderers and 1000 lights is
    // still built.
    constexpr size_t kMaxObjectCount = 1000;
    RSceneData data;
    if (!data.ReadDataInBuffer(input)) {
        return;
    }
    // With a stride of 0, a few bytes describe thousands of equal objects.
    if (std::max({data.renderers.size(), data.effects.size(), data.cameras.size(), data.lights.size(),
                  data.reflectionProbes.size()}) > kMaxObjectCount) {
        return;
    }
    const Handle<GameObject> root = GameObject::Create();
    RSceneNodeTree tree;
    tree.Initialize(root->GetTransform(), data);
    tree.Update();
    tree.GetMinimapView().UVToWorld({1.0f, 1.0f});
    for (const LinkItem& link : data.links) {
        tree.SetNodeIsActive(link.linkId, false);
    }
    // The tree lets go of its nodes before the root they hang from is destroyed, and the frame at
    // the end frees the destroyed scene objects, so that nothing piles up from one input to the
    // next.
    tree.Release();
    RSceneNodeTree::OnGameStop();
    WebGLLogs::OnGameStop();
    Object::DestroyImmediate(root);
    FrameLoop::RunFrame();
}

void ReadSceneTable(ByteSpan input) {
    WebGLUpdateUrl::SetAssetVersion("fuzz");
    RSceneDatas::ReadDataInBuffer(input);
}

void ExpandGrids(ByteSpan input) {
    WebGLUpdateUrl::SetAssetVersion("fuzz");
    RSceneLogicDatas::ReadDataInBuffer(input);
    // One byte for each cell of a 2 by 2 grid, the size of both seed grids. The ids below are the
    // ones that the seeds name: 1 and 2 share the village grid, 3 has the summit.
    Bytes blocks(4);
    for (const int sceneId : {1, 2, 3}) {
        RSceneLogicDatas::TryGetBlocks(sceneId, 2, 2, 3, blocks);
    }
}

/// What the cooker writes for a village of every kind of object, and for the grids of three scenes.
struct CookedScenes {
    Bytes sceneFile;
    Bytes sceneTable;
    Bytes gridTable;
};

constexpr std::string_view kVillage = R"({"sky": {}, "shadowLightRotation": [50, -30, 0],
  "environment": {"fogMode": "Exponential"}, "heightFog": {"fogDensity": 2}, "characterLight": {"intensity": 2},
  "objects": [
    {"kind": "Camera", "link": "Eye", "position": [0, 5, -10], "tag": "MainCamera"},
    {"kind": "Light", "rotation": [0.5, 0, 0, 0.8660254]},
    {"kind": "ReflectionProbe", "position": [1, 0, 1]},
    {"position": [4, 0, 4], "spin": [0, 30, 0], "children": [
      {"kind": "Renderer", "mesh": "maps/well.gltf", "scale": [2, 2, 2], "culling": "Cull30"},
      {"kind": "Effect", "link": "Smoke", "position": [0, 2, 0]}]},
    {"kind": "Renderer", "mesh": "maps/well.gltf", "position": [-4, 0, 4], "layer": 4}]})";

const CookedScenes& GetCooked() {
    // The lambda runs at the first call and later calls return the same bytes. If the cook fails,
    // the exception leaves the static unset, and the next call cooks again.
    static const CookedScenes cooked = [] {
        Cook::SourceTree sources;
        sources.AddFile("maps/village.rscene", std::string(kVillage));
        sources.AddFile("maps/well.gltf", kTriangle);
        sources.AddFile("maps/village.grid", R"({"sceneIds": [1, 2], "width": 2, "height": 2, "cells": [0, 7, 7, 7]})");
        sources.AddFile("maps/summit.grid", R"({"sceneIds": [3], "width": 2, "height": 2, "cells": [200, 0, 0, 9]})");
        const Cook::ContentSettings settings;
        Cook::StringTable strings;
        Cook::CookCache cache;
        Cook::ContentBuild build(sources, settings, strings, cache, {});
        Cook::CookScenes(build);
        Cook::CookLogicGrids(build);
        if (!build.errors.empty()) {
            throw build.errors.front();
        }
        const std::string name = std::string(RSceneDatas::kFolder) + "village";
        // The file's name ends in its digest, so the entry in dataFiles has to be read first: its
        // md5 completes the key under which serverFiles holds the text.
        return CookedScenes{
            .sceneFile = ToBytes(build.serverFiles.at(Format("{0}_{1}.txt", name, build.dataFiles.at(name).md5)).Get()),
            .sceneTable = build.GetSection(InitCfgSectionId::SceneDatas).TakeBytes(),
            .gridTable = build.GetSection(InitCfgSectionId::SceneLogicDatas).TakeBytes(),
        };
    }();
    return cooked;
}

const FuzzTarget sceneFile(
    "scene_file", BuildScene, [] { return std::vector<Bytes>{GetCooked().sceneFile}; }, Within<RunningEngine>);
const FuzzTarget sceneTable("scene_table", ReadSceneTable, [] { return std::vector<Bytes>{GetCooked().sceneTable}; });
const FuzzTarget logicGrid("logic_grid", ExpandGrids, [] { return std::vector<Bytes>{GetCooked().gridTable}; });

}  // namespace
}  // namespace Lightfoot
