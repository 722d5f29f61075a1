/*
 * Opens a view built from template text and checks how the actor component links its nodes,
 * renderers and attachments, and how it then changes looks. The record tests feed bytes straight
 * to the reader, without a view. The others go through one helper that supplies mesh, shader and
 * materials, then act on the component directly or from a script. Loading takes steps, so tests
 * that depend on a loaded mesh or effect step until it has come.
 */
#include <gmock/gmock.h>

#include "base/format.h"
#include "client/actors/attach/rgui_game_objec_attach.h"
#include "client/actors/render/rgui_actor_render.h"
#include "client/assets/materials/material_mgr.h"
#include "client/assets/renderers/renderer_visibles.h"
#include "client/rgui/core/components/rgui_com_table.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "client/rgui/core/records/rgui_record_reader.h"
#include "engine/graphics/renderers/renderer.h"
#include "tests/client/rgui/read_item.h"
#include "tests/support/log_capture.h"
#include "tests/support/template_test.h"
#include "tests/support/triangle_gltf.h"

namespace Lightfoot {
namespace {

/// One renderer, "Body", drawn with the table's materials once its mesh has come.
constexpr const char* kHero = R"({"name": "Hero", "components": [
    {"class": "MeshAttach", "meshs": [{"renderer": "Body", "mesh": "meshes/body.gltf"}]},
    {"class": "MaterialAttach", "materials": [{"material": {"$material": "looks/pbr.material"}},
                                              {"material": {"$material": "looks/ui.material"}}]},
    {"class": "ActorRender", "meshAttach": "", "materialAttach": "", "nodeArray": ["Body/Hand", "Body"],
     "renderers": [{"renderer": "Body", "pbrMaterial": {"$material": "looks/pbr.material"},
                    "uiMaterial": {"$material": "looks/ui.material"}}],
     "bonesID": [3, 5]}],
  "children": [{"name": "Body", "components": [{"class": "MeshRenderer"}], "children": [{"name": "Hand"}]}]})";

// The main colour is what the tests read to tell the two materials apart, and the effect type
// property is what a running render effect writes.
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

class RGUIActorRenderTest : public TemplateTest {
protected:
    // The template is a parameter so that a test can add nodes to it while sharing the same files.
    // Both materials use one shader and differ in colour only: red stands for the pbr look and
    // blue for the ui look. The reference returned belongs to the view's root node and is of no
    // use once the view is destroyed.
    RGUIActorRender& ShowHero(std::string_view hero = kHero) {
        Show(
            hero,
            {
                {"fx/spark.rgui", "{}"},
                {"meshes/body.gltf", kTriangle},
                {"cook.json", R"({"nativeBundles": ["meshes"]})"},
                {"shaders/look.shader", kShader},
                {"looks/pbr.material",
                 R"({"shader": {"$asset": "shaders/look.shader"}, "colors": {"_MainColor": "#FF0000"}})"},
                {"looks/ui.material",
                 R"({"shader": {"$asset": "shaders/look.shader"}, "colors": {"_MainColor": "#0000FF"}})"},
                {"misc/bundle/optimizeshaderkeywordasset.asset",
                 R"({"class": "OptimizeShaderKeywordAsset", "keywords": [{"key": "NormalGray", "mask": 1}, {"key": "Dissolve", "mask": 4}]})"},
            });
        return Find<RGUIActorRender>("", ComType::ActorRender);
    }
};

TEST(RGUIActorRenderRecordTest, ListsItsCountsBeforeTheirElements) {
    // Ids are two little-endian bytes each. The counts of nodes and renderers take one byte, but
    // the count of bones takes two, so the last row reads as 2, then 4 and 5.
    const ActorRenderItem item = ReadItem<ActorRenderItem>({
        2, 0, 3, 0,             // the mesh attachment's link, then the material attachment's
        1, 7, 0,                // one node
        1, 9, 0, 11, 0, 12, 0,  // one renderer with its two materials
        2, 0, 4, 0,  5, 0,      // two bones
    });
    EXPECT_EQ(item.meshAttachLinkId, 2);
    EXPECT_EQ(item.materialAttachLinkId, 3);
    EXPECT_THAT(item.nodeArrayLinkIds, testing::ElementsAre(7));
    ASSERT_EQ(item.rendererItems.size(), 1u);
    EXPECT_EQ(item.rendererItems[0].rendererLinkId, 9);
    EXPECT_EQ(item.rendererItems[0].pbrMaterialId, 11);
    EXPECT_EQ(item.rendererItems[0].uiMaterialId, 12);
    EXPECT_THAT(item.bonesID, testing::ElementsAre(4, 5));
}

TEST(RGUIActorRenderRecordTest, ABlockThatOverrunsItsRecordsIsReportedAndTheRecordsKept) {
    LogCapture log;
    RGUIComDataPool<ActorRenderItem> pool;
    // Four bytes holding 8 come first, then a record of eight bytes: links 1 and 2, no nodes, no
    // renderers and a two-byte bone count of zero. The 0xFF is left over. Reading ends after 12
    // bytes, so the message gives 100 + 12 = 112 as the position and 13 as the size of the block.
    const Bytes block{8, 0, 0, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0xFF};
    pool.ReadBuffer({.count = 1, .bytes = block, .offset = 100}, {}, "RGUIActorRenderComDataPool");
    // The record read before the mismatch was noticed stays in the pool.
    EXPECT_EQ(pool.GetCount(), 1u);
    EXPECT_THAT(
        log.TakeErrors(),
        testing::ElementsAre(testing::HasSubstr("[RGUIActorRenderComDataPool] ReadBuffer，反序列化失败! 112, 13")));
}

TEST_F(RGUIActorRenderTest, LinksItsPartsAndShowsThemOnceLoaded) {
    RGUIActorRender& actor = ShowHero();
    const Handle<Renderer> body = Find("Body").GetRenderer();
    EXPECT_EQ(actor.renderList.at(0).renderer, body);
    EXPECT_EQ(actor.nodeArray.at(0), Find("Body/Hand").GetGameObject());
    // The lookup goes by the node's own name, although the template lists the node by its path.
    EXPECT_EQ(actor.FindNode("Hand"), actor.nodeArray.at(0));
    EXPECT_THAT(actor.GetBonesID(), testing::ElementsAre(3, 5));
    EXPECT_TRUE(actor.GetMaterialAttach() && actor.GetMeshAttach());

    // The renderer is forced off until its parts have come, so being drawn again is the sign that
    // loading is over.
    StepUntil([&] { return !body->IsForceRenderingOff(); });
    EXPECT_EQ(MaterialMgr::GetSharedMaterial(body)->GetColor("_MainColor"), Color::kRed);
    actor.SetMaterialQuality(MATERIAL_QUALITY_UI);
    // No step is needed here: the change of quality swaps the shared material within the call.
    EXPECT_EQ(MaterialMgr::GetSharedMaterial(body)->GetColor("_MainColor"), Color::kBlue);
}

TEST_F(RGUIActorRenderTest, SwitchingItsEffectsOffReachesInactiveAttachmentsToo) {
    std::string hero = kHero;
    const std::string attach = R"({"class": "GameObjectAttach", "bundleNameStrId": {"$string": "fx"},
                                   "assetNameStrId": {"$string": "spark.prefab"}})";
    const std::string children = R"("children": [)";
    // The search stops at the first list of children, which is the hero's own, so the two new
    // nodes become siblings of Body. The text ends with a comma because Body follows it, and the
    // doubled braces are how the formatter writes single ones.
    hero.insert(hero.find(children) + children.size(),
                Format(R"({{"name": "Fx", "components": [{0}]}}, {{"name": "Off", "active": false,
                          "components": [{0}]}}, )",
                       attach));
    RGUIActorRender& actor = ShowHero(hero);
    auto& shown = Find<RGUIGameObjecAttach>("Fx", ComType::GameObjectAttach);
    auto& hidden = Find<RGUIGameObjecAttach>("Off", ComType::GameObjectAttach);
    StepUntil([&] { return shown.IsLoadComplete(); });

    actor.SetIsDisableAllAttachEffects(true, 1);
    // Switching off lets go of the loaded effect within the call, leaving an item id of 0. The
    // inactive node is reached as well and takes both the flag and the quality level.
    EXPECT_EQ(shown.load.goItemId, 0);
    EXPECT_TRUE(hidden.load.isDisableEffect);
    EXPECT_EQ(hidden.effectOverrideQualityLevel, 1);

    actor.SetIsDisableAllAttachEffects(false, 2);
    EXPECT_EQ(shown.effectOverrideQualityLevel, 2);
    StepUntil([&] { return shown.IsLoadComplete(); });
    // Exactly one child shows that the effect came back once and that the earlier one was not left
    // beside it.
    EXPECT_EQ(Find("Fx").transform->GetChildCount(), 1);
}

TEST_F(RGUIActorRenderTest, ScriptsFindItByTheEngineClass) {
    RGUIActorRender& actor = ShowHero();
    // The script names the engine's class and still gets the component under test, as the checks
    // on the same object below confirm.
    Run(R"(
        local render = view:GetComponent(ActorRender)
        render:SetIsToonEdge(true)
        render:SetForceRenderingOffInAnim(true)
        assert(render:FindNode("Body") ~= nil))");
    EXPECT_TRUE(actor.IsUseToonEdge());
    EXPECT_TRUE(actor.renderList[0].renderer->IsForceRenderingOff());
}

TEST_F(RGUIActorRenderTest, ReportsNoToonEdgeWhileItDissolves) {
    RGUIActorRender& actor = ShowHero();
    Step();
    actor.SetIsToonEdge(true);
    actor.PlayDissolveEffect(Texture2D::Create(4, 4));
    // The wish for an edge is kept while the dissolve runs and only its report is held back. That
    // is why the edge is reported again after the effects stop, without being set a second time.
    EXPECT_FALSE(actor.IsUseToonEdge());
    // The effect writes to the renderer's cloned material, which keeps it off the material that
    // others may share.
    EXPECT_EQ(MaterialMgr::GetClonedMaterial(actor.renderList[0].renderer)->GetInt("_PostEffectType"), 4);
    actor.StopAllRenderEffects();
    EXPECT_TRUE(actor.IsUseToonEdge());
}

TEST_F(RGUIActorRenderTest, APooledComponentKeepsNothingOfItsEarlierUse) {
    RGUIActorRender& first = ShowHero();
    Step();
    first.SetIsCastShadow(true);
    first.SetIsGray(true);
    first.PlayBlinkEffect();
    // Kept for comparison only. It is not followed after the view is destroyed.
    const RGUIActorRender* address = &first;
    RGUIGameObjects::Destroy(view->GetGameObject());
    Step(2);
    Open("views/view.rgui");
    RGUIActorRender& reused = Find<RGUIActorRender>("", ComType::ActorRender);
    // The same address proves that the component came out of the pool. Without this the checks
    // below would pass for a freshly made one too.
    EXPECT_EQ(&reused, address);
    EXPECT_FALSE(reused.IsCastShadow() || reused.IsGray());
    EXPECT_EQ(reused.GetMaterialQuality(), -1);
    EXPECT_FALSE(reused.GetRenderEffect(ActoRenderEffectType::BlinkEffect)->IsPlaying());
    // The list is filled anew at each use, so one entry left over from before would make it two.
    EXPECT_EQ(reused.renderList.size(), 1u);
}

}  // namespace
}  // namespace Lightfoot
