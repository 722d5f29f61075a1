/*
 * Plays scripted events through the input system and checks the touches, mouse edges and key
 * events that a frame then shows. A test queues its events first, and each update takes in the
 * next frame's share. Play writes one line per frame, so a whole sequence is compared at once.
 */
#include "engine/platform/input.h"

#include <gmock/gmock.h>

#include "base/format.h"
#include "engine/platform/scripted_input.h"

namespace Vellum {
namespace {

using testing::ElementsAre;

class InputTest : public testing::Test {
protected:
    ~InputTest() override { Input::Stop(); }

    /// For each frame its touches as "finger phase x;", then the left button's edges and the mouse's x.
    static std::vector<std::string> Play(int frames) {
        std::vector<std::string> lines(frames);
        for (std::string& line : lines) {
            Input::Update();
            for (const Touch& touch : Input::GetTouches()) {
                line += Format("{0} {1} {2}; ", touch.fingerId, touch.phase, touch.position.x);
            }
            line += Input::GetMouseButtonDown(MouseButton::Left) ? "down " : "";
            line += Input::GetMouseButtonUp(MouseButton::Left) ? "up " : "";
            line += Format("at {0}", Input::GetMousePosition().x);
        }
        return lines;
    }

    static std::vector<KeyEvent> PopKeyEvents() {
        std::vector<KeyEvent> events;
        while (const std::optional<KeyEvent> event = Input::PopKeyEvent()) {
            events.push_back(*event);
        }
        return events;
    }

    ScriptedInput& script = ScriptedInput::Install();
};

TEST_F(InputTest, MouseActsAsFingerZeroAndAQuickClickIsNotLost) {
    // No frame break is queued, yet the press and the release must land in different frames, or a
    // poll once per frame would miss the click.
    script.Add(MouseMoveInput{{1, 0}}).Add(MouseButtonInput{MouseButton::Left, true});
    script.Add(MouseMoveInput{{2, 0}}).Add(MouseButtonInput{MouseButton::Left, false});
    script.Add(MouseMoveInput{{3, 0}});
    EXPECT_THAT(Play(3), ElementsAre("0 Began 1; down at 1", "0 Ended 2; up at 2", "at 3"));

    // A right click moves the mouse but makes no touch and no edge of the left button.
    script.Click({4, 0}, MouseButton::Right);
    EXPECT_THAT(Play(2), ElementsAre("at 4", "at 4"));
}

TEST_F(InputTest, OnlyTheFirstFingerActsAsTheMouse) {
    script.Add(TouchInput{5, TouchPhase::Began, {1, 0}}).NextFrame();
    script.Drag({10, 0}, {20, 0}, 1, 6);
    // Finger 9 moves without having begun, so it yields no touch and does not take over the mouse.
    script.Add(TouchInput{5, TouchPhase::Canceled, {2, 0}}).Add(TouchInput{9, TouchPhase::Moved, {7, 0}});
    EXPECT_THAT(Play(6), ElementsAre("5 Began 1; down at 1", "5 Stationary 1; 6 Began 10; at 1",
                                     "5 Stationary 1; 6 Moved 20; at 1", "5 Stationary 1; 6 Ended 20; at 1",
                                     "5 Canceled 2; up at 2", "at 2"));
}

TEST_F(InputTest, KeysRepeatInTheQueueButGoDownOnce) {
    script.Add(KeyInput{KeyCode::W, true}).NextFrame().Add(KeyInput{KeyCode::W, true}).NextFrame();
    script.PressKey(KeyCode::Return, KeyCode::RightControl);

    Input::Update();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    Input::Update();
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    // Two updates each brought a press, but the queue holds only the one of the latest frame.
    EXPECT_THAT(PopKeyEvents(), ElementsAre(KeyEvent{KeyCode::W}));

    Input::Update();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return) && Input::GetKeyUp(KeyCode::Return));
    EXPECT_EQ(PopKeyEvents().back(), (KeyEvent{KeyCode::Return, u'\n', KeyModifiers::Control}));
    // Codes outside the range of keys must read as not pressed instead of reaching past a table.
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(-1)) || Input::GetKey(static_cast<KeyCode>(100000)));
}

TEST_F(InputTest, CompositionLastsUntilItsTextArrivesAsUtf16) {
    Input::SetCompositionMode(CompositionMode::On);
    script.Add(CompositionInput{"jiang"}).NextFrame(2).Type("江😀");
    Play(2);
    EXPECT_EQ(Input::GetCompositionString(), u"jiang");

    Input::Update();
    EXPECT_EQ(Input::GetCompositionString(), u"");
    // The emoji is U+1F600, beyond 16 bits, so it arrives as two events: 0xF600 splits into 0xD800
    // + 0x3D and 0xDC00 + 0x200.
    EXPECT_THAT(PopKeyEvents(), ElementsAre(KeyEvent{.character = u'江'}, KeyEvent{.character = 0xD83D},
                                            KeyEvent{.character = 0xDE00}));
}

}  // namespace
}  // namespace Vellum
