/*
 * Cooks the project's built-in resources, loads them as a bundle and starts the render engine on
 * them. PipelineTest does this for each test, keeps the pipeline asset in use, and shuts the
 * engine down again in TearDown. The helpers make cameras, lights and materials for the scene
 * under test.
 */
#include "tests/support/pipeline_test.h"

#include "app/client.h"
#include "base/format.h"
#include "client/render/srp_engine.h"
#include "cook/bundle_cooker.h"
#include "engine/assets/resources.h"
#include "engine/graphics/view/render_settings.h"
#include "tests/support/project_paths.h"

namespace Lightfoot {
namespace {

// Plans and cooks the one resources bundle from the content folder. The first cooking error is
// thrown, so no test runs on a partial bundle.
Bytes CookResources() {
    Cook::SourceTree sources;
    sources.AddFolder(GetProjectPath("content"), Cook::SourceTree::Links::MayLeadOut);
    const Cook::BundlePlan plan{std::string(Resources::kBundleName), sources.List(Resources::kBundleName)};
    Cook::CookedBundle bundle = Cook::BundleCooker(sources, {plan}).Cook(plan);
    if (!bundle.errors.empty()) {
        throw bundle.errors.front();
    }
    return ToBytes(bundle.bytes.Get());
}

}  // namespace

void StartDefaultPipeline() {
    Client::RegisterClasses();
    // A local static is filled on the first call and kept until the process ends. If cooking
    // throws, it stays unset and the next call cooks again.
    static const Bytes kResources = CookResources();
    AssetBundle::LoadFromMemory(kResources);
    SRPEngine::SetIsAutoUpdate(true);
    SRPEngine::OnRuntimeInitializeOnLoadMethod();
}

PipelineTest::PipelineTest(int width, int height) : GraphicsTest(width, height) {
    // `log` is a member and so already records here: an error during the start fails the test too.
    StartDefaultPipeline();
    settings = SRPEngine::GetPipelineAsset();
    RenderSettings::Get().SetAmbientLight(Color::kBlack);
}

void PipelineTest::TearDown() {
    // This expectation does not stop the function on failure, so the engine is still disposed of.
    EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
    SRPEngine::DisposeEngine();
    GraphicsTest::TearDown();
}

Handle<Camera> PipelineTest::AddCamera(std::string_view tag) {
    const Handle<Camera> camera = AddPixelCamera();
    camera->GetGameObject()->SetTag(tag);
    return camera;
}

Handle<Light> PipelineTest::AddSun(Vector3 eulerAngles) {
    const Handle<Light> light = GameObject::Create("Sun")->AddComponent<Light>();
    light->type = LightType::Directional;
    light->GetTransform()->SetRotation(Quaternion::Euler(eulerAngles));
    return light;
}

Handle<Material> PipelineTest::MakeContentMaterial(std::string_view shaderName, Color color) {
    const Handle<Material> material =
        Material::Create(Resources::Load<Shader>(Format("shaders/{0}.shader", shaderName)));
    material->SetMainColor(color);
    return material;
}

// Changes the given material itself and returns the same handle. At an alpha of 0.25 the result is
// a quarter of its colour and three quarters of what lies behind. It writes no depth, so it does
// not hide what is drawn later.
Handle<Material> PipelineTest::MakeBlended(const Handle<Material>& material) {
    material->SetRenderQueue(RenderQueue::kTransparent);
    material->SetInt("_SrcBlend", ToUnderlying(BlendMode::SrcAlpha));
    material->SetInt("_DstBlend", ToUnderlying(BlendMode::OneMinusSrcAlpha));
    material->SetInt("_ZWrite", 0);
    return material;
}

}  // namespace Lightfoot
