#pragma once

#include <string>

#include "base/handle.h"

namespace Vellum {
class Button;
class Text;
}  // namespace Vellum

namespace Lightfoot {

/// The one-page analysis of a period of play: each profile in turn uploads its report and adds its section, and the
/// whole goes up as "{0}_reports.txt". The period starts when the game scene is entered and ends at each request. On
/// the internal network a few analyses also run by themselves. Driven by the profile registry; main thread only.
class WebGLGenerateReports {
public:
    static constexpr int kAutoGenerateTimeInterval = 600;
    static constexpr int kAutoGenerateMaxCount = 3;

    /// The window's button and console line. The button starts an analysis.
    static void SetView(const Handle<Button>& generateBtn, const Handle<Text>& consoleText);

    static void OnEnterGameScene();
    static void Update();
    static void OnClickGenerateReporstBtn();

    /// Forgets the period and any analysis under way; completions of that analysis then do nothing.
    static void OnGameStop();

    static bool IsGenerating();
};

}  // namespace Lightfoot
