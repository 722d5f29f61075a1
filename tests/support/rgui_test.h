#pragma once

#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "tests/support/cooked_content.h"
#include "tests/support/log_capture.h"
#include "tests/support/script_test.h"

namespace Lightfoot {

/// Starts RGUI alone in the running engine, under a "GameRoot" that has only its "UILayer" and gives RGUI its time in
/// each frame. The device counts as low on memory, so no objects are made in advance. Call RGUIEngine::OnGameStop
/// before the engine stops.
void StartRGUI();

/// Cooks the RGUI templates among the files, and returns the directory with its embedded file. The content's strings
/// become those of StringPool. An error in a template throws. After StartRGUI only.
Bytes CookTemplates(const SourceFiles& files);

/// Cooks them, and hands the directory to RGUIDatas as a new version of the content. No server takes part.
void LoadTemplates(const SourceFiles& files);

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
