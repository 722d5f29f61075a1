/*
 * Cooks small source files into bundles, loads them back and checks the result by pixels, property
 * values and log lines. The fixture supplies one set of valid sources, which most tests cook as it
 * stands, while the fault test breaks one file at a time and expects the cooker to name the place.
 * The lookup test restarts the engine on a cooked package, since built-in resources are found
 * there. The volume test loads a profile for a component class of its own and works out how
 * several volumes blend.
 */
#include <gmock/gmock.h>

#include "base/strings.h"
#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "engine/graphics/renderers/sprite_renderer.h"
#include "engine/graphics/view/volume.h"
#include "tests/engine/graphics/graphics_sources.h"
#include "tests/support/graphics_test.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace Vellum {
namespace {

// The parameters register with their owner under the names that the profile's JSON uses. The
// strength is limited to 0 to 10, and 0.5 and white hold where no volume overrides them.
class Glow : public VolumeComponent {
    VELLUM_CLASS(Glow, VolumeComponent)
public:
    VolumeParameter<float> strength{*this, "strength", 0.5f, 0.0f, 10.0f};
    VolumeParameter<Color> tint{*this, "tint", Color::kWhite};
};

class CookedGraphicsTest : public GraphicsTest {
protected:
    Handle<Camera> camera = AddPixelCamera();
    SourceFiles sources = MakeGraphicsSources();
};

TEST_F(CookedGraphicsTest, AModelLooksAsItsAuthorSawIt) {
    Object::Instantiate(CookAndOpen(sources)->LoadAsset<GameObject>("board"));

    Render();

    // Three different colours in known corners show up a picture that is mirrored or upside down.
    EXPECT_TRUE(RegionIs({0, 0, 32, 32}, Color::kRed));
    EXPECT_TRUE(RegionIs({32, 0, 32, 32}, Color::kGreen));
    EXPECT_TRUE(RegionIs({32, 32, 32, 32}, Color::kYellow));
}

TEST_F(CookedGraphicsTest, SpritesCubeMapsAndBuiltInShadersLoad) {
    const Handle<AssetBundle> bundle = CookAndOpen(sources);
    // A copy is used, so the asset in the bundle stays untouched.
    const Handle<Material> plain = Object::Instantiate(bundle->LoadAsset<Material>("plain"));
    const Handle<SpriteRenderer> renderer = GameObject::Create()->AddComponent<SpriteRenderer>();
    renderer->sprite = bundle->LoadAsset<SpriteAtlas>("icons")->GetSprite("cyan");
    renderer->SetSharedMaterial(plain);
    renderer->GetTransform()->SetLocalScale(Vector3::kOne * 1000.0f);

    Render();

    EXPECT_EQ(CountPixels(Color::kCyan), 30 * 30);
    EXPECT_EQ(plain->GetRenderQueue(), 3001);
    EXPECT_EQ(plain->GetFloat("_B"), 2.0f);
    EXPECT_TRUE(plain->IsKeywordEnabled("_A"));
    // The sprite covers the upper half of its picture, so v runs from 0.5 to 1.
    EXPECT_EQ(bundle->LoadAsset<Sprite>("quarters.png#top")->GetOuterUV(), (Vector4{0, 0.5f, 1, 1}));
    EXPECT_EQ(bundle->LoadAsset<Cubemap>("sky")->GetMipmapCount(), 2);
}

TEST_F(CookedGraphicsTest, LookupsFindBuiltInShadersByTheirDeclaredNamesAndNameWhatTheyMissed) {
    const TempFolder package;
    const auto cooked = CookFiles({
        {"resources/shaders/flat.shader", R"(Shader Test/Flat
Pass
Code
#include "vellum.glsl"
#ifdef VERTEX
void main() { gl_Position = ObjectToClip(aPosition); }
#else
void main() { fragColor = vec4(1); }
#endif
EndCode)"},
        {"resources/texts/note.txt", "note"},
    });
    const auto builtIn =
        std::ranges::find(cooked, std::string(Resources::kBundleName), &Lightfoot::Cook::CookedBundle::name);
    // The iterator is dereferenced next, so a missing bundle has to end the test here.
    ASSERT_NE(builtIn, cooked.end());
    package.Write(Resources::kFileName, builtIn->bytes.Get());
    // The running engine knows nothing of the new package; it is stopped and started again with
    // that folder as its root.
    Engine::Stop();
    Engine::Start({.platform = {.packagedRoot = package.GetPath()}});
    // Captured only from here on, so that messages of the restart do not count.
    const LogCapture log;

    // Nothing has loaded the shader yet: only its declared name is asked for.
    const Handle<Shader> flat = Shader::FindOrWarn("Test/Flat");
    ASSERT_TRUE(flat);
    // Looking up by declared name and by path must give one and the same object, not two loads of
    // it.
    EXPECT_EQ(flat, Resources::Load<Shader>("shaders/flat"));
    EXPECT_EQ(flat, Shader::Find("Test/Flat"));
    EXPECT_EQ(Resources::LoadOrWarn("texts/note", ClassOf<TextAsset>())->GetName(), "note");
    EXPECT_TRUE(log.GetLines().empty());

    EXPECT_FALSE(Shader::FindOrWarn("Test/Missing"));
    EXPECT_FALSE(Resources::LoadOrWarn("texts/missing"));
    // The path exists but holds another type, which has a message of its own that names both
    // types.
    EXPECT_FALSE(Resources::LoadOrWarn("texts/note", ClassOf<Texture2D>()));
    std::vector<std::string> texts;
    for (const LogCapture::Line& line : log.GetLines()) {
        EXPECT_EQ(line.type, LogType::Warning) << line.text;
        texts.push_back(line.text);
    }
    EXPECT_THAT(texts, testing::ElementsAre(
                           "Shader.Find(\"Test/Missing\") found nothing: no shader is declared by that name",
                           "Resources.Load(\"texts/missing\") found nothing: no built-in resource has that path",
                           "Resources.Load(\"texts/note\") found a TextAsset, not a Texture2D"));
}

TEST_F(CookedGraphicsTest, FaultsInTheSourcesAreNamed) {
    struct Fault {
        std::string file, from, to, complaint;
    };
    // Each entry replaces one piece of text in one file. Four vertices with indices up to 3 become
    // wrong once the count says 3, and 5 indices leave a triangle unfinished. In the cube map only
    // the first face is exchanged, so the complaint falls on faces[1], the first that no longer
    // matches it.
    const Fault kFaults[] = {
        {"cyan.png", "IDAT", "JUNK", "not a PNG"},
        {"quarters.png.import", "\"filterMode\": \"Point\"", "\"format\": \"DXT5\"", "quarters.png: format"},
        {"sky.cubemap", "[\"cyan.png\"", "[\"quarters.png\"", "faces[1]"},
        {"tint.shader", "tint.glsl", "lost.glsl", "lost.glsl"},
        {"tint.shader", "Pass", "Pas", "tint.shader:2"},
        {"tint.mat", "#FFFF00", "yellowish", "colors._Color"},
        {"plain.mat", "Vellum/Sprite", "Vellum/Lost", "built-in shader"},
        {"square.gltf", "square.bin", "../lost.bin", "lost.bin"},
        {"square.gltf", "\"count\": 6", "\"count\": 9", "beyond its buffer"},
        {"square.gltf", "\"count\": 4", "\"count\": 3", "has the index 3"},
        {"square.gltf", "\"TEXCOORD_0\": 1", "\"TEXCOORD_0\": 0", "accessors[0]"},
        {"square.gltf", "\"indices\": 2}", "\"indices\": 2, \"mode\": 5}", "mode 5 (a triangle strip)"},
        {"square.gltf", "\"count\": 6", "\"count\": 5", "5 indices, which are not whole triangles"},
        {"square.gltf", "[{\"attributes\": {\"POSITION\": 0, \"TEXCOORD_0\": 1}, \"indices\": 2}]",
         "{\"attributes\": {\"POSITION\": 0, \"TEXCOORD_0\": 1}, \"indices\": 2}",
         "meshes[0].primitives: must be a list"},
        {"square.gltf", "\"asset\":", "\"extensionsRequired\": [\"KHR_draco_mesh_compression\"], \"asset\":",
         "needs KHR_draco_mesh_compression"},
        {"tint.mat", "#FFFF00", "#FF00", "colors._Color"},
        {"tint.mat", "quarters.png", "lost.png", "textures._MainTex"},
    };
    for (const Fault& fault : kFaults) {
        // Starts from the valid sources again, so faults do not add up.
        SourceFiles broken = sources;
        broken[fault.file] = Replace(broken[fault.file], fault.from, fault.to);
        // One fault may bring further complaints after it, so only the expected one is looked for.
        EXPECT_THAT(GetCookErrors(broken), testing::Contains(testing::HasSubstr(fault.complaint)));
    }
}

TEST_F(CookedGraphicsTest, VolumesStackByPriorityWeightAndLayer) {
    // The cooked profile names the class, so it has to be registered first.
    ClassRegistry::Register<Glow>();
    const Handle<AssetBundle> bundle = CookAndOpen({{"night.asset", R"({"class": "VolumeProfile", "components": [
        {"class": "Glow", "strength": {"overrideState": true, "value": 99}, "tint": {"value": "#FF0000"}}]})"}});
    const Handle<Volume> upper = GameObject::Create()->AddComponent<Volume>();
    const Handle<Volume> lower = GameObject::Create()->AddComponent<Volume>();
    upper->sharedProfile = lower->sharedProfile = bundle->LoadAsset<VolumeProfile>("night");
    // GetProfile gives this volume a profile of its own. The lower one, which shares the original,
    // keeps its strength, as the expected values below show.
    upper->GetProfile()->Find<Glow>()->strength.Override(2.0f);
    upper->priority = 1.0f;
    upper->weight = 0.25f;
    upper->GetGameObject()->SetLayer(5);
    const auto strengthFor = [](int layerMask) {
        VolumeStack::Update(layerMask);
        return VolumeStack::GetComponent<Glow>()->strength.GetValue();
    };

    // The lower volume's 99 is limited to 10. The upper one has the higher priority and comes
    // after it, a quarter of the way from 10 to 2, which gives 8.
    EXPECT_FLOAT_EQ(strengthFor(-1), 8.0f);
    // The profile has a red tint but does not mark it as overriding, so the default stays.
    EXPECT_EQ(VolumeStack::GetComponent<Glow>()->tint.GetValue(), Color::kWhite);
    // Mask 1 leaves out the upper volume on layer 5. Mask 0 leaves out both, and the default 0.5
    // remains.
    EXPECT_FLOAT_EQ(strengthFor(1), 10.0f);
    EXPECT_FLOAT_EQ(strengthFor(0), 0.5f);
}

}  // namespace
}  // namespace Vellum
