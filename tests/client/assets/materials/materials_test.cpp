/*
 * Follows materials through their life: built from a stored record, counted, cloned, recycled,
 * given their textures and warmed up. MaterialDatas hands materials out by id, counts their
 * references and pools what comes back; MaterialPools loads and releases their textures;
 * MaterialMgr looks after the clones on a renderer, and MaterialAttach ties textures to an
 * object's life. The tests compare the counts after each move, with a step of the client between a
 * release and a look at the pool. An error left in the log fails the test, so expected ones are
 * taken out first.
 */
#include <gmock/gmock.h>

#include "client/assets/materials/material_attach.h"
#include "client/assets/materials/material_datas.h"
#include "client/assets/materials/material_mgr.h"
#include "client/assets/objects/game_objects.h"
#include "client/assets/typed/texture_pools.h"
#include "client/assets/warmup/text_warmup.h"
#include "client/shell/webgl_game_engine_event.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/graphics/resources/pixel_image.h"
#include "engine/platform/stored_settings.h"
#include "engine/text/glyph.h"
#include "engine/ui/widgets/text.h"
#include "tests/support/client_test.h"
#include "tests/support/test_font.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Ids follow the order of the paths.
constexpr int kPaper = 1;
// "lanterns/paper.material" sorts before "misc/material/Plain.material", so a material added to
// the sources with a path that sorts earlier would change these numbers.
constexpr int kPlain = 2;
constexpr auto kNoTag = WebGLMemory::MemoryTag::Defualt;

// The defaults given here, such as 0.25 for _Cutoff and white for _Color, are the values to which
// a recycled material must return.
constexpr const char* kShader = R"(Shader Game/Lantern
Property _MainTex Texture white
Property _Glow Texture black
Property _Color Color 1 1 1 1
Property _Cutoff Float 0.25
Keywords _FLICKER _MASKED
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

std::string MakePicture(int side) {
    return std::string(AsText(PixelImage(side, side).EncodePng()));
}

// The two textures of the paper lie in different bundles, "quick" and "slow", so that a test can
// hold back one while the other comes. The paper sets something of each kind, whereas Plain names
// just its shader and so shows the shader's defaults. The small picture is 2 pixels wide and the
// full one 4, which tells them apart.
SourceFiles MakeSources() {
    return {
        {"shaders/lantern.shader", kShader},
        {"shaders/warmup.json", R"({"shaders": [{"name": "Game/Lantern", "keywordSets": [["_MASKED"]]}]})"},
        {"quick/paper.png", MakePicture(4)},
        {"quick/small.png", MakePicture(2)},
        {"slow/glow.png", MakePicture(4)},
        {"lanterns/paper.material", R"({"shader": {"$asset": "shaders/lantern.shader"},
            "renderQueue": 3001, "keywords": ["_FLICKER"],
            "floats": {"_Cutoff": 0.5}, "colors": {"_Color": "#FF0000"}, "vectors": {"_MainTex_ST": [2, 3, 0, 0]},
            "textures": {"_MainTex": {"$asset": "quick/paper.png"}, "_Glow": {"$asset": "slow/glow.png"}},
            "lodTextures": {"_MainTex": {"$asset": "quick/small.png"}}})"},
        {"misc/material/Plain.material", R"({"shader": {"$asset": "shaders/lantern.shader"}})"},
        {"misc/bundle/textwarmup.asset",
         R"({"class": "TextWarmupSetting", "textList": [{"fontSize": 20, "content": "灯笼 lit"}]})"},
        {"lanterns/lantern.prefab", R"({"components": [{"class": "MeshRenderer"}, {"class": "MaterialAttach",
            "renderers": [{"renderer": {"$object": ""}, "materialId": {"$material": "lanterns/paper.material"}}],
            "materials": [{"materialId": {"$material": "lanterns/paper.material"}}]}]})"},
    };
}

class MaterialsTest : public ClientTest {
protected:
    void SetUp() override {
        // Stored before the client starts, since the start is what has to find it.
        StoredSettings::SetInt("open_rgui", 0);
        StartClient(MakeSources());
    }

    void TearDown() override {
        // Looked at before the base class tears the client down, so this check covers what was
        // logged during the test itself.
        EXPECT_THAT(logs.GetErrors(), IsEmpty());
        ClientTest::TearDown();
    }

    // The object is handed over in a callback, so the client is stepped until that has run. The
    // textures may still be on their way when this returns.
    Handle<MaterialAttach> CreateLantern() {
        Handle<GameObject> lantern;
        const auto keep = [&](int, const Handle<GameObject>& object) { lantern = object; };
        GameObjects::Create("lanterns", "lantern.prefab", false, keep, LoadPriority::High);
        StepUntil([&] { return static_cast<bool>(lantern); });
        return lantern->GetComponent<MaterialAttach>();
    }

    static Handle<Renderer> AddRenderer(std::vector<Handle<Material>> materials) {
        const Handle<Renderer> renderer = GameObject::Create("Shade")->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterials(std::move(materials));
        return renderer;
    }

    static int CountPaperHolders() { return TexturePools::pools.GetRefCount("quick", "paper.png"); }
};

TEST_F(MaterialsTest, BuildsOneMaterialForAnIdFromItsRecord) {
    const Handle<Material> paper = MaterialDatas::GetSharedMaterial(kPaper);

    EXPECT_EQ(paper->GetShader()->GetName(), "Game/Lantern");
    EXPECT_EQ(paper->GetRenderQueue(), 3001);
    EXPECT_THAT(paper->GetShaderKeywords(), ElementsAre("_FLICKER"));
    EXPECT_EQ(paper->GetFloat("_Cutoff"), 0.5f);
    EXPECT_TRUE(paper->GetMainColor() == Color(1, 0, 0, 1));
    EXPECT_TRUE(paper->GetTextureScale("_MainTex") == Vector2(2, 3));
    EXPECT_TRUE(MaterialDatas::GetSharedMaterial(kPaper) == paper);
    // Valid ids run from 1 to 2 here, so these are one below zero, zero itself and one past the
    // end. They give nothing and log no error, or TearDown would fail.
    for (const int id : {-1, 0, kPlain + 1}) {
        EXPECT_FALSE(MaterialDatas::GetSharedMaterial(id));
    }
    // The paper was asked for twice, but the count is of materials in use and not of references to
    // them.
    EXPECT_EQ(MaterialDatas::GetUsingMaterialCount(), 1);

    StopClient();
    // Stopping destroys the material even though its references were not given back.
    EXPECT_FALSE(paper);
}

TEST_F(MaterialsTest, ARecycledMaterialShowsNoEarlierValues) {
    const Handle<Material> paper = MaterialDatas::GetSharedMaterial(kPaper);
    const Handle<Texture> texture = Texture2D::Create(2, 2);
    paper->SetMainTexture(texture);
    // The shader has no such property. A reset that went through the declared ones alone would
    // leave this value behind.
    paper->SetFloat("_Undeclared", 7);
    MaterialDatas::ReleaseSharedMaterial(kPaper);
    Step();
    ASSERT_EQ(MaterialDatas::GetMaterialPoolCount(), 1);

    // The file is "Plain.material"; the lookup takes other letters and the ending .mat.
    const Handle<Material> plain = MaterialDatas::GetMiscSharedMaterial("plain.mat");
    // The same object has to come back out of the pool. With a new one, the checks below would
    // pass without showing anything about recycling.
    ASSERT_TRUE(plain == paper);
    EXPECT_EQ(plain->GetRenderQueue(), plain->GetShader()->GetRenderQueue());
    EXPECT_THAT(plain->GetShaderKeywords(), IsEmpty());
    EXPECT_EQ(plain->GetFloat("_Cutoff"), 0.25f);
    EXPECT_EQ(plain->GetFloat("_Undeclared"), 0.0f);
    EXPECT_TRUE(plain->GetMainColor() == Color::kWhite);
    EXPECT_TRUE(plain->GetTextureScale("_MainTex") == Vector2(1, 1));
    EXPECT_FALSE(plain->GetMainTexture());

    // A clone that comes from the pool takes the textures over, as a new one does.
    MaterialDatas::ReleaseClonedMaterial(MaterialDatas::GetClonedMaterial(plain));
    Step();
    // Set after the first clone went back to the pool, so the pooled material cannot have this
    // texture yet and must take it over when it is handed out again.
    plain->SetMainTexture(texture);
    EXPECT_TRUE(MaterialDatas::GetClonedMaterial(plain)->GetMainTexture() == texture);
    // The pool is empty because the second clone came out of it. A newly made clone would have
    // left 1 here.
    EXPECT_EQ(MaterialDatas::GetMaterialPoolCount(), 0);
}

TEST_F(MaterialsTest, ClonesHoldTheirSharedMaterialAndMisuseHarmsNobodyElse) {
    const Handle<Material> paper = MaterialDatas::GetSharedMaterial(kPaper);
    const Handle<Material> masked = MaterialDatas::GetSharedKeywordClonedMaterial(paper, "_MASKED");
    // The same material and keyword give the same clone, which now has two references and needs
    // two releases.
    EXPECT_TRUE(MaterialDatas::GetSharedKeywordClonedMaterial(paper, "_MASKED") == masked);
    EXPECT_TRUE(masked->IsKeywordEnabled("_MASKED") && masked->IsKeywordEnabled("_FLICKER"));

    MaterialDatas::ReleaseSharedMaterial(kPaper);
    MaterialDatas::ReleaseSharedKeywordClonedMaterial(masked);
    // The test has given up its own reference to the paper, but the clone still holds it. With one
    // of the clone's two references left, both materials are in use.
    EXPECT_EQ(MaterialDatas::GetUsingMaterialCount(), 2);
    MaterialDatas::ReleaseSharedKeywordClonedMaterial(masked);
    // The last release of the clone also lets go of the paper it was made from, so the count falls
    // from 2 to 0 at once.
    EXPECT_EQ(MaterialDatas::GetUsingMaterialCount(), 0);

    Step(2);
    // The material has already been given back. Accepting it again would put it into the pool
    // twice, and two later users could be handed the same object; it is reported instead, and the
    // next request works as before.
    MaterialDatas::ReleaseClonedMaterial(masked);
    EXPECT_THAT(logs.TakeErrors(), ElementsAre(HasSubstr("重复释放1")));
    EXPECT_TRUE(MaterialDatas::GetSharedMaterial(kPlain));
}

TEST_F(MaterialsTest, ReferencesTakenAndGivenBackTogetherCountAsManySingleOnes) {
    const Handle<Material> paper = MaterialDatas::GetSharedMaterial(kPaper, 3);
    MaterialDatas::ReleaseSharedMaterial(kPaper, 2);
    EXPECT_EQ(MaterialDatas::GetUsingMaterialCount(), 1);
    // Of the three references taken one was left, and this call makes it two.
    EXPECT_TRUE(MaterialDatas::GetSharedMaterial(kPaper) == paper);

    // Two are left, so the third of these releases finds no material, as it would one by one.
    MaterialDatas::ReleaseSharedMaterial(kPaper, 3);
    EXPECT_EQ(MaterialDatas::GetUsingMaterialCount(), 0);
    EXPECT_THAT(logs.TakeErrors(), ElementsAre(HasSubstr("ReleaseSharedMaterial BigBug!!!")));
    Step();
    // The surplus release must not have put the material into the pool a second time.
    EXPECT_EQ(MaterialDatas::GetMaterialPoolCount(), 1);
}

TEST_F(MaterialsTest, TexturesAppearTogetherOnClonesTooWhenTheSlowerHasArrived) {
    server.AddFault({.kind = Serve::FaultKind::Hold, .path = "slow"});
    const Handle<MaterialAttach> attach = CreateLantern();
    const Handle<Renderer> renderer = attach->GetGameObject()->GetComponent<MeshRenderer>();
    const Handle<Material> shared = renderer->GetSharedMaterial();
    // The clone is made while the textures are missing, so it cannot simply have copied them: they
    // have to be set on it later, together with the shared one's.
    const Handle<Material> clone = MaterialMgr::GetClonedMaterial(renderer);
    StepUntil([] { return CountPaperHolders() == 1; });
    // The quick texture is on loan by now but is not shown yet, so a lantern is not seen with half
    // its textures.
    EXPECT_FALSE(shared->GetMainTexture() || clone->GetMainTexture() || attach->IsAllMaterialCanRendering());

    server.ClearFaults();
    StepUntil([&] { return attach->IsMaterialCanRendering(shared); });
    for (const Handle<Material>& material : {shared, clone}) {
        EXPECT_TRUE(material->GetMainTexture() && material->GetTexture("_Glow"));
    }

    attach->SetEnabled(false);
    EXPECT_EQ(CountPaperHolders(), 0);
    attach->SetLoadPriority(LoadPriority::RenderSync);
    attach->SetEnabled(true);
    // No step lies between enabling and this check, so with RenderSync the textures must be in
    // place when SetEnabled returns.
    EXPECT_TRUE(attach->IsAllMaterialCanRendering());
}

TEST_F(MaterialsTest, AReleaseAtAnyMomentLeavesNoTextureHeld) {
    const Handle<Material> paper = MaterialDatas::GetSharedMaterial(kPaper);
    const MaterialTextures textures = MaterialDatas::GetSharedMaterialAttachTextures(kPaper);
    bool wasLoaded = false;
    // Starts the same load again and again and releases it a little later in each round: at once,
    // after one wait, after two and so on, until a round lasts long enough for the load to finish.
    // That way a release falls into each stage of loading that a frame can show.
    for (int frames = 0; !wasLoaded; ++frames) {
        MaterialPools::TryGetMatAssets(paper, textures, LoadPriority::Normal, true, kNoTag);
        // The copy in left counts down: with frames at 2 the condition fails at 2 and at 1, and
        // holds at 0.
        StepUntil([&, left = frames]() mutable { return left-- == 0; });
        wasLoaded = MaterialPools::IsMatAssetLoaded(paper);
        MaterialPools::ReleaseMatAssets(paper);
        EXPECT_EQ(TexturePools::pools.GetRefCount("quick", "small.png"), 0);
        EXPECT_EQ(TexturePools::pools.GetRefCount("slow", "glow.png"), 0);
        // Ends the test if the load never finishes, since the loop has no other limit.
        ASSERT_LT(frames, 300);
    }
    // A release gives the loans back but leaves the texture on the material. Its width of 2 shows
    // that the picture from lodTextures was used and not the 4-pixel one.
    EXPECT_EQ(paper->GetMainTexture()->GetWidth(), 2);

    const Handle<Material> plain = MaterialDatas::GetSharedMaterial(kPlain);
    MaterialPools::TryGetMatAssets(plain, {}, LoadPriority::Normal, false, kNoTag);
    // Without textures there is nothing to wait for, so the material counts as loaded with no step
    // in between.
    EXPECT_TRUE(MaterialPools::IsMatAssetLoaded(plain));
}

TEST_F(MaterialsTest, TriggersAndAddedGroupsHoldTheTextures) {
    AttachMaterial item{.materialId = kPaper, .isAutoEnable = false};
    // Fills item.material, which must be done before the item is copied into the attach and before
    // the material is used to name it in the calls below.
    item.TakeSharedMaterial();
    const Handle<GameObject> object = GameObject::Create("Lantern");
    object->SetActive(false);
    const Handle<MaterialAttach> attach = object->AddComponent<MaterialAttach>();
    attach->materials = {item};
    // Both triggers are set while the object is inactive and must be remembered until it is
    // active. The item does not enable itself, so they alone cause the load.
    attach->EnableMaterial(item.material, EnableTriggerFlag::Actor, false);
    attach->EnableMaterial(item.material, EnableTriggerFlag::Scene, false);
    object->SetActive(true);
    StepUntil([&] { return attach->IsMaterialCanRendering(item.material); });

    attach->DisableMaterial(item.material, EnableTriggerFlag::Actor);
    // Two triggers asked for the material. Withdrawing one leaves the other, and the textures stay
    // until that one is withdrawn too.
    EXPECT_EQ(CountPaperHolders(), 1);
    attach->DisableMaterial(item.material, EnableTriggerFlag::Scene);
    EXPECT_EQ(CountPaperHolders(), 0);

    object->SetActive(false);
    item.isAutoEnable = true;
    attach->AddAttachItem(3, {&item, 1});
    // The same group a second time must not hold the textures twice, so one holder is expected
    // below. The added group loads although the object is inactive, and as it cannot be disabled
    // any further, destroying it has to give the loan back.
    attach->AddAttachItem(3, {&item, 1});
    StepUntil([] { return CountPaperHolders() == 1; });
    Object::DestroyImmediate(object);
    EXPECT_EQ(CountPaperHolders(), 0);
}

TEST_F(MaterialsTest, ARendererKeepsItsClonesUntilItIsResumedOrDestroyed) {
    const Handle<Material> paper = MaterialDatas::GetSharedMaterial(kPaper);
    const Handle<Material> plain = MaterialDatas::GetSharedMaterial(kPlain);
    // The empty slot comes first on purpose. After Plain is added the renderer has three slots,
    // but there are clones for two.
    const Handle<Renderer> renderer = AddRenderer({nullptr, paper});
    MaterialMgr::TryAddSharedMaterial(renderer, plain);
    const MaterialMgr::Materials clones = MaterialMgr::GetClonedMaterials(renderer);
    ASSERT_EQ(clones.size(), 2u);

    // The empty slot has no clone, so positions in the two lists differ.
    MaterialMgr::TryRemoveSharedMaterial(renderer, paper);
    // The paper is named by its shared material, although the renderer shows a clone of it. What
    // remains is Plain's clone, at position 1 among the clones but 2 among the slots.
    EXPECT_TRUE(renderer->GetSharedMaterials() == MaterialMgr::Materials{clones[1]});
    MaterialMgr::ResumeSharedMaterials(renderer);
    EXPECT_TRUE(renderer->GetSharedMaterials().back() == plain);
    // The paper and Plain, which the test itself still holds; the clones are no longer in use.
    EXPECT_EQ(MaterialDatas::GetUsingMaterialCount(), 2);

    Run(R"(
        local object = Vellum.GameObject.New("Scripted")
        local renderer = object:AddComponent(Vellum.MeshRenderer)
        renderer.sharedMaterial = MaterialDatas.GetMiscSharedMaterial("plain.mat")
        assert(MaterialMgr.Instance:TryGetClonedMaterials(renderer) == nil)
        assert(MaterialMgr.Instance:GetSharedKeywordClonedMaterial(renderer, "_MASKED") == renderer.sharedMaterial)
        Vellum.Object.Destroy(object)
    )");
    // The paper, Plain and the clone with the keyword. The object is destroyed with a delay, so
    // its clone still counts here and goes during the two steps that follow, without a release by
    // the script.
    EXPECT_EQ(MaterialDatas::GetUsingMaterialCount(), 3);
    Step(2);
    EXPECT_EQ(MaterialDatas::GetUsingMaterialCount(), 2);
}

TEST_F(MaterialsTest, WarmingUpLeavesNoListedVariantOrGlyphToTheFirstDraw) {
    const ShaderPass& pass = MaterialDatas::GetSharedMaterial(kPaper)->GetShader()->GetPasses().front();
    WebGLGameEngineEvent::OnReqRoleLogin(2, 1, 1);
    TextWarmup::StartWarmup(0, 0);
    Advance(200ms);
    // No variant has been built while there is no font, so those counted below come from the
    // second wait.
    EXPECT_EQ(pass.variants.size(), 0u);

    // The texts have been waiting for the font.
    const Handle<Font> font = CreateTestFont();
    Text::SetDefaultFont(font);
    Advance(200ms);
    EXPECT_EQ(pass.variants.size(), 4u);
    for (const char32_t character : {U'灯', U'笼', U't'}) {
        // These characters are from the listed text and are asked for at its font size of 20.
        // Nothing here has drawn them, so the warm-up must have put them into the font's texture.
        EXPECT_TRUE(font->GetCharacterInfo(character, 20)->isInTexture);
    }
}

TEST_F(MaterialsTest, TheCookerNamesWhatIsWrongWithAMaterial) {
    // Path, text and a part of the expected message. The messages lead to the mistake by file or
    // key, and an unknown key such as "colours" is an error too, so a misspelt one does not go
    // unnoticed.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"a/x.material", R"({"shader": "Vellum/Sprite"})", "a/x.material: shader: must refer to an asset"},
        {"a/x.material", R"({"shader": {"$asset": "shaders/lantern.shader"}, "textures": {"_A": {"$asset": "b.png"}}})",
         "textures._A: there is no file b.png"},
        {"a/x.material", R"({"shader": {"$asset": "shaders/lantern.shader"}, "colours": {}})", "colours"},
        {"a/x.json", R"([{"$material": "a/none.material"}])", "a/x.json: there is no material a/none.material"},
    };
    for (const auto& [path, text, error] : cases) {
        // The shader is present in each case, so a missing shader file cannot be what stops the
        // cooking.
        const SourceFiles files{{"shaders/lantern.shader", kShader}, {path, text}};
        EXPECT_THAT([&] { CookSources(files); }, testing::ThrowsMessage<std::runtime_error>(HasSubstr(error)));
    }
}

}  // namespace
}  // namespace Lightfoot
