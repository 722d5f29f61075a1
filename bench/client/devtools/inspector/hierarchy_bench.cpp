/*
 * Compares a name search in the runtime hierarchy with a plain walk over the same 5,000 objects.
 * MakeTrees builds the scene for both. SearchHierarchy draws the hierarchy into a recording
 * backend with the search text set, while WalkTrees caches the names once and counts the matches
 * by recursion. Each side checks its matches after the loop, so a search that finds nothing does
 * not go unnoticed.
 */
#include <unordered_map>

#include "base/format.h"
#include "base/strings.h"
#include "bench/support/bench.h"
#include "client/devtools/inspector/rgui_runtime_hierarchy.h"
#include "engine/debuggui/recording_gui_backend.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"

namespace Lightfoot {
namespace {

constexpr int kRootCount = 50;
constexpr int kChildrenPerNode = 3;
constexpr int kDepth = 4;
constexpr int kObjectsPerTree = 100;
/// Every hundredth object holds the searched letters, in another case.
constexpr int kMatchEvery = 100;

/// 50 trees of 1 + 3 + 9 + 27 + 60 objects: 5,000 in all, about 50 of them named to match.
void MakeTrees() {
    int made = 0;
    const auto make = [&made](const Handle<Transform>& parent) {
        // The counter runs on over all trees, so object 100, item100xABy, is the last one made in
        // the first tree. Each tree thus holds one match, 50 in all.
        const std::string name = ++made % kMatchEvery == 0 ? Format("item{0}xABy", made) : Format("item{0}zz", made);
        const Handle<GameObject> object = GameObject::Create(name);
        if (parent) {
            object->GetTransform()->SetParent(parent, false);
        }
        return object->GetTransform();
    };
    for (int root = 0; root < kRootCount; ++root) {
        std::vector<Handle<Transform>> level{make({})};
        for (int depth = 1; depth <= kDepth; ++depth) {
            std::vector<Handle<Transform>> next;
            for (const Handle<Transform>& parent : level) {
                // The cap takes effect in the last level: after 1 + 3 + 9 + 27 = 40 objects, the
                // 27 parents could take 81 children, but the tree is full after 60.
                for (int child = 0; child < kChildrenPerNode && made < (root + 1) * kObjectsPerTree; ++child) {
                    next.push_back(make(parent));
                }
            }
            level = std::move(next);
        }
    }
    Require(made == kRootCount * kObjectsPerTree, "the trees have 5,000 objects");
}

int Walk(const Transform& transform, const std::unordered_map<int, std::string>& names) {
    // The lookup throws for a transform without a cached name, so CacheNames must have visited the
    // same trees first.
    int matches = ContainsIgnoreCase(names.at(transform.GetInstanceId()), "ab") ? 1 : 0;
    const int count = transform.GetChildCount();
    for (int index = 0; index < count; ++index) {
        matches += Walk(*transform.GetChild(index), names);
    }
    return matches;
}

/// The names as the hierarchy keeps them, by the instance id of each transform.
void CacheNames(const Transform& transform, std::unordered_map<int, std::string>& names) {
    names[transform.GetInstanceId()] = transform.GetGameObject()->GetName();
    const int count = transform.GetChildCount();
    for (int index = 0; index < count; ++index) {
        CacheNames(*transform.GetChild(index), names);
    }
}

void SearchHierarchy(benchmark::State& state) {
    Engine::Start();
    MakeTrees();
    auto owned = std::make_unique<RecordingGuiBackend>();
    // DebugGui owns the backend after the move below. This reference is used only until
    // SetBackend(nullptr), so the labels are read before that call.
    RecordingGuiBackend& recorder = *owned;
    DebugGui::SetBackend(std::move(owned));
    // As the window keeps it: in the scene of kept objects, which the hierarchy lists last.
    const Handle<GameObject> tool = GameObject::Create("RGUIRuntimeDebug");
    SceneManager::DontDestroyOnLoad(*tool);
    RGUIRuntimeHierarchy hierarchy(tool);
    hierarchy.ShowRuntimeHierarchy();
    hierarchy.SetSearchName("ab");
    for (auto _ : state) {
        recorder.BeginPass();
        hierarchy.OnGUI();
        recorder.EndPass();
    }
    Require(recorder.GetLabels("Button").size() > 50, "the matches have rows");
    // Taken down in the reverse order of the setup: the hierarchy, then the backend, then the
    // engine.
    hierarchy.OnDestroy();
    DebugGui::SetBackend(nullptr);
    Engine::Stop();
}

void WalkTrees(benchmark::State& state) {
    Engine::Start();
    MakeTrees();
    std::unordered_map<int, std::string> names;
    std::vector<Handle<Transform>> roots;
    for (const Handle<GameObject>& root : SceneManager::GetActiveScene()->GetRootGameObjects()) {
        roots.push_back(root->GetTransform());
    }
    for (const Handle<Transform>& root : roots) {
        // Cached ahead of the loop, so the passes time the walk and the comparisons, not the
        // copying of names.
        CacheNames(*root, names);
    }
    int matches = 0;
    for (auto _ : state) {
        // Reset in each pass but declared outside the loop, so the check at the end sees the count
        // of the last pass alone.
        matches = 0;
        for (const Handle<Transform>& root : roots) {
            matches += Walk(*root, names);
        }
        benchmark::DoNotOptimize(matches);
    }
    Require(matches == kRootCount, "the walk finds every match");
    Engine::Stop();
}

const Benchmark search("inspector/hierarchy-search", 2.0, SearchHierarchy, WalkTrees);

}  // namespace
}  // namespace Lightfoot
