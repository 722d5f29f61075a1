#include <gmock/gmock.h>

#include "base/strings.h"
#include "engine/graphics/renderers/sprite_renderer.h"
#include "engine/graphics/view/volume.h"
#include "tests/engine/graphics/graphics_sources.h"
#include "tests/support/graphics_test.h"

namespace Vellum {
namespace {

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

    EXPECT_TRUE(RegionIs({0, 0, 32, 32}, Color::kRed));
    EXPECT_TRUE(RegionIs({32, 0, 32, 32}, Color::kGreen));
    EXPECT_TRUE(RegionIs({32, 32, 32, 32}, Color::kYellow));
}

TEST_F(CookedGraphicsTest, SpritesCubeMapsAndBuiltInShadersLoad) {
    const Handle<AssetBundle> bundle = CookAndOpen(sources);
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
    EXPECT_EQ(bundle->LoadAsset<Sprite>("quarters.png#top")->GetOuterUV(), (Vector4{0, 0.5f, 1, 1}));
    EXPECT_EQ(bundle->LoadAsset<Cubemap>("sky")->GetMipmapCount(), 2);
}

TEST_F(CookedGraphicsTest, FaultsInTheSourcesAreNamed) {
    struct Fault {
        std::string file, from, to, complaint;
    };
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
         "{\"attributes\": {\"POSITION\": 0, \"TEXCOORD_0\": 1}, \"indices\": 2}", "meshes[0].primitives: must be a list"},
        {"square.gltf", "\"asset\":", "\"extensionsRequired\": [\"KHR_draco_mesh_compression\"], \"asset\":",
         "needs KHR_draco_mesh_compression"},
        {"tint.mat", "#FFFF00", "#FF00", "colors._Color"},
    };
    for (const Fault& fault : kFaults) {
        SourceFiles broken = sources;
        broken[fault.file] = Replace(broken[fault.file], fault.from, fault.to);
        EXPECT_THAT(GetCookErrors(broken), testing::Contains(testing::HasSubstr(fault.complaint)));
    }
}

TEST_F(CookedGraphicsTest, VolumesStackByPriorityWeightAndLayer) {
    ClassRegistry::Register<Glow>();
    const Handle<AssetBundle> bundle = CookAndOpen({{"night.asset", R"({"class": "VolumeProfile", "components": [
        {"class": "Glow", "strength": {"overrideState": true, "value": 99}, "tint": {"value": "#FF0000"}}]})"}});
    const Handle<Volume> upper = GameObject::Create()->AddComponent<Volume>();
    const Handle<Volume> lower = GameObject::Create()->AddComponent<Volume>();
    upper->sharedProfile = lower->sharedProfile = bundle->LoadAsset<VolumeProfile>("night");
    upper->GetProfile()->Find<Glow>()->strength.Override(2.0f);
    upper->priority = 1.0f;
    upper->weight = 0.25f;
    upper->GetGameObject()->SetLayer(5);
    const auto strengthFor = [](int layerMask) {
        VolumeStack::Update(layerMask);
        return VolumeStack::GetComponent<Glow>()->strength.GetValue();
    };

    EXPECT_FLOAT_EQ(strengthFor(-1), 8.0f);
    EXPECT_EQ(VolumeStack::GetComponent<Glow>()->tint.GetValue(), Color::kWhite);
    EXPECT_FLOAT_EQ(strengthFor(1), 10.0f);
    EXPECT_FLOAT_EQ(strengthFor(0), 0.5f);
}

}  // namespace
}  // namespace Vellum
