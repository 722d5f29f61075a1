#include <set>

#include "base/format.h"
#include "client/devtools/inspector/rgui_runtime_debug_window.h"
#include "client/rgui/core/components/rgui_com.h"
#include "client/rgui/core/nodes/rgui_entity.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/core/rgui_engine.h"
#include "engine/debuggui/recording_gui_backend.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "tests/sample/sample_test.h"

namespace Lightfoot {
namespace {

using Layout = RGUIRuntimeDebugWindow::EditorGUILayout;

/// A closed header's toggle shows the right-pointing triangle, whose picture is 25 pixels wide; the rows' toggles
/// have the skin's own size.
constexpr float kClosedHeaderWidth = 25.0f;
/// More headers than any object of the sample has, so that a header that never opens ends the test.
constexpr int kMostHeaders = 200;

/// The inspector over the cooked sample, drawn by a recorder, once the hero stands in the village.
class InspectorSampleTest : public SampleTest {
protected:
    InspectorSampleTest() : SampleTest({480, 270}) {
        BeginBoot();
        WaitFor("login");
    }

    /// Opens the tool on the hierarchy, drawn by a recorder.
    RGUIRuntimeDebugWindow& OpenTool() {
        if (!recorder) {
            auto owned = std::make_unique<RecordingGuiBackend>();
            recorder = owned.get();
            DebugGui::SetBackend(std::move(owned));
            RGUIEngine::SetIsOpenDebug(true);
        }
        RGUIRuntimeDebugWindow& window = *RGUIRuntimeDebugWindow::GetInstance();
        window.ShowWindow();
        Step();
        return window;
    }

    /// Picks every object that RGUI made with every panel open, then closes the tool so that taps reach the game.
    void InspectEveryObject() {
        RGUIRuntimeDebugWindow& window = OpenTool();
        for (const Handle<RGUIEntity>& entity : FindEntities()) {
            // Pooled objects wait without a node.
            if (!entity || !entity->node) {
                continue;
            }
            SCOPED_TRACE(entity->GetGameObject()->GetName());
            window.ShowInspector(entity->GetGameObject());
            Step();
            OpenEveryHeader();
            ASSERT_EQ(logs.Count("RGUIDebugGUI异常"), 0) << logs.GetErrors().front();
            EXPECT_EQ(RGUIRuntimeDebugWindow::EditorGUI::indentLevel, 0);
            EXPECT_FALSE(Layout::isFoldout) << "every header ended";

            // The entity's rows hold what the data file gave it.
            EXPECT_EQ(ValueAfter("abName"), entity->abName);
            EXPECT_EQ(ValueAfter("assetName"), entity->assetName);
            EXPECT_EQ(ValueAfter("rguiDataId"), std::to_string(entity->rguiDataId));
            EXPECT_EQ(ValueAfter("linkId"), std::to_string(entity->linkId));
            EXPECT_EQ(ValueAfter("nodeId"), std::to_string(entity->node->nodeId));
            std::vector<RGUICom*> coms;
            entity->GetComs(coms);
            for (const RGUICom* com : coms) {
                shownTypes.insert(com->comType);
            }
        }
        window.Close();
        Step();
    }

    /// Every object that RGUI made, in every loaded scene and among those kept across loads.
    static std::vector<Handle<RGUIEntity>> FindEntities() {
        std::vector<Handle<RGUIEntity>> entities;
        const std::function<void(Transform&)> walk = [&](Transform& item) {
            if (const Handle<RGUIEntity> entity = item.GetGameObject()->GetComponent<RGUIEntity>()) {
                entities.push_back(entity);
            }
            for (int index = 0; index < item.GetChildCount(); ++index) {
                walk(*item.GetChild(index));
            }
        };
        std::vector<Handle<Scene>> scenes;
        for (int index = 0; index < SceneManager::GetSceneCount(); ++index) {
            scenes.push_back(SceneManager::GetSceneAt(index));
        }
        scenes.push_back(SceneManager::GetKeptScene());
        for (const Handle<Scene>& scene : scenes) {
            for (const Handle<GameObject>& root : scene->GetRootGameObjects()) {
                walk(*root->GetTransform());
            }
        }
        return entities;
    }

    /// Opens one closed header at a time, since an opened one moves every call after it, until none is closed.
    void OpenEveryHeader() {
        for (int opened = 0; opened < kMostHeaders; ++opened) {
            const auto closed = std::ranges::find_if(recorder->GetRecords(), [](const GuiRecord& record) {
                return record.kind == "Toggle" && record.value == "False" && record.rect.width == kClosedHeaderWidth;
            });
            if (closed == recorder->GetRecords().end()) {
                return;
            }
            recorder->Click(closed->id);
            // A toggle's record holds the value it was given: the pass after the click shows the new state.
            Step(2);
        }
        ADD_FAILURE() << "a header does not open";
    }

    /// The text of the cell after a row's label.
    std::string ValueAfter(std::string_view label) const {
        const GuiRecord* found = recorder->Find("Label", label);
        if (!found) {
            return "no row";
        }
        const GuiRecord& next = recorder->GetRecords()[found->id + 1];
        return next.kind == "TextField" ? next.value : next.label;
    }

    RecordingGuiBackend* recorder = nullptr;
    std::set<ComType> shownTypes;
};

TEST_F(InspectorSampleTest, EveryPanelOfEveryViewOpensWithoutErrorAtABalancedIndentAndShowsItsData) {
    InspectEveryObject();
    LogIn();
    Tap("hud/Bag");
    WaitFor("bag");
    InspectEveryObject();
    Tap("bag/Panel/Close");
    Tap("hud/Settings");
    WaitFor("settings");
    InspectEveryObject();

    std::string names;
    for (const ComType type : shownTypes) {
        names += Format("{0} ", type);
    }
    RecordProperty("shownTypes", names);
}

}  // namespace
}  // namespace Lightfoot
