/*
 * Drives the debug window and checks what it draws and what it changes in the scene. Most tests
 * start the client on a JSON template through OpenTool, which installs a recording backend: a pass
 * leaves a list of records, the test finds a control by kind and label, queues a click or edit on
 * its id, and steps so that the next pass acts on it. The two icon tests use real drawing and
 * pointer input instead. Ids are positions in the latest pass and have to be looked up again when
 * the layout moves. Fold states outlive a change of the inspected object.
 */
#include <stdexcept>

#include "client/devtools/inspector/rgui_runtime_debug_window.h"
#include "client/devtools/inspector/rgui_runtime_entity_edtior.h"
#include "client/devtools/inspector/rgui_runtime_hierarchy.h"
#include "client/devtools/inspector/rgui_runtime_inspector.h"
#include "client/rgui/controls/fields/rgui_input_field.h"
#include "client/rgui/controls/selectables/rgui_button.h"
#include "client/rgui/controls/selectables/rgui_slider.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/core/rgui_core.h"
#include "client/rgui/core/rgui_engine.h"
#include "client/rgui/graphics/text/rgui_text.h"
#include "client/shell/srp_player_prefs.h"
#include "client/shell/webgl_bridge.h"
#include "engine/debuggui/recording_gui_backend.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/graphics/shading/material.h"
#include "engine/graphics/shading/shader.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/events/event_system.h"
#include "tests/support/template_test.h"
#include "tests/support/test_font.h"

namespace Lightfoot {
namespace {

using Layout = RGUIRuntimeDebugWindow::EditorGUILayout;

/// Two colours under one name, a float, a range and an integer.
constexpr const char* kPropsShader = R"(Shader Test/Props
Property _Tint Color 1 0 0 1
Property _Tint Color 0 1 0 1
Property _Gloss Float 0.25
Property _Cut Range 0 1 0.5
Property _Steps Int 3
Pass
Code
#include "vellum.glsl"
uniform vec4 _Tint;
#ifdef VERTEX
void main() {
    gl_Position = ObjectToClip(aPosition);
}
#else
void main() {
    fragColor = _Tint;
}
#endif
EndCode
)";

/// A square that covers the region for the pixel camera.
Handle<MeshRenderer> AddQuad(RectInt region, const Handle<Material>& material) {
    // The square is one unit wide around its own origin, so the transform alone places it: the
    // region {440, 0, 40, 40} gives the position (460, 20) and the scale 40. The figures are
    // pixels only under the pixel camera, which the caller has to add.
    const Handle<Mesh> mesh = Object::Create<Mesh>();
    mesh->SetVertices(std::vector<Vector3>{{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
    mesh->SetIndices(std::vector{0, 1, 2, 2, 3, 0});
    const Handle<GameObject> object = GameObject::Create("Mesh");
    object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    const Handle<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(material);
    const Rect area{static_cast<float>(region.x), static_cast<float>(region.y), static_cast<float>(region.width),
                    static_cast<float>(region.height)};
    renderer->GetTransform()->SetLocalPose(ToVector3(area.Center(), 0.0f), Quaternion::kIdentity,
                                           ToVector3(area.Size(), 1.0f));
    return renderer;
}

/// A recorder whose label of that text fails, as a broken panel would.
class FailingRecorder final : public RecordingGuiBackend {
public:
    // While this is empty nothing fails, so a panel's own empty labels do not set it off.
    std::string failingLabel;

    void Label(std::string_view text, const GuiStyle& style, const GuiSize& size) override {
        if (!failingLabel.empty() && text == failingLabel) {
            // Thrown before the base class records the label, so the pass breaks off here and the
            // window has to undo what it had changed in the skin and the indent.
            throw std::runtime_error("the panel broke");
        }
        RecordingGuiBackend::Label(text, style, size);
    }
};

class InspectorTest : public TemplateTest {
protected:
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 480;

    InspectorTest() : TemplateTest(kWidth, kHeight) {}

    void TearDown() override {
        // The slot is static, so a callback left by one test would still be there for the next.
        WebGLBridge::ShowKeyboard = nullptr;
        TemplateTest::TearDown();
    }

    /// Starts the client on the template, with the tool drawn by a recorder, and opens the window on the hierarchy.
    RGUIRuntimeDebugWindow& OpenTool(std::string_view json, SourceFiles files = {}) {
        // The client has to run before the window is fetched, and the recorder has to be in place
        // before the first pass. The closing step makes that pass, so the caller finds records at
        // once. Objects created after ShowWindow are missing from the hierarchy until the window
        // is opened again.
        Show(json, std::move(files));
        auto owned = std::make_unique<FailingRecorder>();
        // DebugGui owns the recorder after the move; this pointer is taken beforehand and holds
        // until another backend is set.
        recorder = owned.get();
        DebugGui::SetBackend(std::move(owned));
        RGUIEngine::SetIsOpenDebug(true);
        RGUIRuntimeDebugWindow& window = *RGUIRuntimeDebugWindow::GetInstance();
        window.ShowWindow();
        Step();
        return window;
    }

    /// The id of the first record of that kind and label, failing the test when there is none.
    int IdOf(std::string_view kind, std::string_view label) const {
        // A record's id is also its index in GetRecords, which is why callers add small offsets to
        // it. A miss is reported without ending the test, and -1 is handed back.
        const GuiRecord* record = recorder->Find(kind, label);
        EXPECT_NE(record, nullptr) << kind << " " << label;
        return record ? record->id : -1;
    }

    /// Clicks the control, steps the pass in which it acts and the one that shows the outcome.
    void Click(std::string_view kind, std::string_view label) {
        // The id comes from the latest pass and the click waits for the next one, so nothing may
        // be stepped between looking it up and using it.
        recorder->Click(IdOf(kind, label));
        Step(2);
    }

    /// Opens or closes the fold of a header or a hierarchy row: its toggle comes just before its label.
    void ToggleFold(std::string_view kind, std::string_view label) {
        // The label itself takes no click. The nearest toggle in front of it is the fold's, since
        // a row draws its toggle first.
        recorder->Click(recorder->FindBefore(IdOf(kind, label), "Toggle")->id);
        Step();
    }

    /// The text of a value cell after a row's label, the first by default.
    std::string ValueAfter(std::string_view label, int cell = 0) const {
        const int id = IdOf("Label", label);
        // The cells follow their label directly in the list, so cell 1 of a vector row is its
        // second component. A text field keeps its text in value, the other kinds in label, and a
        // label that was not found gives an empty string.
        const GuiRecord* next = id < 0 ? nullptr : &recorder->GetRecords()[id + 1 + cell];
        return next ? (next->kind == "TextField" ? next->value : next->label) : std::string();
    }

    FailingRecorder* recorder = nullptr;
};

TEST_F(InspectorTest, TheDebugSettingShowsTheIconInChineseAndTheOpenWindowKeepsTapsFromTheGame) {
    Show(R"({"name": "Panel", "components": [{"class": "RectTransform", "sizeDelta": [480, 480]}, {"class": "Image"},
                                             {"class": "Button"}]})");
    int clicks = 0;
    Find<RGUIButton>("", ComType::Button).AddListener([&] { ++clicks; });
    // The sample's Chinese font, as the game's own font would be.
    RGUICore::SetDefaultFont(CreateTestFont());
    // The preference has to be stored before SetRguiSetting runs, because that call turns the
    // debug mode on from it and logs the warning that is counted below.
    SRPPlayerPrefs::SetInt("open_debugrgui", 1);
    RGUIEngine::SetRguiSetting(Object::Create<RGUISetting>());
    EXPECT_EQ(logs.Count("[RGUIEngine] 注意！当前开启了RGUI Debug模式，将影响性能"), 1);
    logs.Clear();
    RGUIRuntimeDebugWindow& window = *RGUIRuntimeDebugWindow::GetInstance();
    // The first pass asks for the font; its glyphs are in the atlas from the next one.
    Render();
    Render();
    const Rect icon = window.GetIconRect();
    EXPECT_EQ(icon.x, 20.0f);
    EXPECT_EQ(icon.y, 200.0f);
    EXPECT_EQ(icon.width, 180.0f);
    EXPECT_EQ(icon.height, 110.0f);
    // The icon spans 20 to 200 across and 200 to 310 down, so (30, 300) from the top lies inside
    // it near the lower left corner, while x = 300 is well to its right. PixelIs counts from the
    // bottom, hence the subtraction.
    EXPECT_FALSE(PixelIs(30, kHeight - 300, Color::kWhite)) << "the icon's window";
    EXPECT_TRUE(PixelIs(300, 100, Color::kWhite)) << "the game's image beside it";

    // The interface's y runs down from the top; the screen's up from the bottom.
    const auto screenPoint = [](float x, float y) { return Vector2{x, static_cast<float>(kHeight) - y}; };
    // This is the middle of the icon: 20 + 180 / 2 = 110 and 200 + 110 / 2 = 255. Tap queues the
    // input and Play runs it; the step after it lets the window's new state settle before the
    // check.
    input.Tap(screenPoint(110.0f, 255.0f));
    Play();
    Step();
    ASSERT_TRUE(window.IsWindowShow());
    // The tap that opened the window came before the switch; from now on the game sees none.
    const int clicksBefore = clicks;
    input.Tap(screenPoint(300.0f, 400.0f));
    Play();
    EXPECT_EQ(clicks, clicksBefore) << "the open window keeps taps from the game";

    // A tap here closes the window. The point that was blocked a moment ago is then tapped again
    // and gives one click, which shows that the earlier silence came from the window and not from
    // a missed button.
    input.Tap(screenPoint(100.0f, 50.0f));
    Play();
    Step();
    ASSERT_FALSE(window.IsWindowShow());
    input.Tap(screenPoint(300.0f, 400.0f));
    Play();
    EXPECT_EQ(clicks, clicksBefore + 1);
}

TEST_F(InspectorTest, OnlyTheIconsTopStripDragsIt) {
    Show(R"({"name": "Panel"})");
    RGUICore::SetDefaultFont(CreateTestFont());
    RGUIEngine::SetIsOpenDebug(true);
    RGUIRuntimeDebugWindow& window = *RGUIRuntimeDebugWindow::GetInstance();
    Render();
    const auto screenPoint = [](float x, float y) { return Vector2{x, static_cast<float>(kHeight) - y}; };
    // Below the strip: the "Open" button's row, which does not drag.
    input.Drag(screenPoint(30.0f, 300.0f), screenPoint(130.0f, 350.0f), 5);
    Play();
    EXPECT_EQ(window.GetIconRect().x, 20.0f);
    EXPECT_EQ(window.GetIconRect().y, 200.0f);

    // This drag starts 10 below the icon's top edge, within the strip. It moves by (100, 50) and
    // the icon with it, from (20, 200) to (120, 250).
    input.Drag(screenPoint(60.0f, 210.0f), screenPoint(160.0f, 260.0f), 5);
    Play();
    Step();
    EXPECT_EQ(window.GetIconRect().x, 120.0f);
    EXPECT_EQ(window.GetIconRect().y, 250.0f);
    // Letting go at the end of a drag does not count as a tap on the icon.
    EXPECT_FALSE(window.IsWindowShow());
}

TEST_F(InspectorTest, TheHierarchyListsEveryLoadedSceneFoldedAndSearchesInsideFoldedScenes) {
    // The scene is registered before the client starts and loaded afterwards, additively, so that
    // the template's own scene stays loaded beside it.
    SceneManager::AddBuiltInScene("Arena", [] {
        const Handle<GameObject> root = GameObject::Create("xABy");
        GameObject::Create("a-b")->GetTransform()->SetParent(root->GetTransform(), false);
        return std::vector{root};
    });
    Show(R"({"name": "Panel"})");
    ASSERT_TRUE(SceneManager::LoadScene("Arena", LoadSceneMode::Additive));
    Step();
    // The steps of OpenTool are written out because the second scene has to be loaded between
    // starting the client and opening the window.
    auto owned = std::make_unique<FailingRecorder>();
    recorder = owned.get();
    DebugGui::SetBackend(std::move(owned));
    RGUIEngine::SetIsOpenDebug(true);
    RGUIRuntimeDebugWindow& window = *RGUIRuntimeDebugWindow::GetInstance();
    window.ShowWindow();
    Step();

    const auto& scenes = window.GetHierarchy().GetSceneList();
    // The template's scene and Arena come first, and the kept scene is listed last. The ids match
    // the positions in the list.
    ASSERT_EQ(scenes.size(), 3u);
    EXPECT_EQ(scenes[0].sceneID, 0);
    EXPECT_EQ(scenes[1].sceneID, 1);
    EXPECT_EQ(scenes[2].sceneID, 2);
    EXPECT_EQ(scenes[2].scene, SceneManager::GetKeptScene());
    // Scene rows and object rows share one map of fold states, so no object may have a scene's id.
    EXPECT_GE(GameObject::Find("xABy")->GetTransform()->GetInstanceId(), 65536);
    // Three folded scene rows, one toggle each, and no object row.
    EXPECT_EQ(recorder->GetLabels("Toggle").size(), 3u);
    EXPECT_EQ(recorder->Find("Button", "xABy"), nullptr);

    // The search ignores case but wants the letters side by side, so "ab" finds xABy and not a-b.
    // The match is drawn although its scene's row is still folded.
    window.GetHierarchy().SetSearchName("ab");
    Step();
    EXPECT_NE(recorder->Find("Button", "xABy"), nullptr);
    EXPECT_EQ(recorder->Find("Button", "a-b"), nullptr) << "the letters stand apart";
    // A matching object that is folded hides its matching descendants.
    window.GetHierarchy().SetSearchName("b");
    // Both names contain a b now, but a-b is a child of xABy, whose own fold is closed.
    Step();
    EXPECT_NE(recorder->Find("Button", "xABy"), nullptr);
    EXPECT_EQ(recorder->Find("Button", "a-b"), nullptr);
}

TEST_F(InspectorTest, ADestroyedRootLosesItsRowAndTheRowsAfterItStillDraw) {
    RGUIRuntimeDebugWindow& window = OpenTool(R"({"name": "Panel"})");
    // The two new roots are not in the list of the running window, so it is closed here and opened
    // again once they exist.
    window.Close();
    const Handle<GameObject> doomed = GameObject::Create("Doomed");
    GameObject::Create("Later");
    window.ShowWindow();
    Step();
    ToggleFold("Button", SceneManager::GetSceneAt(0)->GetName());
    ASSERT_NE(recorder->Find("Button", "Doomed"), nullptr);
    Object::Destroy(doomed);
    // The window's list dates from its opening and was made while Doomed existed. These passes
    // have to leave it out without an exception, which would break off the pass before Later is
    // drawn.
    Step(2);

    EXPECT_EQ(recorder->Find("Button", "Doomed"), nullptr);
    EXPECT_NE(recorder->Find("Button", "Later"), nullptr);
    EXPECT_EQ(logs.Count("RGUIDebugGUI异常"), 0);
}

TEST_F(InspectorTest, TheSearchBoxTakesWhatTheHostTypesIntoTheHiddenField) {
    RGUIRuntimeDebugWindow& window = OpenTool(R"({"name": "Panel"})");
    // Plays the host's keyboard: it fills the hidden field at once, and the confirming button then
    // hands the field's text to the hierarchy as its search name.
    WebGLBridge::ShowKeyboard = [](RGUIInputField& field) { field.SetText("Pan"); };
    // The box is drawn as a button without a fixed caption, so it is found by its place after the
    // label.
    const int search = recorder->FindAfter(IdOf("Label", "搜索"), "Button")->id;
    recorder->Click(search);
    Step();
    Click("Button", "完成输入");

    EXPECT_EQ(window.GetHierarchy().GetSearchName(), "Pan");
    // The hidden field is held in a static of the layout kit, not in the hierarchy; being a node
    // of its own, it must not show up on the game's screen.
    ASSERT_TRUE(Layout::inputField);
    const Handle<GameObject> field = Layout::inputField->GetGameObject();
    EXPECT_EQ(field->GetName(), "RGUIRuntimeDebugInputField");
    EXPECT_FALSE(field->IsActiveSelf()) << "the field stays hidden";

    // Without a callback, the click fails and the window's guard logs it; the next pass draws.
    WebGLBridge::ShowKeyboard = nullptr;
    // The id taken at the start is used again: once the edit is confirmed, the search row is back
    // in the form it had before.
    recorder->Click(search);
    Step();
    EXPECT_EQ(logs.Count("RGUIDebugGUI异常，"), 1);
    logs.Clear();
    Step();
    EXPECT_NE(recorder->Find("Label", "搜索"), nullptr);
}

TEST_F(InspectorTest, OnTheDesktopTheSearchBoxTakesTheKeysTypedAfterItsClick) {
    RGUIRuntimeDebugWindow& window = OpenTool(R"({"name": "Panel"})");
    ASSERT_TRUE(WebGLBridge::ShowKeyboard) << "the desktop host fills the keyboard's slot";
    // Keys typed before the click belong to nobody.
    input.Type("zz");
    Step();
    // From this click on the keys go into the search text. The zz typed earlier was used up by the
    // step before it and must not turn up in the name.
    recorder->Click(recorder->FindAfter(IdOf("Label", "搜索"), "Button")->id);
    Step();
    // Pax, one Backspace and n give Pan. The keys are queued together and handled in one step, so
    // they have to be applied in the order they were typed.
    input.Type("Pax").PressKey(KeyCode::Backspace).Type("n");
    Step();
    // Return and the exclamation mark arrive in the same step, so the edit has to end in the
    // middle of the queue for the mark to be dropped.
    input.PressKey(KeyCode::Return).Type("!");
    Step();
    Click("Button", "完成输入");

    EXPECT_EQ(window.GetHierarchy().GetSearchName(), "Pan") << "Return ends the edit";

    // Once the player selects something of the game, the keys are that one's.
    recorder->Click(recorder->FindAfter(IdOf("Label", "搜索"), "Button")->id);
    Step();
    // The selection leaves the search field while its edit is still open. The two letters then go
    // elsewhere, and confirming leaves the name at Pan.
    EventSystem::GetCurrent()->SetSelectedGameObject(window.GetGameObject());
    input.Type("el");
    Step();
    Click("Button", "完成输入");
    EXPECT_EQ(window.GetHierarchy().GetSearchName(), "Pan");
    EXPECT_EQ(logs.Count("RGUIDebugGUI异常"), 0);
}

TEST_F(InspectorTest, PickingAMeshObjectShowsItsTransformAndMaterialAndHideTakesItOffTheScreen) {
    RGUIRuntimeDebugWindow& window = OpenTool(R"({"name": "Panel"})");
    // The shader declares _Tint twice, first red and then green, to check that the panel gives a
    // name one row. It also has a range, _Cut, for the check that ranges are left out.
    const Handle<Material> material = Material::Create(Shader::Create({"props.shader", kPropsShader}));
    ASSERT_TRUE(material);
    AddPixelCamera();
    const Handle<MeshRenderer> quad = AddQuad({kWidth - 40, 0, 40, 40}, material);
    quad->GetGameObject()->SetName("Box");
    // A turn about the view axis leaves a square over the same pixels, so the rotation row gets a
    // value to show while the picture stays where it was.
    quad->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
    material->SetName("Lacquer");
    material->SetColor("_Tint", Color::kRed);
    Render();
    ASSERT_TRUE(PixelIs(kWidth - 20, 20, Color::kRed));

    // Picks the object directly, without going through a hierarchy row; the quad was made after
    // the window opened and has no row yet.
    window.ShowInspector(quad->GetGameObject());
    Step();
    EXPECT_EQ(ValueAfter("name"), "Box");
    EXPECT_EQ(ValueAfter("activeSelf"), "True");
    // The three angles follow the label, so the record after it is x and the one two further on is
    // z. The -90 set above reads back as -90 + 360 = 270. Both are read before the next step makes
    // new records.
    const GuiRecord& rotation = recorder->GetRecords()[IdOf("Label", "rotation") + 1];
    EXPECT_EQ(rotation.label, "0");
    EXPECT_EQ(recorder->GetRecords()[rotation.id + 2].label, "270") << "angles are read back in [0, 360)";
    EXPECT_EQ(rotation.rect.width, 133.0f);

    // The material's header lies inside the renderer's panel, so the renderer has to be unfolded
    // before the material can be.
    ToggleFold("Label", "MeshRenderer");
    EXPECT_EQ(ValueAfter("sharedMaterial"), "Lacquer");
    ToggleFold("Label", "Material");
    EXPECT_EQ(ValueAfter("shader"), "Test/Props");
    // The first cell is the red part of the colour that was set on the material, not a value from
    // the shader's own declaration.
    EXPECT_EQ(ValueAfter("_Tint"), "1");
    EXPECT_EQ(std::ranges::count(recorder->GetLabels("Label"), "_Tint"), 1) << "one row for a name";
    EXPECT_EQ(ValueAfter("_Gloss"), "0.25");
    EXPECT_EQ(ValueAfter("_Steps"), "3");
    EXPECT_EQ(recorder->Find("Label", "_Cut"), nullptr) << "ranges have no row";

    // The button changes its caption with the object's state, so after the click the one to look
    // for is 显示.
    Click("Button", "隐藏");
    EXPECT_FALSE(quad->GetGameObject()->IsActiveSelf());
    EXPECT_NE(recorder->Find("Button", "显示"), nullptr);
    Render();
    EXPECT_TRUE(PixelIs(kWidth - 20, 20, Color::kBlack));

    Click("Button", "返回Hierarchy");
    // The roots are taken at each opening, and the quad came after it.
    window.Close();
    window.ShowWindow();
    Step();
    // Folds are closed by default, so the scene's row has to be opened before the rows of its
    // roots are drawn.
    ToggleFold("Button", SceneManager::GetSceneAt(0)->GetName());
    const GuiRecord* row = recorder->Find("Button", "Box");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->fontSize, 20);
    EXPECT_EQ(row->textColor, Color(0.5f, 0.5f, 0.5f, 1.0f)) << "an inactive object's row is grey";
    EXPECT_EQ(recorder->Find("Button", SceneManager::GetSceneAt(0)->GetName())->textColor, Color::kWhite);
}

TEST_F(InspectorTest, AFailedPassRestoresTheSkinAndTheIndentAndADestroyedPickIsPassedOver) {
    RGUIRuntimeDebugWindow& window = OpenTool(R"({"name": "Panel", "components": [{"class": "RectTransform"}],
        "children": [{"name": "Label", "components": [{"class": "RectTransform"}, {"class": "Text", "text": "hi"}]}]})");
    // Read between two passes, so this is the size that the skin has outside the window's drawing.
    const int buttonSize = DebugGui::GetSkin().button.fontSize;
    window.ShowInspector(Find("Label").GetGameObject());
    Step();
    ASSERT_NE(recorder->Find("Label", "abName"), nullptr);
    // The record just before a label is the space that indents it, and its width in pixels is the
    // indent.
    const float indentBefore = recorder->GetRecords()[IdOf("Label", "abName") - 1].pixels;
    EXPECT_EQ(indentBefore, 60.0f) << "the entity's level and the rows' own offset";

    // The failure is switched on for one pass, so exactly one error is logged. TakeErrors also
    // removes it from the log, which lets the last check of this test expect none.
    recorder->failingLabel = "abName";
    Step();
    recorder->failingLabel.clear();
    const std::vector<std::string> errors = logs.TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("RGUIDebugGUI异常，the panel broke\n"));
    EXPECT_GT(errors[0].size(), std::string_view("RGUIDebugGUI异常，the panel broke\n").size()) << "a stack trace";
    EXPECT_EQ(DebugGui::GetSkin().button.fontSize, buttonSize) << "the skin is its own again";
    // The pass broke off at a deeper level. Had the level been left there, the next pass would
    // draw further to the right, and the comparison with indentBefore below would fail.
    EXPECT_EQ(RGUIRuntimeDebugWindow::EditorGUI::indentLevel, 0);

    Step();
    EXPECT_EQ(recorder->GetRecords()[IdOf("Label", "abName") - 1].pixels, indentBefore);
    EXPECT_EQ(recorder->Find("Button", "RGUIRuntimeDebug(点击关闭)")->fontSize, 40);
    EXPECT_EQ(recorder->Find("Label", "abName")->fontSize, 30) << "enlarged inside the pass";

    // The window still has the destroyed object as its pick. It draws no panels for it, but the
    // button back to the hierarchy has to remain, or the user would be stuck.
    Object::Destroy(Find("Label").GetGameObject());
    Step(2);
    EXPECT_EQ(recorder->Find("Label", "abName"), nullptr);
    EXPECT_NE(recorder->Find("Button", "返回Hierarchy"), nullptr);
    EXPECT_EQ(logs.Count("RGUIDebugGUI异常"), 0);
}

TEST_F(InspectorTest, RefreshRereadsANodeWithoutGreyingCullingOrHidingIt) {
    RGUIRuntimeDebugWindow& window = OpenTool(R"({"name": "Panel", "components": [{"class": "RectTransform"}],
        "children": [{"name": "Label", "components": [{"class": "RectTransform"}, {"class": "Text", "text": "hi"}]}]})");
    RGUINode& node = Find("Label");
    window.ShowInspector(node.GetGameObject());
    Step();
    ToggleFold("Label", "Node");
    // A copy made before the click. The flags are compared with what they were, so one that was
    // set already may stay set.
    const RGUINodeFlag before = node.flag;
    Click("Button", "Refresh");

    for (const RGUINodeFlag flag : {RGUINodeFlag::Gray, RGUINodeFlag::RectMask2DCull, RGUINodeFlag::ForceActiveOff,
                                    RGUINodeFlag::WaitDestroyGo, RGUINodeFlag::WaitRelease}) {
        EXPECT_EQ(node.HasFlag(flag), HasAny(before, flag)) << EnumName(flag);
    }
    // Two more steps give a hiding or a release that Refresh might have started the time to take
    // effect before the node is checked.
    Step(2);
    EXPECT_TRUE(node.GetGameObject()->IsActiveInHierarchy());
    EXPECT_TRUE(node.IsActive());
}

TEST_F(InspectorTest, TheTextPanelWritesWhatIsTypedAndTheWholeNumberSliderIsCorrectedOnce) {
    RGUIRuntimeDebugWindow& window = OpenTool(R"({"name": "Panel", "components": [{"class": "RectTransform"}],
        "children": [
            {"name": "Label", "components": [{"class": "RectTransform"}, {"class": "Text", "text": "hi"},
                                              {"class": "Slider", "minValue": 0, "maxValue": 5,
                                               "wholeNumbers": true, "value": 4}]},
            {"name": "Other", "components": [{"class": "RectTransform"}, {"class": "Text", "text": "other"}]},
            {"name": "Emoji", "components": [{"class": "RectTransform"}, {"class": "EmojiText", "text": "smile"}]}]})");
    RGUIText& text = Find<RGUIText>("Label", ComType::Text);
    RGUISlider& slider = Find<RGUISlider>("Label", ComType::Slider);
    int changes = 0;
    // Subscribed before the bound changes, so an event raised by SetMaxValue would be counted too
    // and spoil the total of 1 below.
    slider.valueChangedEvent.Add([&](float) { ++changes; });
    // A new bound leaves the stored value alone: 4 now lies outside the range, and 2.5 would be no whole number.
    slider.SetMaxValue(2.5f);
    ASSERT_EQ(slider.GetValue(), 4.0f);
    window.ShowInspector(Find("Label").GetGameObject());
    Step();
    ToggleFold("Label", "Text");
    // The text area has no label of its own; it is the first text field after the raycastTarget
    // row.
    recorder->Edit(recorder->FindAfter(IdOf("Label", "raycastTarget"), "TextField")->id, "typed");
    Step();
    EXPECT_EQ(text.GetText(), "typed");

    ToggleFold("Label", "Slider");
    // Drawing the open panel corrects the stored 4: clamped to the bound it is 2.5, and halves go
    // to the even neighbour, which is 2. The later passes find 2 already in place, so the event is
    // raised once and not on each pass.
    Step(3);
    EXPECT_EQ(slider.GetValue(), 2.0f) << "clamped to 2.5, then to the even neighbour";
    EXPECT_EQ(changes, 1);

    // The fold states belong to the panels: another object shows its text panel open too.
    window.ShowInspector(Find("Other").GetGameObject());
    // No fold is toggled here, since the text panel was opened on the first object and the rows
    // below are drawn at once.
    Step();
    EXPECT_EQ(ValueAfter("FontSize"), std::to_string(Find<RGUIText>("Other", ComType::Text).GetFontSize()));
    EXPECT_EQ(recorder->FindAfter(IdOf("Label", "raycastTarget"), "TextField")->value, "other");

    // The emoji text shows the same area and drops what is typed into it.
    window.ShowInspector(Find("Emoji").GetGameObject());
    Step();
    // The emoji text has a panel with its own header, so the fold opened for Text does not cover
    // it.
    ToggleFold("Label", "EmojiText");
    ASSERT_NE(recorder->Find("Label", "iconScale"), nullptr);
    recorder->Edit(recorder->FindAfter(IdOf("Label", "raycastTarget"), "TextField")->id, "changed");
    Step();
    EXPECT_EQ(Find<RGUIText>("Emoji", ComType::EmojiText).GetText(), "smile");
}

/// One component on a node of its own, and one row of its panel with the value that the template gave it.
struct PanelCase {
    // Goes unchanged into the components array behind the RectTransform, so it may hold several
    // objects separated by commas, as where CameraShake is given a Camera on the same node.
    std::string_view component;
    // The text of the header that has to be opened before the row is drawn; it is also the name
    // that a failure reports.
    std::string_view header;
    std::string_view row;
    // Compared with the cell's text exactly as drawn. An empty value means that only the presence
    // of the row is checked.
    std::string_view value;
    /// Which cell of the row holds the value.
    int cell = 0;
};

// A line added here is tested without further code: the test gives it a node named after its
// position and opens the panel by its header.
constexpr PanelCase kPanelCases[] = {
    {R"({"class": "Image", "color": "#FF0000"})", "Image", "Color", "1"},
    {R"({"class": "Text", "text": "words", "font": {"fontSize": 19}})", "Text", "FontSize", "19"},
    {R"({"class": "Button"})", "Button", "interactable", ""},
    {R"({"class": "Toggle", "isOn": true})", "Toggle", "activeNodes", "0"},
    {R"({"class": "Slider", "minValue": 1, "maxValue": 9, "value": 3})", "Slider", "maxValue", "9"},
    {R"({"class": "Mask", "showMaskGraphic": false})", "Mask", "showMaskGraphic", ""},
    {R"({"class": "Outline", "effectColor": "#0000FF", "effectDistance": [2, 3]})", "Outline", "effectDistance", "2"},
    {R"({"class": "LayoutElement", "minHeight": 5, "preferredWidth": 7})", "LayoutElement", "preferredWidth", "7"},
    {R"({"class": "ContentSizeFitter", "verticalFit": "PreferredSize"})", "ContentSizeFitter", "verticalFit",
     "PreferredSize"},
    {R"({"class": "ButtonClickScale", "clickDownScale": 0.5})", "ButtonClickScale", "clickDownScale", "0.5"},
    {R"({"class": "LetterSpacing", "spacing": 0.5})", "LetterSpacing", "spacing", "0.5"},
    {R"({"class": "UIOverrideOrder", "orderOffset": 6})", "UIOverrideOrder", "orderOffset", "6"},
    {R"({"class": "CanvasGroup"})", "CanvasGroup", "canvasGroup", ""},
    {R"({"class": "DropDown"})", "DropDown", "selected", "0"},
    {R"({"class": "ScrollRect", "elasticity": 0.25})", "ScrollRect", "elasticity", "0.25"},
    {R"({"class": "RawImage"})", "RawImage", "raycastTarget", ""},
    {R"({"class": "GridLayoutGroup"})", "GridLayoutGroup", "constraint", "Flexible"},
    {R"({"class": "InputField"})", "InputField", "characterLimit", "0"},
    {R"({"class": "UIGrey"})", "UIGrey", "isGrey", ""},
    {R"({"class": "CanvasScaler"})", "CanvasScaler", "matchWidthOrHeight", ""},
    {R"({"class": "RectMask2D"})", "RectMask2D", "enabled", ""},
    {R"({"class": "ToggleGroup"})", "ToggleGroup", "allowSwitchOff", ""},
    {R"({"class": "ScrollRect"}, {"class": "RecyclingScroller"})", "RecyclingScroller", "snapTweenType", ""},
    {R"({"class": "FloatTween", "distance": 4})", "FloatTween", "distance", "4"},
    {R"({"class": "DelaySetDisactive", "delayTime": 1.5})", "DelaySetDisactive", "delayTime", "1.5"},
    {R"({"class": "SelfRotate", "y": 45})", "SelfRotate", "y", "45"},
    {R"({"class": "EffectControl", "duration": 2.5})", "EffectControl", "duration", "2.5"},
    {R"({"class": "ShadowProjector", "offset": 0.75})", "ShadowProjector", "offSet", "0.75"},
    {R"({"class": "FPSSampler", "samplePeriod": 3})", "FPSSampler", "samplePeriod", "3"},
    {R"({"class": "ActorAttachment", "prof": 3})", "ActorAttachment", "prof", "3"},
    // A turn of -90 degrees about the vertical axis reads back as 270.
    {R"({"class": "AvatarOffset", "localRotation": [0, -0.7071068, 0, 0.7071068]})", "AvatarOffset", "Rotation:", "270",
     1},
    {R"({"class": "MoveableObject"})", "MoveableObject", "enabled", ""},
    {R"({"class": "ActorRender"})", "ActorRender", "NodeArray", ""},
    {R"({"class": "ChangeSkin"})", "ChangeSkin", "allBones:", ""},
    {R"({"class": "SkeletonGhostRenderer", "fadeSpeed": 2})", "SkeletonGhostRenderer", "fadeSpeed", "2"},
    {R"({"class": "CGController"})", "CGController", "operaBtns", "0"},
    {R"({"class": "UIFollowTarget"})", "UIFollowTarget", "gameCamera", ""},
    {R"({"class": "UIFollowDistance", "minDistance": 4, "maxDistance": 9})", "UIFollowDistance", "maxDistance", "9"},
    {R"({"class": "UIFightSceneFollow"})", "UIFightSceneFollow", "canvas", ""},
    {R"({"class": "CameraFollow", "maxPitchAngle": 55})", "CameraFollow", "maxPitchAngle", "55"},
    {R"({"class": "UISceneCameraFollow", "MinYawAngle": -7})", "UISceneCameraFollow", "MinYawAngle", "-7"},
    {R"({"class": "UI3DModel"})", "UI3DModel", "overrideSortingOrder", "0"},
    {R"({"class": "Camera"}, {"class": "CameraShake", "numberOfShakes": 3})", "CameraShake", "numberOfShakes", "3"},
    // With no linked cameras the node's own camera is the one shaken, and listed.
    {R"({"class": "Camera"}, {"class": "CameraShake"})", "CameraShake", "Camera0", ""},
    {R"({"class": "Camera"}, {"class": "UICameraSnapshotF4", "rtSise": "Percent50"})", "UICameraSnapshotF4", "rtSise",
     "Percent50"},
    // A target left at link 0 is the template's root.
    {R"({"class": "LookAtConstraint"})", "LookAtConstraint", "target", "Panel"},
    {R"({"class": "AttachObject"})", "AttachObject", "attached", "null"},
    {R"({"class": "AvatarAttach"})", "AvatarAttach", "enabled", ""},
    {R"({"class": "GameObjectAttach", "delayTime": 0.5})", "GameObjectAttach", "delay", "0.5"},
};

TEST_F(InspectorTest, EveryPanelOpensWithoutErrorAtABalancedIndentAndShowsTheTemplatesValues) {
    std::string children;
    for (size_t index = 0; index < std::size(kPanelCases); ++index) {
        // Doubled braces in the pattern stand for single ones, while those in the component text
        // pass through as they are. Case 0 becomes {"name": "Node0", "components": [{"class":
        // "RectTransform"}, {"class": "Image", "color": "#FF0000"}]}.
        children += Format(R"({0}{{"name": "Node{1}", "components": [{{"class": "RectTransform"}}, {2}]}})",
                           index == 0 ? "" : ", ", index, kPanelCases[index].component);
    }
    RGUIRuntimeDebugWindow& window = OpenTool(
        Format(R"({{"name": "Panel", "components": [{{"class": "RectTransform"}}], "children": [{0}]}})", children));
    // The nodes share one window and one set of fold states, so an iteration has to leave the
    // folds as it found them.
    for (size_t index = 0; index < std::size(kPanelCases); ++index) {
        const PanelCase& test = kPanelCases[index];
        SCOPED_TRACE(test.header);
        window.ShowInspector(Find(Format("Node{0}", index)).GetGameObject());
        Step();
        // Every header of these names open: the node's, the component's and the entity's own panels.
        const std::vector<std::string_view> headers{test.header, "Node", "RGUIRectTransform"};
        // One a pass, since an opened panel moves the calls after it; a header may stand twice (an engine panel
        // and an RGUI one), and the nth of a name stays the nth.
        const auto toggleHeaders = [&] {
            for (const std::string_view header : headers) {
                for (int occurrence = 0;; ++occurrence) {
                    // Counts the matching headers met in this scan. With occurrence 1 the first
                    // match raises it to 1 and the second one is taken. The scan begins anew for
                    // each occurrence because the step after a click replaces the records, and the
                    // loop ends when no such match is left.
                    int seen = 0;
                    const GuiRecord* found = nullptr;
                    for (const GuiRecord& record : recorder->GetRecords()) {
                        if (record.kind == "Label" && record.label == header && seen++ == occurrence) {
                            found = &record;
                            break;
                        }
                    }
                    if (!found) {
                        break;
                    }
                    recorder->Click(recorder->FindBefore(found->id, "Toggle")->id);
                    Step();
                }
            }
        };
        // This first call opens the folds, which are closed at this point; the same call at the
        // end of the loop closes them.
        toggleHeaders();
        ASSERT_NE(recorder->Find("Label", test.row), nullptr);
        if (!test.value.empty()) {
            EXPECT_EQ(ValueAfter(test.row, test.cell), test.value);
        }
        EXPECT_EQ(RGUIRuntimeDebugWindow::EditorGUI::indentLevel, 0);
        // The flag gates the fields of the kit and is static. A header that did not end would
        // leave it on and let later fields draw outside their panel.
        EXPECT_FALSE(Layout::isFoldout) << "every header ended";
        // The states belong to the panels: close them again for the next object.
        toggleHeaders();
    }
    EXPECT_EQ(logs.Count("RGUIDebugGUI异常"), 0);
}

TEST_F(InspectorTest, ADropdownWithoutOptionsShowsAnEmptyLabel) {
    RGUIRuntimeDebugWindow& window = OpenTool(R"({"name": "Panel", "components": [{"class": "RectTransform"}],
        "children": [{"name": "Pick", "components": [{"class": "RectTransform"}, {"class": "DropDown"}]}]})");
    window.ShowInspector(Find("Pick").GetGameObject());
    Step();
    ToggleFold("Label", "DropDown");
    const int selected = IdOf("Label", "selected");
    // The popup is a row of its own, so the search first goes to the end of the selected row and
    // takes the next label from there. Otherwise it would find a cell of the selected row itself.
    const GuiRecord* popup = recorder->FindAfter(recorder->FindAfter(selected, "EndHorizontal")->id, "Label");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->label, "");
    EXPECT_EQ(logs.Count("RGUIDebugGUI异常"), 0);
}

TEST_F(InspectorTest, AMeshParticleShowsTheHeadersOfTheModulesItHasWhileItsPanelIsOpen) {
    RGUIRuntimeDebugWindow& window = OpenTool(R"({"name": "Panel", "layer": "Default",
        "components": [{"class": "MeshRenderer"}, {"class": "MeshParticleRenderer", "settings": {
            "MainModule": {"duration": 2, "isLoop": true},
            "MoveModule": {"type": "Square", "moveDistance": [1, 2, 3]},
            "RotationModule": {"type": "Curve"}}}]})");
    // The headers as the panel spells them. The list also names modules that this template leaves
    // out, so a header shown for one of those would make the comparison below fail.
    const std::vector<std::string> modules{"vertColorModule", "MoveMoudle",       "RotationModule",
                                           "ScaleModule",     "UVAnimtionModule", "UV0ZWAnimtionModule"};
    const auto shownModules = [&] {
        std::vector<std::string> shown;
        for (const std::string& label : recorder->GetLabels("Label")) {
            if (std::ranges::find(modules, label) != modules.end()) {
                shown.push_back(label);
            }
        }
        return shown;
    };
    window.ShowInspector(view->GetGameObject());
    Step();
    EXPECT_TRUE(shownModules().empty()) << "only while the panel is open";
    ToggleFold("Label", "MeshParticleRenderer");
    // The headers come in the order in which the panel draws them. The main module is not among
    // them: its duration row stands in the panel without a fold of its own.
    EXPECT_EQ(shownModules(), (std::vector<std::string>{"MoveMoudle", "RotationModule"}));
    EXPECT_EQ(ValueAfter("duration"), "2");
    // A module's rows appear after its own header is opened as well, one level below the panel's.
    ToggleFold("Label", "MoveMoudle");
    EXPECT_EQ(ValueAfter("type"), "Square");
    EXPECT_EQ(RGUIRuntimeDebugWindow::EditorGUI::indentLevel, 0);
}

TEST_F(InspectorTest, TheKitReadsWholeNumbersAndEnumerationMembersByTheirExactText) {
    OpenTool(R"({"name": "Panel"})");
    struct Case {
        std::string typed;
        int number;
        std::optional<ActiveState> state;
    };
    auto owned = std::make_unique<RecordingGuiBackend>();
    RecordingGuiBackend& scripted = *owned;
    // This takes the place of the recorder that OpenTool installed, so the fixture's pointer must
    // not be used from here on. The loop steps no frames and brackets its passes by hand, so just
    // the two fields are drawn into them.
    DebugGui::SetBackend(std::move(owned));
    // Set by hand because no header is drawn here; with the gate closed the fields would leave no
    // records and there would be no ids to find.
    Layout::isFoldout = true;
    for (const Case& test : std::vector<Case>{{"12", 12, std::nullopt},
                                              {"-5", -5, std::nullopt},
                                              {"+7", 7, std::nullopt},
                                              {"+-7", 0, std::nullopt},
                                              {"", 0, std::nullopt},
                                              {"4x", 0, std::nullopt},
                                              {"99999999999", 0, std::nullopt},
                                              {"Disable", 0, ActiveState::Disable},
                                              {"disable", 0, std::nullopt}}) {
        // The first pass gives the two fields their ids, and the edits queued afterwards are
        // returned by the calls of the second pass.
        scripted.BeginPass();
        Layout::IntField("n", 3);
        Layout::EnumPopup("state", ActiveState::Enable);
        scripted.EndPass();
        const int numberField = scripted.FindAfter(scripted.Find("Label", "n")->id, "TextField")->id;
        const int stateField = scripted.FindAfter(scripted.Find("Label", "state")->id, "TextField")->id;
        // The same text goes into both fields, so one table covers both readers: 12 is a number
        // but no member, and Disable is a member but no number.
        scripted.Edit(numberField, test.typed);
        scripted.Edit(stateField, test.typed);
        scripted.BeginPass();
        // Text that is not a whole number within range gives 0, not the 3 that was passed in. The
        // case +-7 shows that a leading plus is not just skipped with the rest read as -7.
        EXPECT_EQ(Layout::IntField("n", 3), test.number) << test.typed;
        // An empty result means that the text names no member. Names are compared with their case,
        // so disable is not Disable.
        EXPECT_EQ(Layout::EnumPopup("state", ActiveState::Enable), test.state) << test.typed;
        scripted.EndPass();
    }
    // The flag is static, so it is closed again here, which also sets up the last check: outside
    // an open header the field draws nothing and returns its argument.
    Layout::isFoldout = false;
    EXPECT_EQ(Layout::IntField("n", 3), 3) << "a closed gate hands the value back";
}

TEST_F(InspectorTest, TheFoldoutTrianglesArePaintedPixelByPixel) {
    OpenTool(R"({"name": "Panel"})");
    const auto count = [](const Handle<Texture2D>& texture) {
        int coloured = 0;
        for (const Color32 pixel : texture->GetPixels32().pixels) {
            // A pixel counts as painted as soon as it has some opacity, whatever its colour.
            coloured += pixel.a > 0 ? 1 : 0;
        }
        return coloured;
    };
    const Handle<Texture2D> foldout = RGUIRuntimeTextures::GetFoldoutTexture();
    EXPECT_EQ(count(foldout), 394);
    // The three pixels lie on both sides of the edge: (24, 15) and (23, 14) are painted and (24,
    // 14) is not. Together with the total they catch a triangle that is shifted or mirrored, which
    // the total alone would let pass.
    EXPECT_GT(foldout->GetPixel(24, 15).a, 0.0f);
    EXPECT_GT(foldout->GetPixel(23, 14).a, 0.0f);
    EXPECT_EQ(foldout->GetPixel(24, 14).a, 0.0f);
    const Handle<Texture2D> expand = RGUIRuntimeTextures::GetExpandTexture();
    EXPECT_EQ(count(expand), 365);
    // The neighbours in row 0 and in row 24 fix the edge of this one: it is painted at x = 15 but
    // not at 14 in the first, and at x = 1 but not at 0 in the second.
    EXPECT_GT(expand->GetPixel(15, 0).a, 0.0f);
    EXPECT_EQ(expand->GetPixel(14, 0).a, 0.0f);
    EXPECT_EQ(expand->GetPixel(0, 24).a, 0.0f);
    EXPECT_GT(expand->GetPixel(1, 24).a, 0.0f);
}

}  // namespace
}  // namespace Lightfoot
