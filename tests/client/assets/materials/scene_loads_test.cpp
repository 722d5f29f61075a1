/*
 * Checks how scenes are loaded one after another, which bundles stay open afterwards, and how
 * pooled meshes are given up when memory runs short. The loads are asynchronous, so the tests step
 * the client until a completion has reported and then look at the bundle cache or the active
 * scene. Memory pressure is set by hand through WebGLMemory, whose capacity the fixture puts back
 * to Normal for each test.
 */
#include "client/assets/scenes/scene_loads.h"

#include <gmock/gmock.h>

#include "client/assets/scenes/scene_mesh_pools.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/loading/memory/webgl_memory.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class SceneLoadsTest : public ClientTest {
protected:
    void SetUp() override {
        SourceFiles files;
        for (const char* name : {"a", "b", "c", "d", "e", "empytscene"}) {
            files[Format("maps/{0}/{0}.scene", name)] = R"({"roots": [{"name": "Ground"}]})";
        }
        StartClient(files);
        WebGLMemory::SetMemoryCapacity(WebGLMemory::MemoryCapacity::Normal);
    }

    // Steps until the completion has run, which also keeps the captured local alive for it. A
    // failed load comes back as false, while a load that never completes leaves StepUntil waiting.
    bool Load(std::string_view name) {
        std::optional<bool> outcome;
        SceneLoads::LoadScene(Format("maps/{0}", name), name, LoadSceneMode::Single,
                              [&](bool isSuccess) { outcome = isSuccess; });
        StepUntil([&] { return outcome.has_value(); });
        return *outcome;
    }

    static bool IsOpen(std::string_view name) { return WebGLBundleCache::IsExistsBundle(Format("maps/{0}", name)); }
};

TEST_F(SceneLoadsTest, SingleLoadsRunInTurnAlsoAfterFailuresAndFromACompletion) {
    // All three loads are asked for at once. The first names a bundle that is not there, the
    // second a scene that its bundle lacks, and the third starts a fourth load from inside its own
    // completion.
    Run(R"(
        seen = {}
        local function load(bundle, name, andThen)
            SceneLoads.LoadScene("maps/" .. bundle, name, Vellum.LoadSceneMode.Single, function(isSuccess)
                table.insert(seen, name .. "=" .. tostring(isSuccess))
                if andThen then andThen() end
            end)
        end
        load("none", "none")
        load("a", "misnamed")
        load("b", "b", function() load("c", "c") end)
    )");
    StepUntilLua("#seen == 4");
    EXPECT_EQ(Eval<std::string>("table.concat(seen, ' ')"), "none=false misnamed=false b=true c=true");
    EXPECT_EQ(SceneManager::GetActiveScene()->GetName(), "c");
    // The bundle of the misnamed scene did open, so the failed load has to give it back.
    EXPECT_FALSE(IsOpen("a"));

    // Only a bundle that was taken once can be closed.
    WebGLMemory::SetMemoryCapacity(WebGLMemory::MemoryCapacity::Low);
    Step();
    EXPECT_FALSE(IsOpen("c"));
}

TEST_F(SceneLoadsTest, KeepsTheBundlesOfTheLastThreeScenes) {
    for (const char* name : {"a", "empytscene", "b", "c", "d", "e"}) {
        ASSERT_TRUE(Load(name));
    }
    // With e active, the three scenes before it are b, c and d. The two older ones have lost their
    // bundles.
    EXPECT_FALSE(IsOpen("a") || IsOpen("empytscene"));
    EXPECT_TRUE(IsOpen("b") && IsOpen("c") && IsOpen("d") && IsOpen("e"));
}

TEST_F(SceneLoadsTest, TheStatisticsCountScenesThatBecameActiveUntilARestart) {
    ASSERT_TRUE(Load("a"));
    ASSERT_FALSE(Load("none"));
    ASSERT_TRUE(Load("b"));
    EXPECT_EQ(SceneLoads::GetStatistics().totalLoadTimes, 2);
    ASSERT_TRUE(RestartClient());
    EXPECT_EQ(SceneLoads::GetStatistics().totalLoadTimes, 0);
}

TEST_F(SceneLoadsTest, AddsASceneOnceAndCallsNobodyBackAfterAStop) {
    int completions = 0;
    const auto add = [&] {
        SceneLoads::LoadScene("maps/a", "a", LoadSceneMode::Additive, [&](bool) { ++completions; });
    };
    add();
    // The first request is still under way, and a second one for the same scene throws instead of
    // queueing. It adds no completion, so the count reaches 1 and not 2.
    EXPECT_ANY_THROW(add());
    StepUntil([&] { return completions == 1; });
    EXPECT_TRUE(SceneManager::GetSceneByName("a"));

    SceneLoads::LoadScene("maps/a", "a", LoadSceneMode::Single, [&](bool) { ++completions; });
    SceneLoads::OnGameStop();
    // Starting the service again gives a leftover request the chance to finish, so the unchanged
    // count shows that the stop dropped its callback.
    SceneLoads::Initialize();
    Step(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(SceneLoadsTest, ReleasedMeshesGoOnlyUnderPressureOldestFirstAndAFewAtATime) {
    std::vector<Handle<Mesh>> meshes;
    const auto loadAndRelease = [&] {
        // The name is the index the mesh is about to get, so it has to be taken before
        // emplace_back grows the list.
        const std::string name = std::to_string(meshes.size());
        SceneMeshPools::OnLoadMesh("rocks", name, meshes.emplace_back(Object::Create<Mesh>()));
        SceneMeshPools::ReleaseMesh("rocks", name, meshes.back());
    };
    // Sets the pressure anew before each update and returns how many meshes are gone in all, not
    // how many this pass destroyed.
    const auto destroyUnderPressure = [&] {
        WebGLMemory::memoryState = WebGLMemory::MemoryState::Crash;
        SceneMeshPools::Update();
        return std::ranges::count_if(meshes, [](const Handle<Mesh>& mesh) { return !mesh; });
    };
    while (meshes.size() < 6) {
        loadAndRelease();
    }
    // Thirty steps of 200 ms age the first six meshes by six seconds. The seventh is released
    // after that and is still too fresh to go.
    Step(30, 200ms);
    loadAndRelease();
    EXPECT_TRUE(SceneMeshPools::GetMesh("rocks", "0") == meshes[0]);

    // Of seven meshes, "0" is in use again and "6" is fresh, which leaves five to destroy. One
    // pass takes four and the next takes the last.
    EXPECT_EQ(destroyUnderPressure(), 4);
    EXPECT_EQ(destroyUnderPressure(), 5);
    EXPECT_TRUE(meshes.front() && meshes.back());
    EXPECT_FALSE(SceneMeshPools::GetMesh("rocks", "1"));
    // The mesh was already taken out above and not released since, so asking again logs an error.
    SceneMeshPools::GetMesh("rocks", "0");
    EXPECT_THAT(logs.TakeErrors(), ElementsAre(HasSubstr("当前mesh已被使用")));
}

}  // namespace
}  // namespace Lightfoot
