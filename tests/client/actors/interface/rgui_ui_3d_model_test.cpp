/*
 * Checks how 3D models are drawn among the images of an interface view. The first part gives
 * sorting orders to loose renderers and needs only the engine. The second shows a small view whose
 * model lies under a mask, then checks layers, orders, cloned materials and finally pixels. A
 * model takes over the objects below it, changing their layer, render queue and clip keyword, and
 * has to give these back when an object leaves or the model is turned off. The last tests follow
 * that handover, including a move to another model.
 */
#include <gmock/gmock.h>

#include "base/files.h"
#include "client/actors/attach/rgui_game_objec_attach.h"
#include "client/actors/interface/rgui_ui_3d_model.h"
#include "client/assets/materials/material_datas.h"
#include "client/render/order/model_renderers.h"
#include "client/shell/objects/game_layers.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/shading/material.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/ui/canvas/canvas.h"
#include "tests/support/engine_test.h"
#include "tests/support/project_paths.h"
#include "tests/support/template_test.h"

namespace Lightfoot {
namespace {

/// Renderers taken with these orders, ordered from `order` under `maxOrder`.
struct OrderCase {
    std::string_view name;
    std::vector<std::pair<int, bool>> takenOrders;  ///< And whether the renderer's object has particles.
    // The order given to the first group of renderers.
    int order = 0;
    // An exclusive bound: no renderer gets more than maxOrder - 1.
    int maxOrder = 0;
    // Listed in the sequence of takenOrders, not in drawing order.
    std::vector<int> expected;
    // How many steps were taken beyond the first order, counted even where the cap hides them.
    int incOrder = 0;
};

class ModelOrderTest : public EngineTest {};

TEST_F(ModelOrderTest, RenderersShareOrdersByTheirTakenOrderParticlesLastUnderTheCap) {
    // In the first case the particles were taken at 5 and the mesh at 10, yet the mesh gets 100
    // and the particles 101, because particles come last. In the third, three different orders
    // would give 100, 101 and 102; the bound of 50 brings each down to 49, while the result still
    // counts two steps.
    const OrderCase cases[] = {
        {"particles after meshes", {{10, false}, {5, true}}, 100, 149, {100, 101}, 1},
        {"one taken order, one order", {{3, false}, {3, false}}, 100, 149, {100, 100}, 0},
        {"all at the cap, each step counted", {{1, false}, {2, false}, {3, false}}, 100, 50, {49, 49, 49}, 2},
        {"none", {}, 100, 149, {}, 0},
    };
    for (const OrderCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModelRendererOrders taken;
        std::vector<Handle<Renderer>> renderers;
        for (const auto& [order, isParticle] : test.takenOrders) {
            const Handle<GameObject> object = GameObject::Create("Part");
            Handle<Renderer> renderer;
            if (isParticle) {
                renderer = object->AddComponent<ParticleSystemRenderer>();
                // The case asks for an object with particles, so it gets the particle system as
                // well as its renderer.
                object->AddComponent<ParticleSystem>();
            } else {
                renderer = object->AddComponent<MeshRenderer>();
            }
            // The taken order is passed in, so the outcome does not depend on what order the
            // renderer has at this moment.
            taken.Add(renderer, order);
            renderers.push_back(renderer);
        }
        EXPECT_EQ(OrderModelRenderers(taken, test.order, test.maxOrder, 0), test.incOrder);
        std::vector<int> orders;
        for (const Handle<Renderer>& renderer : renderers) {
            orders.push_back(renderer->GetSortingOrder());
        }
        EXPECT_EQ(orders, test.expected);
    }
}

/// A view of order 100 with its scaler: a blue backdrop, a rectangle mask over the left half with the model inside,
/// a green square drawn after the model, another model, and the inactive canvas that clears depth.
constexpr std::string_view kView = R"({"components": [{"class": "RectTransform", "sizeDelta": [64, 64]},
    {"class": "Canvas", "overrideSorting": true, "sortingOrder": 100}, {"class": "CanvasScaler"}], "children": [
  {"name": "Back", "components": [{"class": "RectTransform", "sizeDelta": [64, 64]}, {"class": "Image", "color": "#0000FF"}]},
  {"name": "Mask", "components": [{"class": "RectTransform", "sizeDelta": [32, 64], "anchoredPosition": [-16, 0]},
      {"class": "RectMask2D"}], "children": [
    {"name": "Model", "active": false, "components": [{"class": "RectTransform"}, {"class": "UI3DModel"}], "children": [
      {"name": "Body", "components": [{"class": "MeshFilter"}, {"class": "MeshRenderer"}]},
      {"name": "Fx", "components": [{"class": "GameObjectAttach"}]}]}]},
  {"name": "Front", "components": [{"class": "RectTransform", "sizeDelta": [8, 8], "anchoredPosition": [-16, 0]},
      {"class": "Image", "color": "#00FF00"}, {"class": "Canvas"}, {"class": "UIOverrideOrder"}]},
  {"name": "Other", "components": [{"class": "RectTransform"}, {"class": "UI3DModel"}]},
  {"name": "UIClearZDepth", "active": false, "components": [{"class": "RectTransform"}, {"class": "Canvas"}]}]})";

class RGUIUI3DModelTest : public TemplateTest {
protected:
    // For the model shaders and the keyword table.
    RGUIUI3DModelTest() { addsProjectContent = true; }

    void SetUp() override {
        TemplateTest::SetUp();
        // The keyword table is read from the project's content, while the red material is made
        // here with a queue of 2000, so that a later change to 3000 and the return to 2000 can
        // both be seen.
        Show(kView, {{"misc/bundle/optimizeshaderkeywordasset.asset",
                      *ReadTextFile(GetProjectPath("content/misc/bundle/optimizeshaderkeywordasset.asset"))},
                     {"misc/material/Red.material",
                      R"({"shader": {"$asset": "resources/shaders/unlit.shader"}, "renderQueue": 2000,
                   "colors": {"_Color": "#FF0000"}})"}});
        // The interface is drawn by the pixel camera, which also draws the model's layers.
        canvas->canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas->canvas->SetWorldCamera(Camera::GetAllCameras().front());
        // The material is asked for as red.mat though the file table holds Red.material; the check
        // below stops the test if that lookup finds nothing.
        red = MaterialDatas::GetMiscSharedMaterial("red.mat");
        ASSERT_TRUE(red);
        const Handle<Mesh> quad = Object::Create<Mesh>();
        // A unit square centred on its origin. Its two triangles share the edge from corner 0 to
        // corner 2.
        quad->SetVertices(std::vector<Vector3>{{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
        quad->SetUVs(0, std::vector<Vector2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        quad->SetIndices(std::vector{0, 1, 2, 2, 3, 0});
        RGUINode& body = Find("Mask/Model/Body");
        body.GetGameObject()->GetComponent<MeshFilter>()->SetSharedMesh(quad);
        renderer = body.GetRenderer();
        renderer->SetSharedMaterial(red);
        // A screen-filling square, which the mask cuts to its left half.
        body.transform->SetPosition({32, 32, 0});
        // Scaled by 64 around (32, 32), the unit square reaches from 0 to 64 on both axes.
        body.transform->SetLocalScale({64, 64, 1});
        // The script global model is used by later tests. Clipping is switched on while the
        // model's node is still inactive, so it is set before the model first shows.
        Run(R"(
            model = view.transform:Find("Mask/Model"):GetComponent(UI3DModel)
            model:SetIsSupportClip(true)
        )");
    }

    RGUIUI3DModel& Model() { return Find<RGUIUI3DModel>("Mask/Model", ComType::UI3DModel); }
    RGUIGameObjecAttach& Fx() { return Find<RGUIGameObjecAttach>("Mask/Model/Fx", ComType::GameObjectAttach); }

    // The shared material as loaded, kept so that tests can tell it from the model's clone.
    Handle<Material> red;
    Handle<Renderer> renderer;
};

TEST_F(RGUIUI3DModelTest, DrawsBetweenTwoImagesOfItsViewClippedByTheMask) {
    Find("Mask/Model").SetGoActive(true);
    Render();
    Render();
    EXPECT_EQ(renderer->GetGameObject()->GetLayer(), static_cast<int>(GameLayers::UI3D));
    // The view's canvas has order 100, the model takes the next one, and the image after it has to
    // move on to 102 to stay on top.
    EXPECT_EQ(renderer->GetSortingOrder(), 101);
    EXPECT_EQ(Find("Front").canvas->GetSortingOrder(), 102) << "the group goes on after the model's one order";
    const RGUINode& clearDepth = Find("UIClearZDepth");
    EXPECT_TRUE(clearDepth.GetGameObject()->IsActiveSelf());
    EXPECT_EQ(clearDepth.canvas->GetSortingOrder(), 100 + 60 - 1) << "the group's last order";
    ASSERT_NE(renderer->GetSharedMaterial(), red) << "cloned for the transparent queue and the clip";
    EXPECT_EQ(renderer->GetSharedMaterial()->GetRenderQueue(), 3000);
    // The mask is 32 by 64 and its centre lies 16 left of the middle of a 64 pixel view, so it
    // runs from 32 - 16 - 16 = 0 to 32 across and over the full height.
    EXPECT_EQ(Model().GetCurClipRect(), (Vector4{0, 0, 32, 64}));

    SaveFrame();
    EXPECT_TRUE(RegionIs({0, 0, 8, 64}, Color::kRed)) << "over the backdrop";
    // The green square has its centre at (16, 32), so it covers 12 to 20 across and 28 to 36 up.
    // The red strip checked before ends at 8 and stays clear of it.
    EXPECT_TRUE(RegionIs({12, 28, 8, 8}, Color::kGreen)) << "under the image after it";
    EXPECT_TRUE(RegionIs({32, 0, 32, 64}, Color::kBlue)) << "cut off by the mask";
}

TEST_F(RGUIUI3DModelTest, HoldsItsAttachmentsBackUntilItsRenderersShow) {
    // The renderer is hidden before the model is turned on, so the attachment has no frame in
    // which it could show first.
    renderer->SetForceRenderingOff(true);
    Find("Mask/Model").SetGoActive(true);
    Render();
    Render();
    EXPECT_TRUE(Fx().load.isForceRendereringOff) << "the model's own renderer is still hidden";
    renderer->SetForceRenderingOff(false);
    Render();
    EXPECT_FALSE(Fx().load.isForceRendereringOff);
}

TEST_F(RGUIUI3DModelTest, AClipRectangleOfAHundredThousandthOfAPixelIsNoClip) {
    Find("Mask/Model").SetGoActive(true);
    Render();
    const Handle<Material> clone = renderer->GetSharedMaterial();
    ASSERT_NE(clone, red);
    // Both passes work on the same clone. The mask's clip had set the keyword value, so the first
    // pass must clear it and the second must set it again. With the other three numbers at zero,
    // the first number alone decides.
    for (const auto& [corner, isClipped] : {std::pair(1e-5f, false), std::pair(2e-5f, true)}) {
        RefreshModelMaterials(renderer, {.isSupportClip = true, .curClipRect = {corner, 0, 0, 0}});
        EXPECT_EQ(clone->GetInt("_PostEffectType") != 0, isClipped) << corner;
    }
}

TEST_F(RGUIUI3DModelTest, AnObjectTakenOffGetsItsLayerQueueAndKeywordsBack) {
    Find("Mask/Model").SetGoActive(true);
    Render();
    const Handle<Material> clone = renderer->GetSharedMaterial();
    ASSERT_NE(clone, red);
    EXPECT_NE(clone->GetInt("_PostEffectType"), 0) << "the clip's keyword";
    // The model's script methods take the object itself, so it is handed to the scripts as a
    // global.
    GetLua().SetGlobal("body", Find("Mask/Model/Body").GetGameObject());
    Run("model:OnRemoveGameObject(body)");
    EXPECT_EQ(renderer->GetGameObject()->GetLayer(), GameLayers::Default);
    // Read from the clone held since before the removal: its own queue and keyword are put back.
    EXPECT_EQ(clone->GetRenderQueue(), 2000);
    EXPECT_EQ(clone->GetInt("_PostEffectType"), 0);
    EXPECT_FALSE(clone->IsKeywordEnabled("ENABLE_POST_EFFECT"));

    // Turned off, the model gives back all that it holds and forgets its clip.
    Run("model:OnAddGameobject(body)");
    EXPECT_EQ(renderer->GetGameObject()->GetLayer(), static_cast<int>(GameLayers::UI3D));
    // The object was handed back to the model above, so this checks that turning the model off
    // returns it without a call for the object.
    Find("Mask/Model").SetGoActive(false);
    Step();
    EXPECT_EQ(renderer->GetGameObject()->GetLayer(), GameLayers::Default);
    EXPECT_EQ(Model().GetCurClipRect(), Vector4::kZero);
}

TEST_F(RGUIUI3DModelTest, AnObjectThatMovesToAnotherModelIsLeftToItAndOneThatLeavesAllIsGivenBack) {
    Find("Mask/Model").SetGoActive(true);
    Render();
    RGUINode& body = Find("Mask/Model/Body");
    body.SetTransformParent(Find("Other").transform, false);
    // No call tells either model about the move; they have to notice it in the course of the
    // steps.
    Step(10);
    EXPECT_EQ(renderer->GetGameObject()->GetLayer(), static_cast<int>(GameLayers::UI3D)) << "the other model's now";
    // The first model no longer holds the object, so turning it off must not reset a layer that
    // now belongs to the other.
    Find("Mask/Model").SetGoActive(false);
    Step();
    EXPECT_EQ(renderer->GetGameObject()->GetLayer(), static_cast<int>(GameLayers::UI3D)) << "no longer this one's";

    Find("Mask/Model").SetGoActive(true);
    body.SetTransformParent(Find("Mask/Model").transform, false);
    GetLua().SetGlobal("body", body.GetGameObject());
    // Back under the first model, the object is handed over by an explicit call instead of being
    // left to be noticed.
    Run("model:OnAddGameobject(body)");
    // The view's root is under no model, so nobody takes the object over and its layer and queue
    // must return to their old values.
    body.SetTransformParent(view->transform, false);
    Step(10);
    EXPECT_EQ(renderer->GetGameObject()->GetLayer(), GameLayers::Default);
    EXPECT_EQ(renderer->GetSharedMaterial()->GetRenderQueue(), 2000);
}

}  // namespace
}  // namespace Lightfoot
