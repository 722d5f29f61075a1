#include "client/loading/download/webgl_update_url.h"
#include "client/scene/data/rscene_datas.h"
#include "client/scene/data/rscene_logic_datas.h"
#include "client/scene/runtime/rscene_node_tree.h"
#include "client/shell/logs/webgl_logs.h"
#include "engine/scene/frame_loop.h"
#include "fuzz/support/fuzz_target.h"
#include "fuzz/support/running_engine.h"
#include "tests/client/scene/hand_made_files.h"

namespace Lightfoot {
namespace {

/// A file that parses is also built, since that is where its indices and links are followed.
void BuildScene(ByteSpan input) {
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
    Bytes blocks(4);
    for (const int sceneId : {1, 2, 3}) {
        RSceneLogicDatas::TryGetBlocks(sceneId, 2, 2, 3, blocks);
    }
}

const FuzzTarget sceneFile(
    "scene_file", BuildScene, [] { return std::vector<Bytes>{WithSectionTable(MakeSceneSections())}; },
    Within<RunningEngine>);
const FuzzTarget sceneTable("scene_table", ReadSceneTable,
                            [] { return std::vector<Bytes>{Packed(2, 1, 2, 3, 4, 5, 6)}; });
const FuzzTarget logicGrid("logic_grid", ExpandGrids, [] { return std::vector<Bytes>{MakeGridTable()}; });

}  // namespace
}  // namespace Lightfoot
