/*
 * Runs the client without RGUI for tests of engine widgets. Start loads the bundle "ui" and makes
 * the canvas, so it must precede GetTemplate and Open; Open sets `view` for the test and its
 * scripts.
 */
#include "tests/support/widget_test.h"

#include "client/loading/bundles/rgui_asset_bundle.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/widgets/graphic_raycaster.h"

namespace Lightfoot {

WidgetTest::WidgetTest() : ClientTest({.platform = {.window = {.size = {320, 240}}}}) {
    usesRGUI = false;
}

void WidgetTest::TearDown() {
    EXPECT_THAT(logs.GetErrors(), testing::IsEmpty());
    // The bundle is a member and would outlive the client's teardown, so it is let go first.
    bundle = nullptr;
    ClientTest::TearDown();
}

void WidgetTest::Start(const SourceFiles& files) {
    StartClient(files);
    bundle = LoadBundle("ui");
    Require(bundle != nullptr, "the files hold no bundle \"ui\"");
    canvas = GameObject::CreateWithRect("Canvas");
    canvas->AddComponent<Canvas>()->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas->AddComponent<GraphicRaycaster>();
    // The canvas gets one frame before a test opens anything on it.
    Step();
}

Handle<GameObject> WidgetTest::GetTemplate(std::string_view assetName) {
    const Handle<GameObject> found = bundle->LoadAsset<GameObject>(assetName);
    Require(static_cast<bool>(found), "the bundle \"ui\" has no such template");
    return found;
}

Handle<GameObject> WidgetTest::Open(std::string_view assetName) {
    view = Object::Instantiate(GetTemplate(assetName), canvas->GetTransform(), false);
    GetLua().SetGlobal("view", view);
    return view;
}

void WidgetTest::Play() {
    while (!input.IsDone()) {
        Step();
    }
    // This frame comes after the input is done, and also when there was none.
    Step();
}

}  // namespace Lightfoot
