/*
 * Drives a started client to check how renderers are hidden, how their property blocks are shared
 * and forgotten, and when an override canvas fades. Two prefabs carry a small effect that signs
 * itself on and off with MaterialPropertyBlocks, so loading one name or the other gives a looping
 * or a non-looping instance. Hiding comes from two sides, by tag through Renderers and by reason
 * through RendererVisibles, and is read back from the renderer. Block values are read only after
 * the render-begin call, which the tests make by hand.
 */
#include "client/assets/renderers/renderers.h"

#include <gmock/gmock.h>

#include "base/service_states.h"
#include "client/assets/objects/game_objects.h"
#include "client/assets/renderers/main_camera_cull_ui.h"
#include "client/assets/renderers/material_property_blocks.h"
#include "client/assets/renderers/renderer_visibles.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/platform/stored_settings.h"
#include "engine/scene/field_archive.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/widgets/override_canvases.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

using Reason = RendererVisibles::RenderingReason;

// Gives the block sharing what it asks an effect for: its renderers and whether it loops. A prefab
// needs a MeshRenderer beside it, because GetCullingRenderers hands on what GetComponent finds on
// the same object.
class Glimmer : public SharedBlockEffect {
    VELLUM_CLASS(Glimmer, SharedBlockEffect)
public:
    std::vector<Handle<Renderer>> GetCullingRenderers() const override {
        return {GetGameObject()->GetComponent<MeshRenderer>()};
    }
    bool IsAllLooping() const override { return loops; }

private:
    void Fields(FieldArchive& archive) override { archive.Value("loops", loops); }
    void Awake() override { MaterialPropertyBlocks::OnEffectAwake(*this); }
    void OnDestroy() override { MaterialPropertyBlocks::OnEffectDestroy(*this); }

    bool loops = false;
};

class RenderersTest : public ClientTest {
protected:
    void SetUp() override {
        // The prefabs below name this class in their data, so it has to be registered before one
        // of them is built.
        ClassRegistry::Register<Glimmer>();
        StoredSettings::SetInt("open_rgui", 0);
        StartClient({
            {"fx/loop.prefab", R"({"components": [{"class": "MeshRenderer"}, {"class": "Glimmer", "loops": true}]})"},
            {"fx/once.prefab", R"({"components": [{"class": "MeshRenderer"}, {"class": "Glimmer"}]})"},
        });
    }

    // The completion writes to a local by reference, so this must not return before it has run;
    // stepping until the handle is set ensures that.
    Handle<Renderer> Create(std::string_view name) {
        Handle<GameObject> effect;
        const auto keep = [&](int, const Handle<GameObject>& object) { effect = object; };
        GameObjects::Create("fx", name, false, keep, LoadPriority::High);
        StepUntil([&] { return static_cast<bool>(effect); });
        Step();
        return effect->GetComponent<MeshRenderer>();
    }

    /// Each renderer sets its own position in the list. Returns what they get.
    static std::vector<float> SetInTurn(const std::vector<Handle<Renderer>>& renderers, bool isShared) {
        // Three renderers are given 1, 2 and 3, so one that reads back a smaller number than its
        // place took the value of an earlier renderer.
        for (float value = 1; const Handle<Renderer>& renderer : renderers) {
            MaterialPropertyBlocks::SetPropertyBlockFloat(renderer, "_Phase", value++, isShared);
        }
        // Ends the round of setting: the values are expected on the renderers from here on, and
        // the next call of SetInTurn starts a new frame.
        MaterialPropertyBlocks::OnPipelineMonitorRenderBegin();
        std::vector<float> values;
        for (const Handle<Renderer>& renderer : renderers) {
            MaterialPropertyBlock block;
            renderer->GetPropertyBlock(block);
            values.push_back(block.GetFloat("_Phase"));
        }
        return values;
    }
};

TEST_F(RenderersTest, ARendererIsHiddenWhileAnyReasonHolds) {
    const Handle<Renderer> renderer = Create("once.prefab");
    EXPECT_EQ(RendererVisibles::GetForceRenderingOffReason(renderer), 1);
    // The tag is hidden before the renderer joins, so Add itself has to apply the reason.
    Run("ScriptCall.SetRendererVisibleInPowerTesting(3, false)");
    Renderers::Add(renderer, Renderers::RendererTag::Effect);
    RendererVisibles::SetForceRenderingOff(renderer, true, Reason::Culling);
    // The two reasons stand side by side as bits 1 and 6, which makes 2 + 64 = 66. The 1 read
    // before any reason was set is not part of the sum.
    EXPECT_EQ(RendererVisibles::GetForceRenderingOffReason(renderer), 0b100'0010);

    // This lifts only the reason that came from the tag. Culling still holds, so the renderer must
    // stay off until that is cleared too.
    Run("ScriptCall.SetRendererVisibleInPowerTesting(0, true)");
    EXPECT_TRUE(renderer->IsForceRenderingOff());
    RendererVisibles::SetForceRenderingOff(renderer, false, Reason::Culling);
    EXPECT_FALSE(renderer->IsForceRenderingOff());
}

TEST_F(RenderersTest, PowerTestingReachesTheRenderersInTheTableByTheTagThatTheyCameWith) {
    using Tag = Renderers::RendererTag;
    std::vector<Handle<Renderer>> renderers;
    for (const char* name : {"left", "right", "far", "late"}) {
        renderers.push_back(GameObject::Create(name)->AddComponent<MeshRenderer>());
    }
    // The names are references into the vector, so nothing may be pushed to it after this line.
    const auto& [left, right, far, late] = std::tie(renderers[0], renderers[1], renderers[2], renderers[3]);
    const auto hidden = [&] {
        std::vector<bool> states;
        for (const Handle<Renderer>& renderer : renderers) {
            states.push_back(renderer->IsForceRenderingOff());
        }
        return states;
    };
    for (const Handle<Renderer>& renderer : {left, right, far}) {
        Renderers::Add(renderer, Tag::Scene);
    }
    // As a switch does: all leave, and some come back, one of them under another tag, while new ones join.
    for (const Handle<Renderer>& renderer : {left, right, far, right}) {
        // The list has right twice, so its second removal meets a renderer that has already left
        // the table.
        Renderers::Remove(renderer);
    }
    Renderers::Add(right, Tag::Effect);
    // While right is in the table, a second Add does not move it. It stays under Effect, and
    // hiding Scene passes it by.
    Renderers::Add(right, Tag::Scene);
    Renderers::Add(late, Tag::Scene);
    Renderers::Add(far, Tag::Scene);

    Renderers::SetForceRenderingOffInPowerTesting(Tag::Scene, true);
    EXPECT_EQ(hidden(), (std::vector{false, false, true, true})) << "the one left out, and the first tag, are kept";
    Renderers::SetForceRenderingOffInPowerTesting(Tag::Effect, true);
    EXPECT_EQ(hidden(), (std::vector{false, true, true, true}));
    Renderers::Add(left, Tag::Scene);
    EXPECT_EQ(hidden(), (std::vector{true, true, true, true})) << "a renderer that joins a hidden tag starts hidden";

    Renderers::Remove(late);
    Renderers::SetForceRenderingOffInPowerTesting(Tag::Scene, false);
    // Showing Scene brings back left and far. Effect is still hidden and keeps right off, while
    // late had left the table before the call could reach it.
    EXPECT_EQ(hidden(), (std::vector{false, true, false, true})) << "a removed renderer stays hidden";
}

TEST_F(RenderersTest, InstancesOfALoopingEffectGetTheFirstValueOfEachFrame) {
    using Values = std::vector<float>;
    const Handle<Renderer> first = Create("loop.prefab");
    const Handle<Renderer> second = Create("loop.prefab");
    const Handle<Renderer> once = Create("once.prefab");
    // The two looping instances share, so second gets the 1 of first instead of its own 2. The
    // others do not loop and keep 3 and 4, although sharing was asked for.
    EXPECT_EQ(SetInTurn({first, second, once, Create("once.prefab")}, true), (Values{1, 1, 3, 4}));
    // The order of the calls decides, not the order of creation: second sets 2 before first sets
    // 3, so both get 2. The 1 of the last frame is not carried over.
    EXPECT_EQ(SetInTurn({once, second, first}, true), (Values{1, 2, 2}));
    EXPECT_EQ(SetInTurn({first, second}, false), (Values{1, 2}));
    // A different sorting order is enough to end the sharing between instances of one prefab.
    second->SetSortingOrder(5);
    EXPECT_EQ(SetInTurn({first, second}, true), (Values{1, 2}));

    MaterialPropertyBlocks::SetPropertyBlockInt(first, "_Pending", 1, false);
    // The value is still waiting for the render-begin call when the renderer is unregistered. It
    // must be dropped, and the block from the earlier rounds must go as well.
    MaterialPropertyBlocks::UnRegister(first);
    MaterialPropertyBlocks::OnPipelineMonitorRenderBegin();
    EXPECT_FALSE(first->HasPropertyBlock());
}

TEST_F(RenderersTest, TheRestartTestSeesTheBlocksThatTheStopForgets) {
    using testing::Contains;
    using testing::Not;
    const Handle<Renderer> renderer = GameObject::Create("Plain")->AddComponent<MeshRenderer>();
    MaterialPropertyBlocks::SetPropertyBlockFloat(renderer, "_Phase", 1, false);
    EXPECT_THAT(Base::ServiceStates::NotInitial(), Contains("MaterialPropertyBlocks"))
        << "a stop that kept the block would pass";
    MaterialPropertyBlocks::OnGameStop();
    EXPECT_THAT(Base::ServiceStates::NotInitial(), Not(Contains("MaterialPropertyBlocks")));
}

TEST_F(RenderersTest, AnOverrideCanvasFadesOutWithoutAMainCameraAndOnlyOnAChange) {
    const Handle<GameObject> object = GameObject::Create("Override");
    // The group is fetched only after this call, since the object was created without one and
    // AddComponent names just the Canvas.
    OverrideCanvases::createOverrideCanvasCallback(object->AddComponent<Canvas>());
    const Handle<CanvasGroup> group = object->GetComponent<CanvasGroup>();
    Step();
    EXPECT_EQ(group->GetAlpha(), 0.0f);

    // A half shows whether a step writes the alpha: it survives the step after false, and becomes
    // 0 again once true is a change.
    group->SetAlpha(0.5f);
    MainCamerCullUIs::SetAllForceRenderingOff(false);
    Step();
    EXPECT_EQ(group->GetAlpha(), 0.5f);
    MainCamerCullUIs::SetAllForceRenderingOff(true);
    Step();
    EXPECT_EQ(group->GetAlpha(), 0.0f);
}

}  // namespace
}  // namespace Lightfoot
