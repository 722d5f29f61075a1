/*
 * Runs a one-renderer actor through loading, material quality, shadow bits, attached effects, node
 * lookup, dissolve, fade, blink and scripting. Results are read from renderers, materials and
 * callbacks, not from pixels. SetUp starts a client on files given in the code, Create loads an
 * actor from them, and the helpers then look at its first renderer. What the tests rely on
 * throughout is the difference between shared materials, which actors of one template have in
 * common, and the copies that effects write to.
 */
#include <gmock/gmock.h>

#include "base/format.h"
#include "client/actors/render/actor_render.h"
#include "client/assets/attach/game_object_attach.h"
#include "client/assets/materials/material_datas.h"
#include "client/assets/materials/material_mgr.h"
#include "client/assets/objects/game_objects.h"
#include "client/assets/renderers/renderer_visibles.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "script/script_value.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

using namespace std::chrono_literals;

// Three vertices of three 4-byte floats make the 36 bytes that both byteLength entries give; the
// numbers have to change together.
constexpr const char* kTriangle = R"({"asset": {"version": "2.0"}, "meshes": [{"primitives": [{"attributes":
    {"POSITION": 0}}]}], "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
    "min": [0, 0, 0], "max": [1, 1, 0]}], "bufferViews": [{"buffer": 0, "byteLength": 36}], "buffers": [{"byteLength":
    36, "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA"}]})";

/// The actor of the tests: one renderer, "Body", whose materials come from the table and whose mesh is loaded.
constexpr const char* kHero = R"({"components": [
    {"class": "MaterialAttach", "materials": [{"materialId": {"$material": "looks/pbr.material"}},
                                              {"materialId": {"$material": "looks/ui.material"}}]},
    {"class": "MeshAttach", "meshs": [{"renderer": {"$object": "Body"}, "guidStrId": {"$guid": "meshes/body.gltf"}}]},
    {"class": "ActorRender", "materialAttach": {"$object": ""}, "meshAttach": {"$object": ""},
     "nodeArray": [{"$object": "Body/Hand"}, {"$object": "Body"}, {"$object": "Hand"}],
     "renderList": [{"renderer": {"$object": "Body"}, "pbrMaterialId": {"$material": "looks/pbr.material"},
                     "uiMaterialId": {"$material": "looks/ui.material"}}]}],
  "children": [{"name": "Body", "components": [{"class": "MeshFilter"}, {"class": "MeshRenderer"}],
                "children": [{"name": "Hand"}]},
               {"name": "Hand"}]})";

// Declares the properties that the tests read back from materials. The fragment stage ignores
// them, as nothing here depends on the drawn colour.
constexpr const char* kShader = R"(Shader Game/Look
Property _MainColor Color 1 1 1 1
Property _PostEffectType Int 0
Property _PostEffectParam Vector 0 0 0 0
Pass
Code
#include "vellum.glsl"
#ifdef VERTEX
void main() { gl_Position = ObjectToClip(aPosition); }
#else
void main() { fragColor = vec4(1.0); }
#endif
EndCode
)";

// Each test gets a fresh client. A test that logs an error fails in TearDown even if all its own
// expectations held.
class ActorRenderTest : public ClientTest {
protected:
    // Set in the constructor because SetUp, which starts the client, runs after it.
    ActorRenderTest() { usesRGUI = false; }

    void SetUp() override {
        ClientTest::SetUp();
        // Red and blue tell the two materials apart in MaterialOf. The masks 1 and 4 in the
        // keyword asset are the values that the tests expect in _PostEffectType for grey and
        // dissolve.
        StartClient({
            {"shaders/look.shader", kShader},
            {"looks/pbr.material",
             R"({"shader": {"$asset": "shaders/look.shader"}, "colors": {"_MainColor": "#FF0000"}})"},
            {"looks/ui.material",
             R"({"shader": {"$asset": "shaders/look.shader"}, "colors": {"_MainColor": "#0000FF"}})"},
            {"meshes/body.gltf", kTriangle},
            {"misc/bundle/optimizeshaderkeywordasset.asset",
             R"({"class": "OptimizeShaderKeywordAsset", "keywords": [{"key": "NormalGray", "mask": 1},
                 {"key": "MultiColor", "mask": 2}, {"key": "Dissolve", "mask": 4}]})"},
            {"actors/hero.prefab", kHero},
            {"actors/lit.prefab", WithEffects(kHero)},
            {"fx/spark.prefab", R"({"components": [{"class": "Transform"}]})"},
        });
    }

    void TearDown() override {
        // Looked at before the base class tears the client down, so only errors logged up to the
        // end of the test count.
        EXPECT_THAT(logs.GetErrors(), testing::IsEmpty());
        ClientTest::TearDown();
    }

    /// The hero with two effect attachments below it, "Fx" and the inactive "Off".
    static std::string WithEffects(std::string hero) {
        const std::string attach = R"({"class": "GameObjectAttach", "bundleName": "fx", "assetName": "spark.prefab"})";
        const std::string children = R"("children": [)";
        // Inserts behind the first children list in the text, which is the root's. The search
        // needs this exact spelling in the prefab, and the inserted text ends in a comma, so the
        // list must already hold a child.
        hero.insert(hero.find(children) + children.size(),
                    Format(R"({{"name": "Fx", "components": [{0}]}}, {{"name": "Off", "active": false,
                              "components": [{0}]}}, )",
                           attach));
        return hero;
    }

    // Steps until the load has called back, which also keeps the captured local alive for as long
    // as the callback needs it. The actor returned can still be hidden, waiting for its mesh.
    Handle<ActorRender> Create(std::string_view asset = "hero.prefab") {
        Handle<GameObject> created;
        GameObjects::Create(
            "actors", asset, false, [&](int, const Handle<GameObject>& made) { created = made; }, LoadPriority::High);
        StepUntil([&] { return static_cast<bool>(created); });
        return created->GetComponent<ActorRender>();
    }

    static Handle<Renderer> BodyOf(const Handle<ActorRender>& actor) { return actor->renderList.at(0).renderer; }

    /// "pbr" or "ui", by the colour of the material.
    static std::string MaterialOf(const Handle<ActorRender>& actor) {
        // Reads the shared material, so the answer follows the choice of quality and not what an
        // effect has done to a copy.
        const Handle<Material> material = MaterialMgr::GetSharedMaterial(BodyOf(actor));
        if (!material) {
            return "none";
        }
        return material->GetColor("_MainColor") == Color::kRed ? "pbr" : "ui";
    }

    static Handle<Material> CopyOf(const Handle<ActorRender>& actor) {
        return MaterialMgr::GetClonedMaterial(BodyOf(actor));
    }

    static int PostEffectTypeOf(const Handle<Material>& material) { return material->GetInt("_PostEffectType"); }
};

TEST_F(ActorRenderTest, StaysHiddenUntilItsMeshAndTexturesHaveComeAndThenChoosesItsMaterialsByQuality) {
    const Handle<ActorRender> actor = Create();
    // Bit 4 among the reasons for not rendering is set right after creation; the wait below ends
    // when no reason is left.
    EXPECT_NE(RendererVisibles::GetForceRenderingOffReason(BodyOf(actor)) & (1 << 4), 0);
    StepUntil([&] { return !BodyOf(actor)->IsForceRenderingOff(); });
    EXPECT_EQ(MaterialOf(actor), "pbr");

    actor->SetMaterialQuality(MATERIAL_QUALITY_UI);
    EXPECT_EQ(MaterialOf(actor), "ui");
    // Quality 5 changes nothing. This is tried while the ui material is on, because a fall back to
    // pbr would go unnoticed from pbr.
    actor->SetMaterialQuality(5);
    EXPECT_EQ(MaterialOf(actor), "ui");
    actor->SetMaterialQuality(MATERIAL_QUALITY_LOW);
    EXPECT_EQ(MaterialOf(actor), "pbr");
}

TEST_F(ActorRenderTest, ShadowsAndTheToonEdgeSetOnlyTheirOwnBits) {
    const Handle<ActorRender> actor = Create();
    // The mask starts with 0x200 and 0x1. Casting shadows adds 0x4, giving 0x205; once the edge
    // and the shadow have both been switched off, 0x200 and 0x4 are gone and 0x1, which belongs to
    // neither, remains.
    BodyOf(actor)->SetRenderingLayerMask(0x201);
    actor->SetIsCastShadow(true);
    EXPECT_EQ(BodyOf(actor)->GetRenderingLayerMask(), 0x205u);
    EXPECT_EQ(BodyOf(actor)->GetShadowCastingMode(), ShadowCastingMode::On);
    actor->SetIsToonEdge(true);
    actor->SetIsToonEdge(false);
    actor->SetIsCastShadow(false);
    EXPECT_EQ(BodyOf(actor)->GetRenderingLayerMask(), 0x001u);
    EXPECT_EQ(BodyOf(actor)->GetShadowCastingMode(), ShadowCastingMode::Off);
}

TEST_F(ActorRenderTest, SwitchingItsEffectsOffReachesEveryActiveAttachmentAndOnlyOnAChange) {
    const Handle<ActorRender> actor = Create("lit.prefab");
    const auto attachOf = [&](std::string_view name) {
        return actor->GetGameObject()->GetTransform()->Find(name)->GetGameObject()->GetComponent<GameObjectAttach>();
    };
    const Handle<Transform> fx = actor->GetGameObject()->GetTransform()->Find("Fx");
    // One child below Fx means that the spark has been loaded; without this wait its later removal
    // would prove nothing.
    StepUntil([&] { return fx->GetChildCount() == 1; });

    actor->SetIsDisableAllAttachEffects(true, 1);
    // The flag changes within the call, but the spark itself is only expected to be gone two steps
    // later. The inactive attachment is passed over.
    EXPECT_TRUE(attachOf("Fx")->IsSceneOptimize());
    EXPECT_FALSE(attachOf("Off")->IsSceneOptimize());
    Step(2);
    EXPECT_EQ(fx->GetChildCount(), 0);

    // The same pair again is no change, so a script's own switch on one attachment stands.
    attachOf("Fx")->SetIsDisableEffect(false);
    actor->SetIsDisableAllAttachEffects(true, 1);
    EXPECT_FALSE(attachOf("Fx")->IsSceneOptimize());

    // The switch is still true, but the number differs, so the pair counts as changed and
    // overrides the attachment's own setting.
    actor->SetIsDisableAllAttachEffects(true, 2);
    EXPECT_TRUE(attachOf("Fx")->IsSceneOptimize());
    actor->SetIsDisableAllAttachEffects(false, 2);
    StepUntil([&] { return fx->GetChildCount() == 1; });
}

TEST_F(ActorRenderTest, NodesAreFoundByTheirFirstHolderOfTheName) {
    const Handle<ActorRender> actor = Create();
    // Two nodes are called Hand. The one below Body comes first in nodeArray and wins, although
    // the other lies nearer the root; an unknown name gives an empty handle.
    EXPECT_EQ(actor->FindNode("Hand"), actor->nodeArray[0]);
    EXPECT_EQ(actor->FindNode("Body"), actor->nodeArray[1]);
    EXPECT_FALSE(actor->FindNode("Foot"));
}

TEST_F(ActorRenderTest, ADissolveCountsUpdatesAndLeavesAnotherActorOfTheTemplateAlone) {
    const Handle<ActorRender> actor = Create();
    const Handle<ActorRender> other = Create();
    Step();
    const Handle<Texture> noise = Texture2D::Create(4, 4);
    actor->PlayDissolveEffect(noise);
    const Handle<Material> copy = CopyOf(actor);
    EXPECT_EQ(PostEffectTypeOf(copy), 4);
    const auto progress = [&] { return copy->GetVector("_PostEffectParam").x; };
    // Progress goes by updates: 20 + 38 leave it short of 1, the 59th reaches it, and further ones
    // keep it there.
    Step(20);
    EXPECT_GT(progress(), 0.2f);
    Step(38);
    EXPECT_LT(progress(), 1.0f);
    Step();
    EXPECT_EQ(progress(), 1.0f);
    Step(3);
    EXPECT_EQ(progress(), 1.0f);
    // Both shared materials still read 0, so the dissolve went into the copy alone and the second
    // actor cannot see it.
    EXPECT_EQ(PostEffectTypeOf(MaterialMgr::GetSharedMaterial(BodyOf(other))), 0);
    EXPECT_EQ(PostEffectTypeOf(MaterialMgr::GetSharedMaterial(BodyOf(actor))), 0);

    actor->PlayDissolveEffect(noise);
    // The handle was fetched before the replay, so reading 0 through it shows that the same copy
    // is used again from the start.
    EXPECT_EQ(progress(), 0.0f);
}

TEST_F(ActorRenderTest, AFadeOutEndsOnItsLastStepWithTheSharedMaterialsBack) {
    const Handle<ActorRender> actor = Create();
    Step();
    const Handle<Material> shared = MaterialMgr::GetSharedMaterial(BodyOf(actor));
    int calls = 0;
    actor->PlayFadeEffect(false, 1.0f, [&] { ++calls; });
    std::vector<float> alphas;
    for (int step = 0; step < 4; ++step) {
        Step(1, 250ms);
        // The copies may be gone after a step, hence the form that can return nothing. That
        // happens on the fourth step, which adds no alpha.
        if (const std::optional<MaterialMgr::Materials> copies = MaterialMgr::TryGetClonedMaterials(BodyOf(actor))) {
            alphas.push_back(copies->at(0)->GetColor("_MainColor").a);
        }
    }
    // Each step writes the alpha for the time before it: 1 at 0 ms, 0.75 at 250 ms, 0.5 at 500 ms.
    // The fourth step completes the second, so the fade ends there and 0.25 never appears.
    EXPECT_THAT(alphas, testing::ElementsAre(1.0f, 0.75f, 0.5f));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(BodyOf(actor)->GetSharedMaterial(), shared);
    EXPECT_FALSE(actor->GetRenderEffect(ActoRenderEffectType::FadeEffect)->IsPlaying());
}

TEST_F(ActorRenderTest, AFadeWithoutTimeCallsBackOnTheNextUpdate) {
    const Handle<ActorRender> actor = Create();
    Step();
    for (const bool isFadeIn : {false, true}) {
        int calls = 0;
        actor->PlayFadeEffect(isFadeIn, 0.0f, [&] { ++calls; });
        // Even a fade of no length does not call back from inside the play call, so a caller can
        // finish its own work first. The later steps show that the callback comes only once.
        EXPECT_EQ(calls, 0);
        Step();
        EXPECT_EQ(calls, 1);
        Step(3);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(actor->GetRenderEffect(ActoRenderEffectType::FadeEffect)->IsPlaying());
    }
}

TEST_F(ActorRenderTest, AFadeStartedTheOtherWayCallsTheCancelledOneBackAtOnce) {
    const Handle<ActorRender> actor = Create();
    Step();
    const auto alpha = [&] { return CopyOf(actor)->GetColor("_MainColor").a; };
    std::vector<std::string> calls;
    actor->PlayFadeEffect(false, 1.0f, [&] { calls.push_back("out"); });
    Step(1, 250ms);
    EXPECT_EQ(alpha(), 1.0f);

    // The fade-in starts where the cancelled fade-out left the actor: invisible.
    actor->PlayFadeEffect(true, 1.0f, [&] { calls.push_back("in"); });
    // The cancelled fade calls back within the new play call, before any step, so its callback
    // must be ready to run at that moment.
    EXPECT_THAT(calls, testing::ElementsAre("out"));
    EXPECT_EQ(alpha(), 0.0f);
    Step(1, 250ms);
    Step(1, 250ms);
    // Two steps of 250 ms give only a quarter, because the first one writes the starting alpha of
    // 0.
    EXPECT_EQ(alpha(), 0.25f);

    // A fade-out cancelling a fade-in leaves the alpha to its own first step.
    actor->PlayFadeEffect(false, 0.5f, [&] { calls.push_back("out again"); });
    EXPECT_THAT(calls, testing::ElementsAre("out", "in"));
    EXPECT_EQ(alpha(), 0.25f);
    Step(1, 250ms);
    EXPECT_EQ(alpha(), 1.0f);
    // The second step brings the time to 500 ms, the whole length of this fade, and so ends it.
    Step(1, 250ms);
    EXPECT_THAT(calls, testing::ElementsAre("out", "in", "out again"));
    EXPECT_FALSE(actor->GetRenderEffect(ActoRenderEffectType::FadeEffect)->IsPlaying());
}

TEST_F(ActorRenderTest, ABlinkReplacesTheGreyAndClearsItsBitAfterAShortWhile) {
    const Handle<ActorRender> actor = Create();
    Step();
    actor->SetIsGray(true);
    EXPECT_EQ(PostEffectTypeOf(CopyOf(actor)), 1);
    actor->PlayBlinkEffect();
    // The value is 16 and not 17: the blink takes the place of the grey bit instead of joining it.
    EXPECT_EQ(PostEffectTypeOf(CopyOf(actor)), 16);
    // A second play while it lasts does not make it last longer.
    Step(1, 100ms);
    actor->PlayBlinkEffect();
    EXPECT_EQ(PostEffectTypeOf(CopyOf(actor)), 16);
    Step(1, 100ms);
    // Had the second play started the blink anew, it would still show here, as it did 100 ms after
    // the first. Its end leaves 0 in the material, while IsGray keeps reporting the switch.
    EXPECT_EQ(PostEffectTypeOf(CopyOf(actor)), 0);
    EXPECT_TRUE(actor->IsGray());
}

TEST_F(ActorRenderTest, SwapsAndAdditionsComeOffTheCopiesAgain) {
    const Handle<ActorRender> actor = Create();
    Step();
    const Handle<Renderer> body = BodyOf(actor);
    const Handle<Texture> own = CopyOf(actor)->GetMainTexture();
    actor->SetMainTexture(Texture2D::Create(2, 2));
    actor->SetMainTexture(Texture2D::Create(2, 2));
    actor->ResetMainTexture();
    EXPECT_EQ(CopyOf(actor)->GetMainTexture(), own) << "the texture from before the first swap";

    // Only one occlusion at a time; the actor's copies then draw before it.
    const Handle<Material> first = MaterialDatas::GetSharedMaterial(actor->renderList[0].uiMaterialId);
    const Handle<Material> second = MaterialDatas::GetSharedMaterial(actor->renderList[0].pbrMaterialId);
    actor->AddOcclusion(first);
    // A different material is used the second time, so the count of two, the actor's copy and one
    // occlusion, shows a limit on occlusions and not just a check for duplicates.
    actor->AddOcclusion(second);
    ASSERT_EQ(body->GetSharedMaterials().size(), 2u);
    EXPECT_EQ(body->GetSharedMaterials()[0]->GetRenderQueue(), 2002);
    actor->RemoveOcclusion();
    EXPECT_EQ(body->GetSharedMaterials().size(), 1u);

    // New ids give the renderer their materials at the quality in force.
    actor->SetMaterialQuality(MATERIAL_QUALITY_UI);
    // The ids are copied out first because the entry may change with the call below, and the
    // releases at the end need the old values.
    const int pbrId = actor->renderList[0].pbrMaterialId;
    const int uiId = actor->renderList[0].uiMaterialId;
    // The two ids are passed in swapped places, so at the ui quality the renderer must now show
    // the red material.
    actor->ChangeRenderMaterial(body, uiId, pbrId);
    EXPECT_EQ(MaterialOf(actor), "pbr");
    // These two releases answer the two GetSharedMaterial calls by id further up.
    MaterialDatas::ReleaseSharedMaterial(uiId);
    MaterialDatas::ReleaseSharedMaterial(pbrId);
}

TEST_F(ActorRenderTest, ScriptsSteerTheActorThroughItsMembers) {
    const Handle<ActorRender> actor = Create();
    // Passes the object to a function that stores it in the global hero, where the next chunk can
    // find it.
    Eval<ScriptFunction>("function(object) hero = object end").Call<void>(actor->GetGameObject());
    Run(R"(
        local render = hero:GetComponent(ActorRender)
        render:SetIsCastShadow(true)
        render:SetMaterialQuality(1)
        assert(render:FindNode("Hand") ~= nil and render:FindNode("Foot") == nil)
        assert(#render:GetRenderers() == 1 and #render:GetMeshRenderers() == 1 and #render:GetSkinnedMeshRenderers() == 0)
        called = 0
        render:PreActiveAnimationClip("idle", true, function() called = called + 1 end)
        render:PlayFadeEffect(false, 0, function() called = called + 1 end))");
    EXPECT_EQ(Eval<int>("called"), 1) << "without a controller the clips are there at once";
    Step();
    // The fade of no length adds its call on the first update after the script, as it does when
    // played from C++.
    EXPECT_EQ(Eval<int>("called"), 2);
    EXPECT_TRUE(actor->IsCastShadow());
    EXPECT_EQ(actor->GetMaterialQuality(), MATERIAL_QUALITY_UI);
}

}  // namespace
}  // namespace Lightfoot
