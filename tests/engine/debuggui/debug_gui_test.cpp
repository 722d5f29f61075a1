/*
 * Runs immediate-mode interface code through engine frames and checks it at two levels.
 * DebugGuiTest installs a recording backend that keeps the calls of a pass and feeds scripted
 * clicks, edits and drags into the next one. DeviceGuiTest drops that backend and judges real
 * pixels and real scripted input instead. In both, a Painter component runs a lambda of the test
 * in each GUI pass, and locals captured by reference carry results and changed conditions between
 * passes.
 */
#include <stdexcept>

#include "engine/debuggui/debug_gui.h"
#include "engine/debuggui/recording_gui_backend.h"
#include "engine/platform/scripted_input.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "tests/support/graphics_test.h"
#include "tests/support/test_font.h"

namespace Vellum {
namespace {

/// Draws what the test gives it in each pass.
class Painter : public Behaviour {
    VELLUM_CLASS(Painter, Behaviour)
public:
    std::function<void()> draw;

private:
    void OnGUI() override {
        // The component exists before its draw function is assigned, and calling an empty
        // std::function would throw.
        if (draw) {
            draw();
        }
    }
};

class DebugGuiTest : public EngineTest {
protected:
    DebugGuiTest() {
        auto owned = std::make_unique<RecordingGuiBackend>();
        // DebugGui becomes the owner, so the raw pointer is taken before the move. It stays usable
        // only while this backend is installed.
        recorder = owned.get();
        DebugGui::SetBackend(std::move(owned));
    }

    Handle<Painter> AddPainter(std::string_view name, std::function<void()> draw) {
        const Handle<Painter> painter = GameObject::Create(name)->AddComponent<Painter>();
        painter->draw = std::move(draw);
        return painter;
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const GuiRecord& record : recorder->GetRecords()) {
            texts.push_back(record.ToText());
        }
        return texts;
    }

    RecordingGuiBackend* recorder = nullptr;
};

TEST_F(DebugGuiTest, OnePassCallsEveryEnabledBehaviourInCreationOrder) {
    AddPainter("first", [] { DebugGui::Label("first"); });
    const Handle<Painter> off = AddPainter("off", [] { DebugGui::Label("off"); });
    AddPainter("second", [] { DebugGui::Label("second"); });
    off->SetEnabled(false);
    Step();

    // Ids count the calls of a pass from 0. The disabled painter uses none up, so the second label
    // gets 1.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Label 0 first", "Label 1 second"}));
}

TEST_F(DebugGuiTest, AThrowingCallbackEndsTheScopesItOpenedAndTheNextPassDraws) {
    bool isThrowing = true;
    AddPainter("thrower", [&] {
        DebugGui::BeginArea({0, 0, 100, 100});
        DebugGui::BeginHorizontal();
        const Vector2 scroll = DebugGui::BeginScrollView({});
        (void)scroll;
        // Thrown with three scopes open, so the three End calls below are skipped and have to be
        // made up for by the caller of OnGUI.
        if (isThrowing) {
            throw std::runtime_error("broken panel");
        }
        DebugGui::EndScrollView();
        DebugGui::EndHorizontal();
        DebugGui::EndArea();
    });
    AddPainter("after", [] { DebugGui::Label("after"); });
    Step();

    // The scopes are closed innermost first and take ids 3 to 5, just as the regular End calls do.
    // The next painter therefore draws outside of them and its label has id 6 whether or not the
    // callback throws.
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"BeginArea 0 ", "BeginHorizontal 1 ", "BeginScrollView 2 ", "EndScrollView 3 ",
                                        "EndHorizontal 4 ", "EndArea 5 ", "Label 6 after"}));
    EXPECT_EQ(DebugGui::GetOpenScopeCount(), 0u);

    isThrowing = false;
    Step();
    EXPECT_EQ(Texts().back(), "Label 6 after");
}

TEST_F(DebugGuiTest, ScriptedClicksEditsAndDragsReachTheCallsOfTheNextPass) {
    bool clicked = false;
    std::string text = "abc";
    Rect window{20, 200, 180, 110};
    AddPainter("tool", [&] {
        window = DebugGui::Window(7, window, "tool", DebugGui::GetSkin().window, [&](int) {
            DebugGui::DragWindow({0, 0, 200, 50});
            // Button stands on the left of the || so that it is called in each pass; the other way
            // round, a click once seen would keep the button from being drawn.
            clicked = DebugGui::Button("Open") || clicked;
        });
        // The field keeps no text for the caller: its result has to be stored and handed in again,
        // which the third pass checks.
        text = DebugGui::TextField(text);
    });
    Step();
    // The first pass only serves to give the controls their ids, which the scripted actions need
    // as targets.
    const int button = recorder->Find("Button", "Open")->id;
    const int field = recorder->FindAfter(button, "TextField")->id;
    recorder->Click(button);
    // Characters with a meaning in format strings and widget labels must arrive unchanged.
    recorder->Edit(field, "##%{0}");
    recorder->Drag({5, -10});
    Step();

    EXPECT_TRUE(clicked);
    EXPECT_EQ(text, "##%{0}");
    // The drag of (5, -10) moves the window from (20, 200) to (25, 190), and the caller's
    // rectangle follows because it takes Window's result.
    EXPECT_EQ(window.x, 25);
    EXPECT_EQ(window.y, 190);
    Step();
    EXPECT_EQ(recorder->FindAfter(button, "TextField")->value, "##%{0}");
}

class DeviceGuiTest : public GraphicsTest {
protected:
    DeviceGuiTest() : GraphicsTest(kWidth, kHeight) {}

    static constexpr int kWidth = 240;
    static constexpr int kHeight = 120;
};

TEST_F(DeviceGuiTest, DrawsItsWindowsOverTheFrameWithTheSkinsChineseFont) {
    // Without a backend of the test's own, the interface is drawn on the device, where its pixels
    // can be read back.
    DebugGui::SetBackend(nullptr);
    const Handle<Font> font = CreateTestFont();
    const Handle<Texture2D> white = Texture2D::GetWhiteTexture();
    // The styles are copies, so the skin's own box and label stay as they are.
    GuiStyle box = DebugGui::GetSkin().box;
    box.normal = white;
    GuiStyle text = DebugGui::GetSkin().label;
    text.fontSize = 40;
    text.textColor = Color::kBlack;
    const Handle<Painter> painter = GameObject::Create("tool")->AddComponent<Painter>();
    painter->draw = [&] {
        DebugGui::GetSkin().font = font;
        DebugGui::Box({10, 10, 220, 100}, {}, box);
        DebugGui::BeginArea({20, 20, 200, 80});
        DebugGui::Label("搜索完成", text, {.height = 60});
        DebugGui::EndArea();
    };
    AddPixelCamera();
    // The first pass asks for the font; its glyphs are in the atlas from the next.
    Render();
    Render();

    // White box at the top, y down in the interface and up on the screen.
    EXPECT_TRUE(RegionIs({12, kHeight - 108, 6, 90}, Color::kWhite));
    EXPECT_TRUE(RegionIs({0, 0, kWidth, 8}, Color::kBlack));
    // Dark strokes inside the white box, beyond the black frame around it.
    const int dark = CountPixels(Color::kBlack, 0.3f) - (kWidth * kHeight - 220 * 100);
    EXPECT_GT(dark, 300) << "the characters have strokes";
    EXPECT_TRUE(RegionIs({170, kHeight - 100, 50, 80}, Color::kWhite)) << "four characters end before the box does";
}

TEST_F(DeviceGuiTest, AListOfMoreVerticesThanSixteenBitIndicesReachIsDrawnWhole) {
    DebugGui::SetBackend(nullptr);
    const Handle<Texture2D> white = Texture2D::GetWhiteTexture();
    GuiStyle box = DebugGui::GetSkin().box;
    box.normal = white;
    // 20000 boxes make 80000 vertices. The last box starts at vertex 79996, which 16 bits would
    // wrap to 14460, a vertex of one of the tiny boxes in the corner, and the large box would be
    // missing.
    constexpr int kBoxes = 20000;
    const Handle<Painter> painter = GameObject::Create("tool")->AddComponent<Painter>();
    // Four vertices a box: the last ones lie past index 65535 of the window's one list.
    painter->draw = [&] {
        for (int index = 0; index < kBoxes; ++index) {
            const bool isLast = index == kBoxes - 1;
            DebugGui::Box(isLast ? Rect{200, 60, 30, 30} : Rect{0, 0, 1, 1}, {}, box);
        }
    };
    AddPixelCamera();
    Render();

    // The box spans 60 to 90 from the top, which is 30 to 60 from the bottom; the region checked
    // is 35 to 55.
    EXPECT_TRUE(RegionIs({205, kHeight - 85, 20, 20}, Color::kWhite)) << "the last box is drawn";
}

TEST_F(DeviceGuiTest, AFocusedFieldKeepsWhatIsTypedWhileTheCallerHandsBackItsOldText) {
    DebugGui::SetBackend(nullptr);
    ScriptedInput& input = ScriptedInput::Install();
    std::string given = "x";
    std::string shown;
    const Handle<Painter> painter = GameObject::Create("tool")->AddComponent<Painter>();
    painter->draw = [&] {
        DebugGui::BeginArea({0, 0, 240, 120});
        // The caller drops the result and hands the same text every pass.
        shown = DebugGui::TextField(given, {.width = 200.0f, .height = 30.0f});
        DebugGui::EndArea();
    };
    AddPixelCamera();
    Render();
    // The field's middle, y down in the interface and up on the screen.
    input.Click({100.0f, static_cast<float>(kHeight) - 15.0f}).NextFrame().Type("yz").NextFrame();
    // More frames than the script has, so that the click and the typing have both been taken in
    // before the text is read.
    for (int frame = 0; frame < 8; ++frame) {
        Render();
    }
    EXPECT_EQ(shown, "xyz");

    // Unfocused, it shows whatever it is handed.
    input.Click({100.0f, static_cast<float>(kHeight) - 100.0f}).NextFrame();
    given = "w";
    for (int frame = 0; frame < 4; ++frame) {
        Render();
    }
    EXPECT_EQ(shown, "w");
}

}  // namespace
}  // namespace Vellum
