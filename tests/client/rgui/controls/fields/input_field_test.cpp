/*
 * Types, composes, selects and drags in an input field, and checks that the text, the label, the
 * caret and the noted events agree. `ShowField` builds the field, waits for its font and attaches
 * the listeners; `Type` and `Press` play one action and return the notes it caused. Glyph
 * positions matter: the font is 20 high, full-width characters are 20 wide, and the label holds
 * six of them in a line and two lines in its height. A simulated phone keyboard and hooks for a
 * page element stand in for the outside sources of text.
 */
#include "base/scope_exit.h"
#include "base/utf.h"
#include "client/rgui/controls/fields/rgui_webgl_input.h"
#include "client/rgui/core/rgui_core.h"
#include "client/rgui/graphics/text/rgui_text.h"
#include "client/shell/webgl_bridge.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/platform/clipboard.h"
#include "engine/ui/canvas/canvas_renderer.h"
#include "tests/client/rgui/controls/control_test.h"
#include "tests/support/test_font.h"

namespace Lightfoot {
namespace {

using namespace std::chrono_literals;
using enum KeyCode;

// Right of any short text and level with the first line, so a tap here focuses the field without
// hitting a glyph.
constexpr Vector2 kInField{100, 50};
constexpr Color kHighlightOnBlack{0.496f, 0.608f, 0.753f, 1.0f};

/// A phone's keyboard, whose state the test holds.
struct PhoneKeyboard final : OnScreenKeyboard {
    // Kept outside the keyboard, because the field owns and drops the keyboard object, while the
    // test goes on reading and changing what it showed.
    struct State {
        KeyboardRequest request;
        Status status = Status::Visible;
    };

    struct Opener final : Provider {
        explicit Opener(State& state) : state(state) {}

        std::unique_ptr<OnScreenKeyboard> Open(const KeyboardRequest& request) override {
            // Assigning a whole new state also sets the status back to `Visible`, so a keyboard
            // cancelled earlier does not affect the next one.
            state = {request};
            return std::make_unique<PhoneKeyboard>(state);
        }
        bool IsInPlaceEditingAllowed() const override { return false; }

        State& state;
    };

    explicit PhoneKeyboard(State& state) : state(state) {}

    Status GetStatus() const override { return state.status; }
    std::u16string GetText() const override { return state.request.text; }
    void SetText(const std::u16string& text) override { state.request.text = text; }
    bool IsActive() const override { return true; }
    void SetActive(bool) override {}
    std::optional<Selection> GetSelection() const override { return std::nullopt; }

    State& state;
};

class InputFieldTest : public ControlTest {
protected:
    InputFieldTest() : ControlTest(128, 64) {}

    /// A black field over the whole screen, with a label that is 120 wide and starts 4 from the left.
    void ShowField(std::string_view settings, std::string_view companions = "") {
        // `settings` lands inside the input field's own object, so it is a bare list of members.
        // `companions` follows that object and has to start with a comma.
        constexpr std::string_view kText = R"({"class": "Text", "text": "?", "font": {"name": "gamefont.ttf",
            "fontSize": 20, "richText": false, "alignment": "UpperLeft"}})";
        const std::string components = Format(R"({{"class": "Image", "color": "#000000"}}, {{"class": "InputField",
            "textComponent": "Field/Text", "placeholder": "Field/Hint", {0}}}{1})",
                                              settings, companions);
        ShowNodes({Node("Field", {0, 0, 128, 64}, components,
                        Node("Text", {4, 4, 120, 56}, kText) + ", " + Node("Hint", {4, 4, 120, 56}, kText))},
                  {{"ttfs/gamefont/gamefont.ttf", std::string(AsText(*ReadFile(kTestFontPath)))}});
        // Caret and line positions depend on the glyphs, so nothing is measured before the font
        // has arrived. The listeners come after it, which keeps loading out of the notes.
        StepUntil([this] { return static_cast<bool>(GetLabel().GetFont()); });
        Run(R"(field = com("Field", Vellum.InputField)
            field.onValueChanged:AddListener(note("changed"))
            field.onEndEdit:AddListener(note("end")))");
        Step(2);
    }

    RGUIInputField& GetField() { return Find<RGUIInputField>("Field", ComType::InputField); }
    RGUIText& GetLabel() { return Find<RGUIText>("Field/Text", ComType::Text); }
    std::string GetText() { return Eval<std::string>("field.text"); }

    std::string Type(std::string text) {
        input.Type(std::move(text));
        Play();
        return TakeNotes();
    }

    std::string Press(KeyCode key, KeyCode modifier = None) {
        input.PressKey(key, modifier);
        Play();
        return TakeNotes();
    }

    /// The columns of the first line in which the caret's object shows, without the label.
    TextRange FindMarkedColumns() {
        // With the label transparent, whatever is not black in the row at height 50 belongs to the
        // caret or the highlight. The placeholder is not hidden here, so call this while the field
        // has text.
        GetLabel().node->canvasRenderer->SetAlpha(0.0f);
        Render();
        GetLabel().node->canvasRenderer->SetAlpha(1.0f);
        TextRange columns;
        for (int x = 0; x < 128; ++x) {
            if (!PixelIs(x, 50, Color::kBlack)) {
                // An `end` of 0 means that nothing has been found yet, since a found column sets
                // it to at least 1. The result runs from the first marked column to just past the
                // last, and has length 0 if there is none.
                columns = {columns.end == 0 ? x : columns.start, x + 1};
            }
        }
        return columns;
    }

    PhoneKeyboard::State keyboard;
};

TEST_F(InputFieldTest, TypingComposingAndTheClipboardKeepTextEventsAndCaretInStep) {
    ShowField(R"("text": "old")");
    EXPECT_EQ(GetLabel().GetText(), "old");
    Tap(kInField);
    EXPECT_TRUE(Eval<bool>("field.isFocused"));
    // One press empties three letters, because the tap that gave focus selected the whole text.
    EXPECT_EQ(Press(Backspace), "changed=");
    EXPECT_TRUE(Find<RGUIText>("Field/Hint", ComType::Text).IsEnabled());
    EXPECT_EQ(Press(Backspace), "");

    input.Add(CompositionInput{"ni"}).NextFrame();
    Play();
    EXPECT_EQ(GetLabel().GetText(), "ni");
    // A composition shows in the label but is not yet part of the text, so it raises no event.
    EXPECT_EQ(GetText(), "");
    EXPECT_EQ(Type("你好"), "changed=你 changed=你好");
    EXPECT_FALSE(Find<RGUIText>("Field/Hint", ComType::Text).IsEnabled());
    // The label starts at 4 and two glyphs of 20 lie before the caret: 4 + 2 * 20 = 44.
    EXPECT_EQ(FindMarkedColumns().start, 44);
    EXPECT_EQ(FindMarkedColumns().GetLength(), 1);
    Advance(600ms);
    EXPECT_EQ(FindMarkedColumns().GetLength(), 0) << "the caret blinks";

    Type(" 世界");
    // `PressKey` takes one modifier, which is Control here, so Shift is held down and released by
    // hand around it.
    input.Add(KeyInput{LeftShift, true}).PressKey(LeftArrow, LeftControl).Add(KeyInput{LeftShift, false}).NextFrame();
    Play();
    const TextRange highlight = FindMarkedColumns();
    // Control and the arrow go back by one word, 世界, which is two glyphs of 20.
    EXPECT_EQ(highlight.GetLength(), 40);
    EXPECT_TRUE(PixelIs(highlight.start + 1, 50, kHighlightOnBlack));
    EXPECT_EQ(Press(X, LeftControl), "changed=你好 ");
    Press(Home);
    Press(V, LeftControl);
    EXPECT_EQ(GetText(), "世界你好 ");

    // Escape brings back the text from the moment of focus and then ends the edit, hence both
    // events.
    EXPECT_EQ(Press(Escape), "changed=old end=old");
    EXPECT_EQ(FindMarkedColumns().GetLength(), 0);
    EXPECT_EQ(Type("x"), "");
}

TEST_F(InputFieldTest, NoEditSplitsAnEmoji) {
    ShowField(R"("characterLimit": 6)");
    // The tab is dropped. An emoji takes two UTF-16 units, so "a" and two of them make 5; a third
    // would make 7, over the limit of 6, and is left out whole.
    Run(R"(field.text = "a\t😀😀😀")");
    EXPECT_EQ(GetText(), "a😀😀");
    Tap(kInField);
    Press(End);
    Press(LeftArrow);
    // The arrow stepped over the whole last emoji. "b" brings the text to 6 units, so "c" is
    // refused.
    Type("bc");
    EXPECT_EQ(GetText(), "a😀b😀");
    // Delete takes the emoji after the caret, and after one step left over "b", Backspace takes
    // the one before it, each as a whole.
    Press(Delete);
    Press(LeftArrow);
    Press(Backspace);
    EXPECT_EQ(Press(Return), "end=ab");
}

TEST_F(InputFieldTest, KeysPressedWhileComposingStayWithinTheText) {
    ShowField(R"("text": "ab")");
    Tap(kInField);
    Press(End);
    input.Add(CompositionInput{"ni"}).NextFrame();
    Play();
    EXPECT_EQ(GetLabel().GetText(), "abni");
    // The key acts on the stored text and removes "b", while the composition stays and moves along
    // with the caret.
    EXPECT_EQ(Press(Backspace), "changed=a");
    EXPECT_EQ(Press(Delete), "");
    EXPECT_EQ(GetLabel().GetText(), "ani");
}

TEST_F(InputFieldTest, ALongLineScrollsWithTheCaretAndUnderADragPastItsEdge) {
    ShowField(R"("text": "一二三四五六七八九十")");
    EXPECT_EQ(GetLabel().GetText(), "一二三四五六");
    Tap(kInField);
    Press(End);
    EXPECT_EQ(GetLabel().GetText(), "五六七八九十");
    Tap({46, 50});
    // The line is scrolled by four characters, and 46 lies 42 past the label's start, next to the
    // second boundary: 4 + 2 = 6.
    EXPECT_EQ(GetField().GetSelectionAnchorPosition(), 6);

    // The finger moves left of the label's edge at 4 and stays down, so the line keeps scrolling
    // while time passes. The selection then runs from 6 back to 0.
    input.Add(TouchInput{0, TouchPhase::Began, {46, 50}}).NextFrame().Add(TouchInput{0, TouchPhase::Moved, {1, 50}});
    Play();
    Advance(500ms);
    EXPECT_EQ(GetLabel().GetText(), "一二三四五六");
    Press(C, LeftControl);
    EXPECT_EQ(Clipboard::GetText(), "一二三四五六");
}

TEST_F(InputFieldTest, LinesScrollAndTheArrowsKeepTheirColumn) {
    ShowField(R"("lineType": "MultiLineNewline", "text": "一二\n三四\n五六")");
    Tap(kInField);
    Press(End);
    Press(Return);
    Type("七");
    // End went to the end of the whole text, not of the line that was tapped, so the new line is
    // the fourth.
    EXPECT_EQ(GetLabel().GetText(), "五六\n七");
    Press(UpArrow, LeftShift);
    Press(UpArrow, LeftShift);
    EXPECT_EQ(GetLabel().GetText(), "三四\n五六");
    const Handle<Mesh> highlight = Find("Field/Field Input Caret").canvasRenderer->GetMesh();
    // The selection reaches from the second line to the fourth, but two lines are shown, and each
    // gets one quad of four vertices.
    EXPECT_EQ(highlight->GetVertexCount(), 8);
    // The caret kept column 1 on its way up, so the deletion starts after 三.
    EXPECT_EQ(Press(Delete), "changed=一二\n三");
}

TEST_F(InputFieldTest, APasswordIsMaskedAndStaysOffTheClipboard) {
    ShowField(R"("contentType": "Pin", "text": "1234")");
    Clipboard::SetText("before");
    Tap(kInField);
    Press(C, LeftControl);
    // The tap selected everything, so both keys have something to take. The unchanged text at the
    // end shows that the refused cut deleted nothing either.
    Press(X, LeftControl);
    EXPECT_EQ(Clipboard::GetText(), "before");
    EXPECT_EQ(GetLabel().GetText(), "****");
    EXPECT_EQ(Press(Return), "end=1234");

    OnScreenKeyboard::SetProvider(std::make_unique<PhoneKeyboard::Opener>(keyboard));
    Tap(kInField);
    EXPECT_TRUE(keyboard.request.secure);
}

TEST_F(InputFieldTest, FollowsAPhoneKeyboardAndIsTrimmedByWeightAtTheEnd) {
    ShowField(R"("lineType": "MultiLineSubmit", "text": "a")",
              R"(, {"class": "TextInputLimitChar", "maxCharacters": 2})");
    OnScreenKeyboard::SetProvider(std::make_unique<PhoneKeyboard::Opener>(keyboard));
    Tap(kInField);
    keyboard.request.text = u"abcdef";
    Step(2);
    // With a maximum of 2, four Latin letters fit here and two Chinese characters below, so a
    // letter weighs half as much. The shortened text is written back to the keyboard.
    EXPECT_EQ(TakeNotes(), "changed=abcd");
    EXPECT_EQ(keyboard.request.text, u"abcd");
    keyboard.status = OnScreenKeyboard::Status::Canceled;
    Step();
    EXPECT_EQ(TakeNotes(), "changed=a end=a");

    Tap(kInField);
    // In this line type the carriage return submits: the field loses focus and what follows the
    // return is dropped.
    keyboard.request.text = u"一二三\r四";
    Step();
    EXPECT_FALSE(GetField().IsFocused());
    EXPECT_EQ(GetLabel().GetText(), "一二");
}

TEST_F(InputFieldTest, AListenerMayDestroyTheViewInTheMiddleOfTyping) {
    ShowField(R"("text": "")");
    // The first letter already destroys the view, so the two that remain in the same input meet a
    // field that is going away.
    GetField().onValueChanged.Add([this](const std::string&) { RGUIGameObjects::Destroy(view->GetGameObject()); });
    Tap(kInField);
    Type("abc");
    Step(3);
    EXPECT_EQ(Input::GetCompositionMode(), CompositionMode::Auto);
}

TEST_F(InputFieldTest, APageElementMirrorsTheFieldUntilItIsBlurred) {
    using Plugin = WebGLBridge::WebGLInputPlugin;
    std::function<void(int, std::string_view)> changeText;
    std::function<void(int)> blur;
    std::string pageText;
    // The hooks are static and capture the locals above by reference. Declared after them, this
    // runs before they are gone.
    const ScopeExit unplug([] {
        Plugin::WebGLInputOnValueChange = nullptr;
        Plugin::WebGLInputOnBlur = nullptr;
        Plugin::WebGLInputText = nullptr;
    });
    Plugin::WebGLInputOnValueChange = [&](int, auto callback) { changeText = callback; };
    Plugin::WebGLInputOnBlur = [&](int, auto callback) { blur = callback; };
    Plugin::WebGLInputText = [&](int, std::string_view text) { pageText = text; };

    ShowField(R"("characterLimit": 3)", R"(, {"class": "WebGLInput"})");
    Tap(kInField);
    EXPECT_FALSE(changeText) << "it starts switched off";
    Find<RGUIWebGLInput>("Field", ComType::WebGLInput).SetIsEnabled(true);
    Step(2);
    // Calling an empty `std::function` throws, so the case stops here if nothing was hooked up.
    ASSERT_TRUE(changeText);
    // The number 7 does not belong to this field, whose own is 0, so its text must be ignored.
    changeText(7, "stranger");
    changeText(0, "abcdef");
    EXPECT_EQ(TakeNotes(), "changed=abc");
    EXPECT_EQ(pageText, "abc");

    blur(0);
    // When the whole window loses focus right after the element, the edit goes on. The end
    // therefore cannot be reported within `blur` itself, but a little later.
    WebGLBridge::OnWindowBlur();
    Step(2);
    EXPECT_EQ(TakeNotes(), "");
    blur(0);
    Step(2);
    EXPECT_EQ(TakeNotes(), "end=abc");
}

}  // namespace
}  // namespace Lightfoot
