#include <gmock/gmock.h>

#include <thread>

#include "client/scene/rscene_engine.h"
#include "client/scene/rscene_loads.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/graphics/view/render_settings.h"
#include "tests/support/scene_test.h"

namespace Lightfoot {
namespace {

using Serve::FaultKind;

/// Scenes let go of, or switched away from, before they are whole: while their data, their meshes, or the full
/// pictures of their materials, sky and lightmaps are still on their way.
class InterruptedBuildTest : public SceneTest {
protected:
    static constexpr int kMeshCount = 4;

    void StartWithScenes() {
        const std::string small = MakeScene(R"({"kind": "Renderer", "mesh": "env/tile.gltf", "meshBundle": "High"})",
                                            R"("sky": {"mesh": "sky/dome.gltf", "texture": "baked/red.png"},
                                               "lightmaps": ["baked/red.png"])");
        SourceFiles files{
            {"a.rscene", MakeScene(MakeField(60, kMeshCount) + R"(,
                {"kind": "Renderer", "mesh": "env/tile.gltf", "meshBundle": "High", "material": "env/plain.material"})",
                                   R"("sky": {"mesh": "sky/dome.gltf", "texture": "sky/blue.png"},
                                      "lightmaps": ["field/baked/white.png"])")},
            {"b.rscene", small},
            {"u.rscene", MakeScene(R"({"kind": "Renderer", "mesh": "env/tile0.gltf", "meshBundle": "Own",
                                       "renderingLayerMask": 32769})")},
            {"c.rscene", small},
        };
        // The lightmap of "a" is a bundle of its own, so that a scene loaded before it has not already fetched it: a
        // download of it held by the server is then certain to be one that "a" waits for.
        files["field/baked/white.png"] = MakePng(Color::kWhite);
        for (int index = 0; index < kMeshCount; ++index) {
            files[Format("env/tile{0}.gltf", index)] = MakeSquareGltf();
        }
        // Content of its own gives the test a version of its own, so that no scene data of an earlier test is kept.
        files["tests/name.txt"] = testing::UnitTest::GetInstance()->current_test_info()->name();
        StartWithArt(files);
        AddFocus();
    }

    /// Asks for the scene, and counts its completions.
    void Request(std::string_view name) {
        RSceneLoads::LoadScene(name, [this](bool isSuccess) { completions.push_back(isSuccess); });
    }

    /// A frame in which downloads get a little real time, as they would in a game.
    void StepWithTime() {
        std::this_thread::sleep_for(2ms);
        Step(1, 5ms);
    }

    /// Whether scene "a" is current with the full lightmap and every renderer in range given its mesh.
    static bool IsWhole() {
        const Handle<GameObject> root = GameObject::Find("Main(a)");
        if (!root || RenderSettings::Get().lightmaps.empty() ||
            RenderSettings::Get().lightmaps.at(0).lightmapColor->GetWidth() != 8) {
            return false;
        }
        return std::ranges::all_of(root->GetComponentsInChildren<MeshRenderer>(), [](const auto& renderer) {
            return renderer->IsForceRenderingOff() ||
                   renderer->GetGameObject()->template GetComponent<MeshFilter>()->GetSharedMesh();
        });
    }

    /// Loads "a" to the end, and finds it drawn as a first load would have it.
    void ExpectALoadsWhole() {
        completions.clear();
        Request("a");
        StepUntil([&] { return !completions.empty() && IsWhole(); });
        EXPECT_THAT(completions, testing::ElementsAre(true));
    }

    /// Asks for scene a afresh, gives it that many frames, and says whether it was whole by then.
    bool LoadAFor(int frames) {
        completions.clear();
        Request("a");
        for (int frame = 0; frame < frames; ++frame) {
            StepWithTime();
        }
        return IsWhole();
    }

    std::vector<bool> completions;
};

TEST_F(InterruptedBuildTest, ARestartAtAnyFrameOfABuildLeavesTheNextRunWhole) {
    StartWithScenes();
    for (int frames = 1;; ++frames) {
        SCOPED_TRACE(Format("restarted after {0} frames", frames));
        const bool wasWhole = LoadAFor(frames);
        ASSERT_TRUE(RestartClient());
        AddFocus();
        EXPECT_TRUE(completions.empty() || completions == std::vector{true});
        if (wasWhole) {
            break;
        }
    }
    ExpectALoadsWhole();
}

TEST_F(InterruptedBuildTest, ASwitchAskedForAtAnyFrameOfABuildLeavesBothScenesWhole) {
    StartWithScenes();
    for (int frames = 1;; ++frames) {
        SCOPED_TRACE(Format("switched after {0} frames", frames));
        const bool wasWhole = LoadAFor(frames);
        Request("b");
        StepUntil([&] { return completions.size() == 2; });
        EXPECT_THAT(completions, testing::ElementsAre(true, true));
        StepUntil([] { return RenderSettings::Get().lightmaps.at(0).lightmapColor->GetWidth() == 8; });
        if (wasWhole) {
            break;
        }
    }
    ExpectALoadsWhole();
}

TEST_F(InterruptedBuildTest, ScenesQueuedBehindOneThatWaitsForAnUrgentMeshFollowItAtOnce) {
    StartWithScenes();
    ASSERT_TRUE(LoadScene("c") && LoadScene("b"));
    server.AddFault({.kind = FaultKind::Hold, .path = "scenes/mesh/u/1_"});
    completions.clear();
    for (const char* name : {"u", "c", "b"}) {
        Request(name);
    }
    StepUntil([&] { return server.GetHeldCount() > 0; });
    Step(3);
    server.ClearFaults();
    StepUntil([&] { return completions.size() == 3; });
    EXPECT_THAT(completions, testing::ElementsAre(true, true, true));
    // The switch to "u" has had to wait for its mesh, which is worth an error of its own.
    EXPECT_EQ(logs.Count("未能在一帧内完成切场景"), 1);
    logs.Clear();
    ExpectALoadsWhole();
}

/// What a test server may hold back, by the start of its path.
struct HeldPart {
    const char* name;
    const char* path;
};

class HeldBuildTest : public InterruptedBuildTest, public testing::WithParamInterface<HeldPart> {
protected:
    void StartHeld() {
        StartWithScenes();
        server.AddFault({.kind = FaultKind::Hold, .path = GetParam().path});
        Request("a");
        StepUntil([&] { return server.GetHeldCount() > 0; });
        Step();
    }

    void ReleaseHeld() {
        server.ClearFaults();
        for (int frame = 0; frame < 20; ++frame) {
            StepWithTime();
        }
    }
};

TEST_P(HeldBuildTest, ARestartWhileItIsHeldLeavesTheNextRunWhole) {
    StartHeld();
    ASSERT_TRUE(RestartClient());
    AddFocus();
    ReleaseHeld();
    ExpectALoadsWhole();
}

TEST_P(HeldBuildTest, ASwitchAwayWhileItIsHeldLeavesTheSceneWhole) {
    StartHeld();
    Request("b");
    ReleaseHeld();
    StepUntil([&] { return completions.size() == 2; });
    EXPECT_THAT(completions, testing::ElementsAre(true, true));
    ExpectALoadsWhole();
}

TEST_P(HeldBuildTest, AnInterfaceSceneAskedForAgainWhileItIsHeldComesWhole) {
    StartWithScenes();
    ASSERT_TRUE(LoadScene("b"));
    server.AddFault({.kind = FaultKind::Hold, .path = GetParam().path});
    Run(R"(heard = {}
           function Ask(name) RSceneEngine.LoadUIScene(name, function(ok) heard[name] = ok end) end
           Ask('a'))");
    StepUntil([&] { return server.GetHeldCount() > 0; });
    Step();
    Run("Ask('c')");
    Step();
    Run("Ask('a')");
    ReleaseHeld();
    StepUntilLua("heard.a == true");
    Run("RSceneEngine.SwitchSceneEnvironment(true)");
    StepUntil([] { return RenderSettings::Get().lightmaps.at(0).lightmapColor->GetWidth() == 8; });
}

INSTANTIATE_TEST_SUITE_P(Parts, HeldBuildTest,
                         testing::Values(HeldPart{"Data", "scenes/map/"}, HeldPart{"Meshes", "scenes/mesh/a/1_"},
                                         HeldPart{"Lightmaps", "/baked_"}, HeldPart{"Materials", "/env/pictures_"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Lightfoot
