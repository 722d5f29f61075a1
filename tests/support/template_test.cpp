/*
 * Runs the client with a canvas for template tests. Start must come first, because it makes the
 * canvas under which Open instantiates a template; Show does both for a single template. Find then
 * looks nodes up from `view`, which Open sets, and Render and Play step the frames.
 */
#include "tests/support/template_test.h"

#include "base/strings.h"
#include "client/rgui/core/objects/rgui_prefab_pools.h"
#include "cook/rgui/rgui_template_compiler.h"
#include "engine/platform/window.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/events/input_module.h"
#include "script/script_registry.h"

namespace Lightfoot {

TemplateTest::TemplateTest(int width, int height) {
    Window::SetSize({width, height});
}

void TemplateTest::TearDown() {
    // The log and the last frame are checked while the client is still up, before the base class
    // tears it down.
    EXPECT_THAT(logs.GetErrors(), testing::IsEmpty());
    CheckDeviceAndKeepFailedFrame();
    ClientTest::TearDown();
}

void TemplateTest::Start(const SourceFiles& files) {
    StartClient(files);
    AddPixelCamera();
    // An event system that is already there is kept, and a second one is not added.
    if (!EventSystem::GetCurrent()) {
        const Handle<GameObject> events = GameObject::Create("Events");
        events->AddComponent<EventSystem>();
        events->AddComponent<StandaloneInputModule>();
    }
    canvas = RGUIGameObjects::CreateCanvasNode("Canvas");
    canvas->canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas->comBlock->GetOrAddCom(ComType::GraphicRaycaster);
}

Handle<GameObject> TemplateTest::LoadTemplate(const std::string& path) {
    const Path assetPath = ToLower(Cook::ToTemplateAssetPath(path));
    Handle<GameObject> identifier;
    // The identifier may not be there at the first request, so the request is repeated frame by
    // frame until it yields one.
    StepUntil([&] {
        identifier = RGUIPrefabPools::TryGetPrefabIdentifier(assetPath.parent_path().string(),
                                                             assetPath.filename().string(), LoadPriority::High, false);
        return static_cast<bool>(identifier);
    });
    return identifier;
}

RGUINode& TemplateTest::Open(const std::string& path) {
    view = RGUIGameObjects::InstantiateNode(LoadTemplate(path), canvas->transform);
    // The assignment runs as script code, where an undeclared name is a global, so scripts see the
    // object as `view`.
    Eval<ScriptFunction>("function(object) view = object end").Call<void>(view->GetGameObject());
    return *view;
}

RGUINode& TemplateTest::Show(std::string_view json, SourceFiles files) {
    const std::string path = "views/view.rgui";
    // An entry that `files` already has under this path is replaced.
    files[path] = json;
    Start(files);
    return Open(path);
}

RGUINode& TemplateTest::Find(std::string_view path) const {
    // An empty path means the view itself.
    RGUINode* node = path.empty() ? view : view->FindChildNodeByPath(path);
    Require(node != nullptr, "the view has no such node");
    return *node;
}

const PixelImage& TemplateTest::Render() {
    Step();
    frame = Graphics::ReadScreen();
    return frame;
}

void TemplateTest::Play() {
    while (!input.IsDone()) {
        Step();
    }
    // One more frame follows the end of the input, so even an empty input steps once.
    Step();
}

}  // namespace Lightfoot
