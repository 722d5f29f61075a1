// sample_run PACKAGE DATA QUERY-URL MODE: the sample's client in a process of its own, headless at 320 x 180, with
// frames uncapped, for the benchmarks that need a fresh process. MODE is one of
//   login    prints "login" after the first frame that shows the login view;
//   warm     goes on until the downloads that were under way have ended, so that the cache holds the start;
//   village  logs in, walks the hero among the village's ten townsfolk under their plates, and prints
//            "village PEAK FRAME DRAW": the peak resident size in kilobytes, and the microseconds of a whole frame
//            while walking and of only drawing the same views.

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <string_view>

#include "app/client.h"
#include "app/game_root.h"
#include "base/format.h"
#include "bench/sample/resident_size.h"
#include "client/host/webgl_channel_agent.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/rgui/controls/fields/rgui_input_field.h"
#include "client/rgui/controls/selectables/rgui_button.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "engine/graphics/device/gl.h"
#include "engine/graphics/pipeline/frame_targets.h"
#include "engine/graphics/pipeline/render_context.h"
#include "engine/graphics/pipeline/render_pipeline.h"
#include "engine/graphics/renderers/drawable_registry.h"
#include "engine/graphics/resources/render_texture.h"
#include "engine/graphics/view/camera.h"
#include "engine/platform/scripted_input.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "tests/support/patience.h"
#include "tests/support/sample_process.h"
#include "tests/support/script_test.h"

namespace Lightfoot {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kArgumentCount = 5;
constexpr int kWarmingFrames = 20;
constexpr int kMeasuredFrames = 60;

template <class Condition>
void StepUntil(Condition condition) {
    const auto deadline = Clock::now() + kHangLimit;
    while (!condition()) {
        Require(Clock::now() < deadline, "the sample did not get there");
        Require(!GameRoot::GetInstance() || !GameRoot::GetInstance()->HasStartFailed(), "the sample did not start");
        Engine::Step();
    }
}

ScriptState& GetLua() {
    return *GameRoot::GetInstance()->GetLuaState();
}

bool IsInTheVillage() {
    return IsSampleViewShown("hud") &&
           Evaluate<bool>(GetLua(), "(require('game/world').place or {}).name == 'village'");
}

/// The login view's controls are of the interface system's own.
template <class Control>
Control* FindControl(const char* name, ComType type) {
    const Handle<GameObject> object = GameObject::Find(Format("GameRoot/UILayer/login/Panel/{0}", name));
    RGUINode* node = RGUINodeTree::GetNodeInGo(object);
    return node ? ComAs<Control>(node->GetCom(type)) : nullptr;
}

void LogIn() {
    StepUntil([] { return FindControl<RGUIButton>("Enter", ComType::Button) != nullptr; });
    FindControl<RGUIInputField>("Name", ComType::InputField)->SetText("燕子");
    FindControl<RGUIInputField>("Password", ComType::InputField)->SetText("swallow");
    FindControl<RGUIButton>("Enter", ComType::Button)->Press();
}

using Microseconds = std::chrono::duration<double, std::micro>;

template <class Frame>
Microseconds TimeFrame(Frame frame) {
    const auto start = Clock::now();
    frame();
    return Clock::now() - start;
}

void DrawTheViews() {
    const std::span<const Handle<Camera>> all = Camera::GetAllCameras();
    std::vector<Handle<Camera>> cameras(all.begin(), all.end());
    std::ranges::stable_sort(cameras, {}, [](const Handle<Camera>& camera) { return camera->depth; });
    RenderContext context;
    GraphicsSettings::GetCurrentPipeline()->Render(context, cameras);
    context.Submit();
    DrawableRegistry::EndFrame();
    FrameTargets::Reset();
    RenderTexture::TrimTemporaries();
    glFinish();
}

/// The townsfolk's plates come in a view of their own, after the village.
bool AreThePlatesUp() {
    return IsSampleViewShown("plates") && WebGLLoadUtility::downloadingCount == 0;
}

void WalkTheVillage() {
    LogIn();
    StepUntil(IsInTheVillage);
    StepUntil(AreThePlatesUp);
    ScriptedInput::Install().Add(KeyInput{KeyCode::W, true}).NextFrame();
    const auto wholeFrame = [] {
        Engine::Step();
        glFinish();
    };
    for (int frame = 0; frame < kWarmingFrames; ++frame) {
        wholeFrame();
    }
    // In turns, so that both see the same places and the same load on the machine.
    Microseconds whole{0};
    Microseconds drawn{0};
    for (int frame = 0; frame < kMeasuredFrames; ++frame) {
        whole += TimeFrame(wholeFrame);
        drawn += TimeFrame(DrawTheViews);
    }
    fmt::print("village {} {:.1f} {:.1f}\n", GetPeakResidentKilobytes(), whole.count() / kMeasuredFrames,
               drawn.count() / kMeasuredFrames);
}

int Run(char** arguments) {
    if (!StartSampleEngine(arguments, {320, 180})) {
        return EXIT_FAILURE;
    }
    const std::string_view mode = arguments[4];
    Client::Start();
    StepUntil(IsLoginShown);
    if (mode == "login") {
        fmt::print("login\n");
        std::fflush(stdout);
    } else if (mode == "warm") {
        StepUntil([] { return WebGLLoadUtility::downloadingCount == 0; });
    } else {
        WalkTheVillage();
    }
    Client::Stop();
    Engine::Stop();
    return EXIT_SUCCESS;
}

}  // namespace
}  // namespace Lightfoot

int main(int argc, char** argv) {
    if (argc != Lightfoot::kArgumentCount) {
        fmt::print(stderr, "usage: sample_run PACKAGE DATA QUERY-URL login|warm|village\n");
        return EXIT_FAILURE;
    }
    try {
        return Lightfoot::Run(argv);
    } catch (const std::exception& error) {
        fmt::print(stderr, "sample_run: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
