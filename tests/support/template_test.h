#pragma once

#include <gmock/gmock.h>

#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "engine/platform/scripted_input.h"
#include "tests/support/client_test.h"
#include "tests/support/graphics_test.h"

namespace Lightfoot {

/// The whole client with RGUI on, and a canvas that covers its small black screen with one unit to a pixel:
///
///     Show(R"({"children": [{"name": "Lamp", "components": [{"class": "Lantern", "color": "#FF0000"}]}]})");
///     Find<RGUILantern>("Lamp", ComType::Lantern).Flicker();
///     Render();
///     EXPECT_TRUE(PixelIs(32, 32, Color::kRed));
///
/// An error that the test has not cleared from `logs` fails it.
class TemplateTest : public ClientTest, protected FrameChecks {
protected:
    explicit TemplateTest(int width = kScreenSide, int height = kScreenSide);
    void TearDown() override;

    /// Starts the client on the files, and makes the canvas.
    void Start(const SourceFiles& files);

    /// Instantiates the template of a source file, such as "ui/panel.rgui", under the canvas. It becomes `view`, for
    /// the test and for its scripts.
    RGUINode& Open(const std::string& path);

    /// Starts the client on one template and the other files, and opens that.
    RGUINode& Show(std::string_view json, SourceFiles files = {});

    /// Waits for the object that stands for the template, and keeps the reference.
    Handle<GameObject> LoadTemplate(const std::string& path);

    // By the path from `view`. Both throw when there is none.
    RGUINode& Find(std::string_view path) const;

    template <class Com>
    Com& Find(std::string_view path, ComType type) const {
        Com* com = ComAs<Com>(Find(path).GetCom(type));
        Require(com != nullptr, "the node has no such component");
        return *com;
    }

    /// Steps one frame and reads the screen into `frame`.
    const PixelImage& Render();

    /// Steps until what was put into `input` has run out.
    void Play();

    RGUINode* canvas = nullptr;
    RGUINode* view = nullptr;
    ScriptedInput& input = ScriptedInput::Install();
};

}  // namespace Lightfoot
