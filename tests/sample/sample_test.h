#pragma once

#include <gmock/gmock.h>

#include "engine/platform/scripted_input.h"
#include "serve/game/sample_game.h"
#include "tests/support/client_test.h"

namespace Lightfoot {

class RGUIText;

/// The cooked sample with its two servers, and a player's fingers. Any error but the notices of a healthy run fails the
/// test. Controls are named by their path from the interface's root, such as "login/Panel/Enter".
class SampleTest : public ClientTest {
protected:
    explicit SampleTest(PixelSize screen);
    void TearDown() override;

    static bool IsShown(std::string_view path);
    /// Shown, and on top at its middle. An image takes no touches until its sprite has arrived.
    bool TakesTaps(std::string_view path);
    /// The login view takes taps, and the downloads that were under way, such as the font's, have ended.
    bool IsLoginReady();
    /// Steps until the control is on the screen and has settled.
    void WaitFor(std::string_view path);
    /// What the client has asked for and not yet received, such as "bundles: ttfs/gamefont, requests under way: 1";
    /// empty when there is nothing.
    static std::string DescribePending();
    /// Steps until nothing has been pending for a few frames in a row, so that what arrived last is drawn too.
    void Settle();
    /// The names of the shown labels under the control whose text has no glyph on the screen.
    static std::vector<std::string> FindBlankLabels(std::string_view path);
    /// The control's own label, or that of its first shown descendant with one.
    static RGUIText& GetLabel(std::string_view path);
    void Tap(std::string_view path);
    void Write(std::string_view path, std::string text);

    /// Picks an option of a dropdown, counted from 0.
    void Choose(std::string_view path, int option);

    /// In screen pixels. The shares run from its bottom left corner.
    Vector2 GetPlace(std::string_view path, Vector2 shares = {0.5f, 0.5f});
    std::string GetText(std::string_view path);

    /// Steps until the input has run out.
    void Play();

    /// From the login view into the village.
    void LogIn();
    void WaitForPlace(std::string_view name);

    /// Presses the button of the settings, and waits for the login view.
    void Restart();

    Serve::SampleGame game{0, server};
    ScriptedInput& input = ScriptedInput::Install();

private:
    void WaitUntilShown(std::string_view path);
    /// StepUntil, whose hang names what was awaited.
    void StepUntilOr(std::string_view failure, const std::function<bool()>& condition);
};

}  // namespace Lightfoot
