#pragma once

#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "tests/support/log_capture.h"
#include "tests/support/script_test.h"

namespace Lightfoot {

/// Starts RGUI alone in the running engine, under a "GameRoot" that has only its "UILayer" and gives RGUI its time in
/// each frame. The device counts as low on memory, so no objects are made in advance. Call RGUIEngine::OnGameStop
/// before the engine stops.
void StartRGUI();

/// A running RGUI, and a script state with the engine's classes and RGUI's core. An error that the test has not taken
/// from `log` fails it.
class RGUITest : public ScriptTest {
protected:
    RGUITest();
    void TearDown() override;

    /// The node of "GameRoot/UILayer", a logic root.
    static RGUINode& GetUILayer();

    LogCapture log;
};

}  // namespace Lightfoot
