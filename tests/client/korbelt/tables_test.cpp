/*
 * Checks how UI components reach named events and variables through a table placed on their own
 * object or above it. Event binders turn clicks, touches, value changes and key releases into
 * signals of a UIEventTable, to which the tests listen by name. Variable binders look up values in
 * the nearest UIVariableTable. Opening a prefab connects the binders to their tables, so listeners
 * are added after Open and input is played last.
 */
#include "client/korbelt/ui_event_table.h"
#include "client/korbelt/ui_variable_table.h"
#include "engine/platform/input_source.h"
#include "engine/scene/field_archive.h"
#include "engine/ui/fields/input_field.h"
#include "engine/ui/widgets/slider.h"
#include "engine/ui/widgets/toggle.h"
#include "tests/support/widget_test.h"

namespace Lightfoot::Korbelt {

/// Notes the table that served it and what it found there.
class NoteBinder final : public UIVariableBind {
    VELLUM_CLASS(NoteBinder, UIVariableBind)
public:
    int bindCount = 0;
    float found = 0.0f;

private:
    // Counts the calls so that a test can tell a single binding from a repeated one; -1 marks a
    // variable that was not found, a value no table here holds.
    void BindVariables() override {
        ++bindCount;
        const UIVariable* variable = FindVariable("level");
        found = variable ? variable->floatValue : -1.0f;
    }
    void UnbindVariables() override {}
};

namespace {

class TablesTest : public WidgetTest {
protected:
    // The listener keeps a reference to count, so the caller's variable must still exist whenever
    // the signal is raised. The handle from ListenEvent is dropped here, and the listener stays
    // connected all the same.
    static int Listen(UIEventTable& table, std::string_view name, int& count) {
        table.ListenEvent(name, [&count](SignalArguments) { ++count; });
        return count;
    }
};

TEST_F(TablesTest, ARepeatedNameIsOneSignalAndADisabledButtonStaysSilentToClicksButNotToTouches) {
    // "ok" is listed twice on purpose. The buttons split the view into a left half, "On", and a
    // right half, "Off", so the x of a click picks the button.
    Start({{"ui/table.prefab", R"({"components": [{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
               {"class": "UIEventTable", "events": ["ok", "down", "ok", "up"]}],
             "children": [
               {"name": "On", "components": [{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1]},
                  {"class": "Image"}, {"class": "Button"}, {"class": "UIEventBindClick", "eventName": "ok"}]},
               {"name": "Off", "components": [{"class": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 1]},
                  {"class": "Image"}, {"class": "Button", "interactable": false},
                  {"class": "UIEventBindClick", "eventName": "ok"},
                  {"class": "UIEventBindTouch", "downEventName": "down", "upEventName": "up"}]}]})"}});
    Open("table.prefab");
    Step();
    UIEventTable& table = *Find<UIEventTable>("");
    int okCount = 0;
    int downCount = 0;
    int upCount = 0;
    Listen(table, "ok", okCount);
    Listen(table, "down", downCount);
    Listen(table, "up", upCount);
    // Both binders must hold the very signal the table gives out, or a listener on "ok" would hear
    // only one of the buttons.
    EXPECT_EQ(Find<UIEventBindClick>("On")->GetClickSignal(), table.GetEventSignal("ok"));
    EXPECT_EQ(Find<UIEventBindClick>("Off")->GetClickSignal(), table.GetEventSignal("ok"));

    input.Click({80, 120});
    Play();
    EXPECT_EQ(okCount, 1);
    // The button is not interactable, so its click binder raises nothing and okCount stays at 1,
    // but the touch binder beside it still reports the press and the release.
    input.Click({240, 120});
    Play();
    EXPECT_EQ(okCount, 1);
    EXPECT_EQ(downCount, 1);
    EXPECT_EQ(upCount, 1);

    // Names are case-sensitive, so "Ok" is unknown. Listening to it still returns a handle that
    // can be disposed of, and adds no signal to the table.
    SignalHandle none = table.ListenEvent("Ok", [](SignalArguments) { FAIL(); });
    none.Dispose();
    EXPECT_EQ(table.GetEventSignal("Ok"), nullptr);
    EXPECT_EQ(table.GetEventSignal(""), nullptr);
}

TEST_F(TablesTest, ChangeBindersRaiseTheNewValueOnlyWhileEnabled) {
    Start({{"ui/form.prefab", R"({"components": [{"class": "RectTransform"},
               {"class": "UIEventTable", "events": ["volume", "sound", "name", "named"]}],
             "children": [
               {"name": "Volume", "components": [{"class": "RectTransform"}, {"class": "Slider"},
                  {"class": "UIEventBindSlider", "eventName": "volume"}]},
               {"name": "Sound", "components": [{"class": "RectTransform"}, {"class": "Toggle", "isOn": false},
                  {"class": "UIEventBindToggle", "eventName": "sound"}]},
               {"name": "Name", "components": [{"class": "RectTransform"}, {"class": "Image"},
                  {"class": "InputField", "textComponent": {"$object": "Name/Text"}},
                  {"class": "UIEventBindInputField", "valueChangedEventName": "name", "endEditEventName": "named"}],
                "children": [{"name": "Text", "components": [{"class": "RectTransform"}, {"class": "Text"}]}]}]})"}});
    Open("form.prefab");
    UIEventTable& table = *Find<UIEventTable>("");
    std::vector<std::string> raised;
    for (const std::string name : {"volume", "sound", "name", "named"}) {
        // The name is captured by value because the loop variable ends with each pass. The casts
        // match exact types: a pointer cast gives null for another type, and the last cast throws
        // unless the value is a std::string.
        table.ListenEvent(name, [&raised, name](SignalArguments arguments) {
            ASSERT_EQ(arguments.size(), 1u) << name;
            const std::any& value = arguments[0];
            if (const float* number = std::any_cast<float>(&value)) {
                raised.push_back(Format("{0}={1}", name, *number));
            } else if (const bool* isOn = std::any_cast<bool>(&value)) {
                raised.push_back(Format("{0}={1}", name, *isOn));
            } else {
                raised.push_back(Format("{0}={1}", name, std::any_cast<std::string>(value)));
            }
        });
    }
    Find<Slider>("Volume")->SetValue(0.5f);
    Find<Toggle>("Sound")->SetIsOn(true);
    // Setting the text raises only the value-changed event; "named", bound to the end of editing,
    // must stay out of the list.
    Find<InputField>("Name")->SetText("li");
    EXPECT_THAT(raised, testing::ElementsAre("volume=0.5", "sound=True", "name=li"));

    raised.clear();
    for (const std::string_view path : {"Volume", "Sound", "Name"}) {
        Find<Transform>(path)->GetGameObject()->GetComponent<UIEventBind>()->SetEnabled(false);
    }
    // Each value differs from the one set before, so an enabled binder would have raised it.
    Find<Slider>("Volume")->SetValue(0.25f);
    Find<Toggle>("Sound")->SetIsOn(false);
    Find<InputField>("Name")->SetText("wei");
    EXPECT_THAT(raised, testing::IsEmpty());
}

TEST_F(TablesTest, AKeyBinderRaisesOnlyInTheFrameTheKeyIsLetGoInTheFocusedField) {
    Start({{"ui/field.prefab", R"({"components": [{"class": "RectTransform", "sizeDelta": [200, 40]},
               {"class": "UIEventTable", "events": ["confirm", "other"]}, {"class": "Image"},
               {"class": "InputField", "textComponent": {"$object": "Text"}},
               {"class": "UIEventBindInputFieldKey", "keyEvents": [{"eventName": "confirm", "keyCode": "F2"},
                                                                  {"eventName": "missing", "keyCode": "F3"}]}],
             "children": [{"name": "Text", "components": [{"class": "RectTransform"},
                              {"class": "Text"}]}]})"}});
    Open("field.prefab");
    // The table has no "missing" event, so the F3 entry is logged once on opening, and the F2
    // entry beside it keeps working.
    EXPECT_EQ(logs.Count("Can not find event: missing"), 1);
    UIEventTable& table = *Find<UIEventTable>("");
    int confirmCount = 0;
    Listen(table, "confirm", confirmCount);
    // Plays one press and one release in separate frames and returns how many times "confirm" was
    // raised, checking in between that holding the key raises nothing.
    const auto pressAndRelease = [&] {
        const int before = confirmCount;
        input.Add(KeyInput{KeyCode::F2, true}).NextFrame();
        Step();
        EXPECT_EQ(confirmCount, before) << "raised while held";
        input.Add(KeyInput{KeyCode::F2, false}).NextFrame();
        Step();
        return confirmCount - before;
    };
    EXPECT_EQ(pressAndRelease(), 0);
    // The same key did nothing while the field lacked focus. The step lets the activation take
    // effect before the key is played.
    Find<InputField>("")->ActivateInputField();
    Step();
    EXPECT_EQ(pressAndRelease(), 1);
    EXPECT_EQ(confirmCount, 1);
    Step(3);
    EXPECT_EQ(confirmCount, 1);
}

TEST_F(TablesTest, ANestedVariableTableServesTheBindersBelowIt) {
    // The prefab names this class as text, so it has to be registered before the prefab is opened.
    ClassRegistry::Register<NoteBinder>();
    // "Plain" has no table, so the binder below it gets 1 from the root. "Inner" has its own
    // "level" of 2, which hides the root's. The root binder is listed before the table on its own
    // object and must find it even so.
    Start({{"ui/vars.prefab", R"({"components": [{"class": "RectTransform"}, {"class": "NoteBinder"},
               {"class": "UIVariableTable", "variables": [{"name": "level", "type": "Float", "floatValue": 1}]}],
             "children": [
               {"name": "Plain", "components": [{"class": "RectTransform"}],
                "children": [{"name": "Deep", "components": [{"class": "RectTransform"}, {"class": "NoteBinder"}]}]},
               {"name": "Inner", "components": [{"class": "RectTransform"}, {"class": "UIVariableTable",
                  "variables": [{"name": "level", "type": "Float", "floatValue": 2}]}],
                "children": [{"name": "Deep", "components": [{"class": "RectTransform"}, {"class": "NoteBinder"}]}]}]})"}});
    Open("vars.prefab");
    for (const auto& [path, level] :
         {std::pair("", 1.0f), std::pair("Plain/Deep", 1.0f), std::pair("Inner/Deep", 2.0f)}) {
        const Handle<NoteBinder> binder = Find<NoteBinder>(path);
        EXPECT_EQ(binder->bindCount, 1) << path;
        EXPECT_EQ(binder->found, level) << path;
    }
    EXPECT_EQ(Find<NoteBinder>("Inner/Deep")->GetVariableTable(), Find<UIVariableTable>("Inner"));
}

}  // namespace
}  // namespace Lightfoot::Korbelt
