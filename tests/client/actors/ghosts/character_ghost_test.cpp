/*
 * Checks the afterimages that an actor leaves behind during a timed run. The fixture builds an
 * actor with a skinned body in code and loads the ghost template once beforehand, so that timing
 * in the tests depends on the run and not on loading. The tests start runs, advance the clock and
 * read the ghost list, which keeps its entries when a run ends but is emptied when the actor is
 * disabled. The same fixture serves templates from prefabs and from data files.
 */
#include <gmock/gmock.h>

#include "client/actors/animation/actor_anim_controller.h"
#include "client/actors/ghosts/character_ghost.h"
#include "client/actors/render/actor_render.h"
#include "client/assets/objects/game_objects.h"
#include "engine/animation/skinning/skinned_mesh_renderer.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/shading/material.h"
#include "engine/scene/game_object.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

using namespace std::chrono_literals;

const SourceFiles kGhosts = {
    {"misc/roleghost/ghost.material", R"({"shader": {"$asset": "resources/shaders/ghost.shader"}})"},
    {"misc/roleghost_prefab/roleghost_1.prefab", R"({"components": [{"class": "MeshFilter"}, {"class": "MeshRenderer"},
        {"class": "MaterialAttach", "renderers": [{"renderer": {"$object": ""},
            "materialId": {"$material": "misc/roleghost/ghost.material"}}]}]})"},
};

/// With RGUI on, every template comes from a data file.
const SourceFiles kRGUIGhosts = {
    {"misc/roleghost/ghost.material", R"({"shader": {"$asset": "resources/shaders/ghost.shader"}})"},
    {"misc/roleghost_prefab/roleghost_1.rgui", R"({"components": [{"class": "MeshFilter"}, {"class": "MeshRenderer"},
        {"class": "MaterialAttach", "renderers": [{"renderer": "",
            "material": {"$material": "misc/roleghost/ghost.material"}}]}]})"},
};

/// An actor made in code whose body is a skinned triangle, with a render list and an animation controller.
class CharacterGhostTest : public ClientTest {
protected:
    // The flags are set here because the test framework calls SetUp only after the whole object is
    // constructed, and SetUp picks its files by them.
    explicit CharacterGhostTest(bool withRGUI = false) {
        usesRGUI = withRGUI;
        addsProjectContent = true;
    }

    void SetUp() override {
        StartClient(usesRGUI ? kRGUIGhosts : kGhosts);
        hero = GameObject::Create("Hero");
        const Handle<GameObject> body = GameObject::Create("Body");
        body->GetTransform()->SetParent(hero->GetTransform(), false);
        const Handle<SkinnedMeshRenderer> skin = body->AddComponent<SkinnedMeshRenderer>();
        const Handle<Mesh> mesh = Object::Create<Mesh>();
        const std::array<Vector3, 3> corners{Vector3(), Vector3::kUp, Vector3::kRight};
        mesh->SetVertices(corners);
        mesh->SetIndexBuffer(std::array<uint16_t, 3>{0, 1, 2});
        skin->SetSharedMesh(mesh);
        const Handle<ActorRender> render = hero->AddComponent<ActorRender>();
        // The render list names the body's renderer explicitly; the ghosts take their shape from a
        // skinned body, not from the template, which has no mesh.
        render->renderList = {{.renderer = skin}};
        hero->AddComponent<ActorAnimController>();
        ghost = hero->AddComponent<CharacterGhost>();
        // The controller has no setting, which it reports.
        logs.Clear();

        // With the template at hand, the ghosts' requests complete at once.
        Handle<GameObject> loaded;
        // The callback writes to a local variable by reference, so the wait below must finish
        // before this function returns. Only then is the request released.
        const int id = GameObjects::Create(
            "misc/roleghost_prefab", "roleghost_1.prefab", true,
            [&](int, const Handle<GameObject>& object) { loaded = object; }, LoadPriority::High);
        StepUntil([&] { return static_cast<bool>(loaded); });
        GameObjects::Release(id);
        Step();
    }

    /// Whether each ghost made so far shows.
    std::string Shown() const {
        // One mark for each list entry, in list order: "x" for an object that is active itself,
        // "." for one that is hidden or has no object.
        std::string marks;
        for (const auto& item : ghost->ghostList) {
            marks += item->gameObj && item->gameObj->IsActiveSelf() ? "x" : ".";
        }
        return marks;
    }

    Handle<GameObject> hero;
    Handle<CharacterGhost> ghost;
};

TEST_F(CharacterGhostTest, AfterimagesComeAtEachIntervalAndVanishTogetherAtTheEndOfTheRun) {
    // About thirty frames a second; a frame of exactly a thirtieth would meet the interval only within rounding.
    constexpr auto kFrame = 34ms;
    ghost->SetSpeedFactor(1.0f);
    ghost->ShowGhost(1, 5, 0, 0.2f);
    std::string shownAtEnd;
    // Thirty frames of 34 ms make 1.02 s, well past the end of the run at 0.8 s.
    for (int frame = 0; frame < 30; ++frame) {
        // The ghosts vanish in the same step that sets the type to -1, so what was showing has to
        // be noted before each step.
        const std::string before = Shown();
        Step(1, kFrame);
        if (ghost->ghostType == -1 && shownAtEnd.empty()) {
            shownAtEnd = before;
        }
        // Four steps have passed by now, 136 ms, which lies between the first ghost near 0 and the
        // second near 0.2 s. The first therefore keeps the origin and the later ones get the new
        // place.
        if (frame == 3) {
            hero->GetTransform()->SetPosition({2.0f, 0.0f, 0.0f});
        }
    }
    // Four ghosts near 0, 0.2, 0.4 and 0.6 s; the run ends at 0.8 s, before the fifth, and takes all along.
    ASSERT_EQ(ghost->ghostList.size(), 4u);
    for (size_t index = 1; index < 4; ++index) {
        // A ghost can only appear on a frame, so the gap may be off by about one frame of 34 ms.
        EXPECT_NEAR(ghost->ghostList[index]->showTime - ghost->ghostList[0]->showTime, 0.2f * index, 0.035f);
    }
    EXPECT_EQ(shownAtEnd, "xxxx");
    EXPECT_EQ(Shown(), "....");
    EXPECT_EQ(ghost->ghostType, -1);
    EXPECT_EQ(ghost->ghostList[0]->position, Vector3());
    EXPECT_EQ(ghost->ghostList[1]->position, Vector3(2.0f, 0.0f, 0.0f));
    const Handle<Material> material = ghost->ghostList[0]->material;
    ASSERT_TRUE(material);
    // A value below 1 shows that the ghost's material has begun to fade.
    EXPECT_LT(material->GetFloat("_AlphaMultiplier"), 1.0f);
}

TEST_F(CharacterGhostTest, ALaterRunShowsTheSameObjectsAgain) {
    ghost->ShowGhost(1, 3, 0, 0.1f);
    // At an interval of 0.1 s, 150 ms covers the ghosts at 0 and 0.1 s but not the end at 0.2 s.
    Advance(150ms);
    ASSERT_EQ(ghost->ghostList.size(), 2u);
    const Handle<GameObject> first = ghost->ghostList[0]->gameObj;
    EXPECT_EQ(Shown(), "xx");
    ghost->ShowGhost(1, 3, 0, 0.1f);
    // Starting again hides the old ghosts at once and keeps their entries; the next step shows the
    // first entry again with the same object.
    EXPECT_EQ(Shown(), "..");
    Step();
    EXPECT_EQ(Shown(), "x.");
    EXPECT_EQ(ghost->ghostList[0]->gameObj, first);
}

TEST_F(CharacterGhostTest, DisablingTheActorMidRunRemovesTheGhostsAndARunResumesCleanly) {
    ghost->ShowGhost(1, 5, 0, 0.1f);
    Advance(150ms);
    ASSERT_EQ(ghost->ghostList.size(), 2u);
    const Handle<GameObject> first = ghost->ghostList[0]->gameObj;
    hero->SetActive(false);
    EXPECT_THAT(ghost->ghostList, testing::IsEmpty());
    Step(3);
    // The object may be destroyed or only inactive by now; either way it must not be seen.
    EXPECT_TRUE(!first || !first->IsActiveInHierarchy());
    hero->SetActive(true);
    Advance(150ms);
    EXPECT_EQ(ghost->ghostList.size(), 2u);
    // The list starts afresh after the break while the index goes on: two ghosts before and two
    // after make 4.
    EXPECT_EQ(ghost->curGhostIdx, 4);
}

/// The same actor while the templates come from data files.
class RGUICharacterGhostTest : public CharacterGhostTest {
protected:
    RGUICharacterGhostTest() : CharacterGhostTest(true) {}
};

TEST_F(RGUICharacterGhostTest, AfterimagesComeFromTheDataFileTemplate) {
    ghost->ShowGhost(1, 3, 0, 0.1f);
    Advance(150ms);
    ASSERT_EQ(ghost->ghostList.size(), 2u);
    EXPECT_EQ(Shown(), "xx");
    const Handle<GameObject> first = ghost->ghostList[0]->gameObj;
    // The template's mesh filter names no mesh, so the one found here was supplied for the ghost.
    EXPECT_TRUE(first->GetComponent<MeshFilter>()->GetSharedMesh());
    const Handle<Material> material = ghost->ghostList[0]->material;
    ASSERT_TRUE(material);
    EXPECT_LT(material->GetFloat("_AlphaMultiplier"), 1.0f);
    // The fixture cleared the log after building the actor, so an error here comes from loading
    // the template or from the run.
    EXPECT_THAT(logs.GetErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace Lightfoot
