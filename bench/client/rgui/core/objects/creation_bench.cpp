/*
 * Times the creation and destruction of a 200-node tree through the UI's pools, against bare
 * objects that are moved out of a parking place and back. Each pass on either side has to end with
 * everything returned, so that the next one starts from the same state.
 */
#include "base/format.h"
#include "bench/support/bench.h"
#include "client/rgui/core/nodes/rgui_game_object_pool.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "client/rgui/core/objects/rgui_prefab_pools.h"
#include "client/rgui/core/rgui_engine.h"
#include "engine/runtime/engine.h"
#include "tests/support/rgui_test.h"

namespace Lightfoot {
namespace {

constexpr int kNodeCount = 200;

void CreateAndDestroyNodes(benchmark::State& state) {
    Engine::Start();
    StartRGUI();
    std::string children = R"({"name": "cell"})";
    // Starts at 2 because the root and the first cell are already counted, which leaves 198 more
    // to add.
    for (int index = 2; index < kNodeCount; ++index) {
        children += R"(, {"name": "cell"})";
    }
    LoadTemplates(
        {{"ui/list.rgui", Format(R"({{"components": [{{"class": "RectTransform"}}], "children": [{0}]}})", children)}});
    const Handle<GameObject> list =
        RGUIPrefabPools::TryGetPrefabIdentifier("ui", "list.prefab", LoadPriority::Sync, false);
    const Handle<Transform> layer = GameObject::Find("GameRoot/UILayer")->GetTransform();
    for (auto _ : state) {
        RGUIGameObjects::Destroy(RGUIGameObjects::Instantiate(list, layer));
        RGUINodeTree::UpdateDestroyNodes();
        // Destroying only queues the nodes and their objects. Both counts have to reach zero
        // before the next pass, or its creation would find the pools part empty.
        while (RGUINodeTree::waitReleaseNodeCount > 0 || RGUIGameObjectPool::waitBackPoolGoCount > 0) {
            RGUINodeTree::Update();
            RGUIGameObjectPool::Update();
        }
        // Nothing else empties the list of dirty nodes.
        state.PauseTiming();
        RGUINodeTree::OnWillRenderCanvases();
        state.ResumeTiming();
    }
    RGUIEngine::OnGameStop();
    Engine::Stop();
}

void MoveBareObjects(benchmark::State& state) {
    Engine::Start();
    const Handle<Transform> layer = GameObject::CreateWithRect("layer")->GetTransform();
    const Handle<Transform> pool = GameObject::Create("pool")->GetTransform();
    // Objects parked under an inactive parent stay inactive in the scene even when their own flag
    // is on.
    pool->GetGameObject()->SetActive(false);
    std::vector<Handle<GameObject>> objects(kNodeCount);
    for (Handle<GameObject>& object : objects) {
        object = GameObject::CreateWithRect("cell");
        object->GetTransform()->SetParent(pool, false);
    }
    const Handle<GameObject> root = objects.front();
    for (auto _ : state) {
        for (const Handle<GameObject>& object : objects) {
            object->SetActive(false);
            // The root comes first in the list, so it is under the layer before the cells are put
            // under it.
            object->GetTransform()->SetParent(object == root ? layer : root->GetTransform(), false);
        }
        // Backwards, so the root comes last: the cells set their flags under an inactive root, and
        // the whole tree comes to life in one go.
        for (auto object = objects.rbegin(); object != objects.rend(); ++object) {
            (*object)->SetActive(true);
        }
        root->SetActive(false);
        // The cells leave before the root does, so none of them is carried into the pool as its
        // child.
        for (auto object = objects.rbegin(); object != objects.rend(); ++object) {
            (*object)->GetTransform()->SetParent(pool, false);
        }
        // Turns the flag on again under the inactive pool, as it was when the pass began.
        root->SetActive(true);
    }
    Engine::Stop();
}

const Benchmark pooledCreate("rgui/pooled-create", 4.0, CreateAndDestroyNodes, MoveBareObjects);

}  // namespace
}  // namespace Lightfoot
