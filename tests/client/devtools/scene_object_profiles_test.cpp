/*
 * Measures how long effects, particle systems and skinned bodies are shown, using objects made
 * through the client's own asset path. Profile mode is opened first, then the three profiles are
 * fetched and started, and Frame moves time and lets the registry sample the scene. Enabling,
 * disabling and destroying instances changes what is counted; the reports are compared at the end.
 * The raw profile pointers stay usable until the registry is stopped in TearDown.
 */
#include <gmock/gmock.h>

#include "base/strings.h"
#include "client/assets/materials/material_attach.h"
#include "client/assets/objects/game_objects.h"
#include "client/devtools/profiling/webgl_effect_profile.h"
#include "client/devtools/profiling/webgl_particle_system_profile.h"
#include "client/devtools/profiling/webgl_skin_profile.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "engine/animation/skinning/skinned_mesh_renderer.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;

/// An effect with one particle system, and an actor whose body is skinned.
constexpr std::string_view kSpark = R"({"components": [{"class": "SRPEffect", "overdraw": 10}],
    "children": [{"name": "Sparks", "components": [{"class": "ParticleSystem"}, {"class": "ParticleSystemRenderer"}]},
                 {"name": "Hidden", "active": false, "components": [{"class": "ParticleSystem"},
                                                                     {"class": "ParticleSystemRenderer"}]}]})";
constexpr std::string_view kHero = R"({"components": [
    {"class": "ActorRender", "renderList": [{"renderer": {"$object": "Body"}}]}],
    "children": [{"name": "Body", "components": [{"class": "SkinnedMeshRenderer"}]}]})";

Handle<Mesh> MakeMesh(std::string_view name, int triangles) {
    const Handle<Mesh> mesh = Object::Create<Mesh>();
    mesh->SetName(name);
    std::vector<Vector3> positions(3);
    mesh->SetVertices(positions);
    // Three indices per triangle, all pointing at vertex 0: the shape is empty but the triangle
    // count is right, so 2000 gives 6000 indices on three vertices.
    mesh->SetIndices(std::vector<int>(3 * static_cast<size_t>(triangles), 0));
    return mesh;
}

/// The lines of a report without the header.
std::vector<std::string> Rows(std::string_view report) {
    std::vector<std::string> rows;
    for (const std::string_view line : Split(report, '\n', EmptyPieces::Drop)) {
        rows.emplace_back(line);
    }
    // Expects a report with at least its header line, since erasing from an empty vector is
    // undefined.
    rows.erase(rows.begin());
    return rows;
}

/// The profiles of what the scene shows, in profile mode, fed by the real effect and actor registries.
class SceneObjectProfilesTest : public ClientTest {
protected:
    SceneObjectProfilesTest() { usesRGUI = false; }

    void SetUp() override {
        ClientTest::SetUp();
        StartClient({{"fx/spark.prefab", std::string(kSpark)}, {"actors/hero.prefab", std::string(kHero)}});
        // Profile mode makes the profiles anew.
        WebGLProfiles::OpenProfile();
        // Fetched after OpenProfile, which discards the profiles made before it; pointers taken
        // earlier would dangle.
        effects = &Get<WebGLEffectProfile>(WebGLProfileType::WebGLEffectProfile);
        particles = &Get<WebGLParticleSystemProfile>(WebGLProfileType::WebGLParticleSystemProfile);
        skins = &Get<WebGLSkinProfile>(WebGLProfileType::WebGLSkinProfile);
        effects->Start();
        particles->Start();
        skins->Start();
        triangles = MakeMesh("sparks.asset", 2000);
    }

    void TearDown() override {
        // The profiles go while the client still stands. The three pointers must not be used after
        // this.
        WebGLProfiles::OnGameStop();
        ClientTest::TearDown();
    }

    Handle<GameObject> Create(std::string_view bundle, std::string_view asset) {
        Handle<GameObject> created;
        // The callback writes to the local created, so the function waits for it before returning.
        // An empty handle would not end the wait.
        const auto keep = [&](int, const Handle<GameObject>& object) { created = object; };
        GameObjects::Create(bundle, asset, false, keep, LoadPriority::High);
        StepUntil([&] { return static_cast<bool>(created); });
        return created;
    }

    Handle<GameObject> CreateSpark() {
        const Handle<GameObject> spark = Create("fx", "spark.prefab");
        // The particle renderer needs a mesh of its own for the triangle column, here 2000.
        spark->GetComponentInChildren<ParticleSystemRenderer>()->meshes = {triangles};
        return spark;
    }

    /// The registry's update, which the profile window runs each frame.
    void Frame(std::chrono::seconds duration) {
        Step(1, duration);
        // Updating after the step makes the registry see the new time and the instances made
        // before it.
        WebGLProfiles::Update();
    }

    template <class Profile>
    static Profile& Get(WebGLProfileType type) {
        // A cast to a reference throws when the type was registered with another class, so a wrong
        // pairing fails at once instead of giving null.
        return dynamic_cast<Profile&>(WebGLProfiles::GetProfile(type));
    }

    WebGLEffectProfile* effects = nullptr;
    WebGLParticleSystemProfile* particles = nullptr;
    WebGLSkinProfile* skins = nullptr;
    Handle<Mesh> triangles;
};

TEST_F(SceneObjectProfilesTest, OverlappingInstancesCountOnceInTheEffectTableAndEachInTheParticleTable) {
    const Handle<GameObject> first = CreateSpark();
    // Only the first instance is scaled. Its overdraw of 10 at an x scale of 0.5 gives the 5 in
    // the row, which shows that the later instances do not measure again.
    first->GetTransform()->SetLocalScale({0.5f, 2, 2});
    // Two materials in one sorting order matter once instances draw together.
    const Handle<Renderer> sparks = first->GetComponentInChildren<ParticleSystemRenderer>();
    first->AddComponent<MaterialAttach>()->renderers = {{.renderer = sparks, .materialId = 1},
                                                        {.renderer = nullptr, .materialId = 3},
                                                        {.renderer = sparks, .materialId = 2}};
    const Handle<GameObject> second = CreateSpark();
    const Handle<GameObject> third = CreateSpark();
    // Enabled and disabled before the next update, an instance never reaches the effect table.
    CreateSpark()->SetActive(false);
    // The effect table first sees the instances here, so this second is missing from its total: 24
    // + 25 + 25 = 74. The particle table has it, with 1 + 24 = 25 for the first instance.
    Frame(1s);

    Frame(24s);
    first->SetActive(false);
    Frame(25s);
    second->SetActive(false);
    Frame(25s);
    third->SetActive(false);
    // The instance is already disabled, so destroying it must not lower the active count a second
    // time; the count ends at 0, not -1.
    Object::DestroyImmediate(first);
    const WebGLEffectProfile::EffectItem* item = effects->FindItem("fx", "spark.prefab");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->maxActiveCount, 3);
    EXPECT_EQ(item->activeCount, 0);
    // The first instance measured the template; the inactive child is not counted.
    EXPECT_THAT(Rows(effects->BuildReport()), ElementsAre("fx, spark.prefab, 1, 1, 5, 3, 74, True"));

    // An instance enabled while the profile was closed was never counted, so its disabling takes nothing off.
    effects->Stop(nullptr);
    second->SetActive(true);
    effects->Start();
    second->SetActive(false);
    EXPECT_EQ(item->activeCount, 0);
    third->SetActive(true);
    EXPECT_EQ(item->activeCount, 1);

    // 25, 50 and 75 seconds in one record: 150 ÷ 60 × 0.6 + 2 × 0.4.
    const std::vector<std::string> rows = Rows(particles->BuildReport());
    ASSERT_EQ(rows.size(), 1u);
    // The pattern leaves room for whatever follows the template's name in the instance's name. The
    // score works out as 1.5 + 0.8 = 2.3.
    EXPECT_THAT(rows[0], testing::MatchesRegex("2\\.3, spark[^,]*, Sparks, 150, 1000, 2000"));
    // Building the report must not change the records, so a second one is the same.
    EXPECT_EQ(Rows(particles->BuildReport()), rows);
}

TEST_F(SceneObjectProfilesTest, AnActorSeenAtThreeDetailLevelsFillsThreeColumnsOfOneRecord) {
    // The three names differ in the lod suffix alone, and that is how the meshes end up in one
    // record under body.asset.
    const std::pair<std::string_view, int> meshes[] = {
        {"body.asset", 12000}, {"body_lod1.asset", 6000}, {"body_lod2.asset", 3000}};
    std::vector<Handle<GameObject>> heroes;
    for (const auto& [name, count] : meshes) {
        heroes.push_back(Create("actors", "hero.prefab"));
        // Each actor gets its mesh before the first update, so the profile does not sample the
        // template's renderer without one.
        heroes.back()->GetComponentInChildren<SkinnedMeshRenderer>()->SetSharedMesh(MakeMesh(name, count));
    }
    Frame(20s);
    for (const Handle<GameObject>& hero : heroes) {
        // Destroying the actors ends their stays: three of 20 s add up to the 60 in the row,
        // although they ran side by side.
        Object::DestroyImmediate(hero);
    }
    const std::vector<std::string> rows = Rows(skins->BuildReport());
    EXPECT_THAT(rows, ElementsAre("3.2, actors, hero, Body, body.asset, 60, 12000, 6000, 3000"));
    EXPECT_EQ(Rows(skins->BuildReport()), rows);
}

}  // namespace
}  // namespace Lightfoot
