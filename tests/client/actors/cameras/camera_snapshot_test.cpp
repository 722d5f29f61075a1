/*
 * Checks camera snapshots from request to finished picture: a scene camera's view goes small and
 * blurred into a render texture shown on an image, and a callback fires on the second rendered
 * frame. The fixture puts a white quad on the left and leaves the right black, so a test can
 * render, read the texture back into the shared `frame` and judge the blur by the edge between
 * them. The engine component is driven from C++ and its RGUI counterpart from Lua, and a last test
 * reads the RGUI settings record from raw bytes.
 */
#include <gmock/gmock.h>

#include "client/actors/cameras/bindings.h"
#include "client/actors/cameras/rgui_ui_camera_snapshot_f4.h"
#include "client/actors/cameras/ui_camera_snapshot_f4.h"
#include "client/rgui/core/bindings.h"
#include "client/rgui/core/nodes/rgui_entity.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "client/rgui/core/rgui_engine.h"
#include "client/rgui/graphics/images/rgui_raw_image.h"
#include "engine/ui/widgets/image.h"
#include "script/engine/bindings.h"
#include "tests/client/rgui/read_item.h"
#include "tests/support/pipeline_test.h"
#include "tests/support/rgui_test.h"
#include "tests/support/script_test.h"

namespace Lightfoot {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

/// A full-size scene camera that sees a quad over its left half, and RGUI running beside the pipeline.
class CameraSnapshotTest : public PipelineTest {
protected:
    // Member initializers run before this body, so `camera` already exists here. The log is
    // cleared once RGUI has started, which leaves out whatever the startup logged.
    CameraSnapshotTest() : PipelineTest(kWidth, kHeight) {
        StartRGUI();
        log.Clear();
        quad = AddQuad({0, 0, kWidth / 2, kHeight}, MakeColorMaterial(Color::kWhite));
        camera->farClipPlane = 1000.0f;
    }

    // The base teardown comes last, so RGUI is stopped while the pipeline's own set-up still
    // stands.
    void TearDown() override {
        RGUIEngine::OnGameStop();
        RGUIEngine::Initialize(false);
        RGUIEngine::OnGameStop();
        PipelineTest::TearDown();
    }

    /// Renders and reads the snapshot back into `frame`, to look at it.
    void ReadSnapshot(const Handle<RenderTexture>& texture) { frame = texture->ReadPixels(); }

    /// The left of the snapshot is the quad's colour, its right is black, and the edge between is soft: a sharp copy,
    /// even a scaled one, has at most one pixel that is neither.
    testing::AssertionResult IsBlurredPictureOf(Color color) const {
        // The row and the right-hand probe follow the size of `frame`, which after ReadSnapshot is
        // the texture's and not the screen's. At a width of 575 the probes cover x 4 to 7 and 567
        // to 570, far from the edge near 287.
        const int row = frame.height / 2;
        if (!RegionIs({4, row, 4, 1}, color) || !RegionIs({frame.width - 8, row, 4, 1}, Color::kBlack)) {
            return testing::AssertionFailure() << "not the picture";
        }
        int between = 0;
        for (int x = 0; x < frame.width; ++x) {
            const Color pixel = AverageOf({x, row, 1, 1});
            // Taking the largest channel lets one pair of thresholds serve white and red alike. An
            // average would put pure red at a third, so all its lit pixels would count as in
            // between and a sharp edge would pass.
            const float brightest = std::max({pixel.r, pixel.g, pixel.b});
            between += brightest > 0.1f && brightest < 0.9f ? 1 : 0;
        }
        if (between < 2) {
            return testing::AssertionFailure() << "a sharp edge";
        }
        return testing::AssertionSuccess();
    }

    Handle<Camera> camera = AddCamera("MainCamera");
    Handle<MeshRenderer> quad;
};

TEST_F(CameraSnapshotTest, TheEngineSnapshotIsABlurredThirdOfTheCameraAndEndsOnTheSecondStep) {
    const Handle<UICameraSnapshotF4> snapshot = camera->GetGameObject()->AddComponent<UICameraSnapshotF4>();
    const Handle<RawImage> image = GameObject::CreateWithRect("backdrop")->AddComponent<RawImage>();
    int closes = 0;
    snapshot->SetCloseMainCameraFunc([&closes] { ++closes; });
    snapshot->SnapShot(*image);
    // A second request before any frame is drawn must still give a single run: two renders and one
    // close.
    snapshot->SnapShot(*image);
    const Handle<RenderTexture> texture = snapshot->GetBlurTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(image->GetTexture(), texture);
    // An exact third would be 640 by 360, and 30 percent would be 576 by 324. Both sides come out
    // one pixel under the latter.
    EXPECT_EQ(texture->GetWidth(), 575);
    EXPECT_EQ(texture->GetHeight(), 323);
    Render();
    EXPECT_EQ(closes, 0);
    Render();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(snapshot->IsBlurEnabled());
    Render();
    EXPECT_EQ(closes, 1);
    // This has to follow the last Render, which puts the screen into the same `frame`.
    ReadSnapshot(texture);
    EXPECT_TRUE(IsBlurredPictureOf(Color::kWhite));
}

TEST_F(CameraSnapshotTest, ASnapshotAfterADisableBlursForItsWholeTwoSteps) {
    const Handle<UICameraSnapshotF4> snapshot = camera->GetGameObject()->AddComponent<UICameraSnapshotF4>();
    const Handle<RawImage> image = GameObject::CreateWithRect("backdrop")->AddComponent<RawImage>();
    snapshot->SnapShot(*image);
    Render();
    // Switched off between its two steps.
    snapshot->SetEnabled(false);
    EXPECT_FALSE(snapshot->IsBlurEnabled());
    snapshot->SetEnabled(true);
    // The new colour tells the second snapshot from the first, which was taken while the quad was
    // white.
    quad->GetSharedMaterial()->SetColor("_Color", Color::kRed);
    snapshot->SnapShot(*image);
    Render();
    // One frame into the new snapshot the blur must still be on. Had the step from before the
    // disable been carried over, this frame would count as the second and end it.
    EXPECT_TRUE(snapshot->IsBlurEnabled());
    ReadSnapshot(snapshot->GetBlurTexture());
    EXPECT_TRUE(IsBlurredPictureOf(Color::kRed));
}

TEST_F(CameraSnapshotTest, TheRGUISnapshotStepsBeforeCanvasesAndScriptsHideTheCameraWhenItIsDone) {
    // As the root's own objects become nodes, the camera keeps its settings.
    RGUINodeTree::SetDonotResetVellumComponent(true);
    RGUINode* cameraNode = RGUINodeTree::CreateNodes(camera->GetGameObject());
    // The switch is static and would otherwise stay on for the nodes created after this one.
    RGUINodeTree::SetDonotResetVellumComponent(false);
    auto& snapshot = *ComAs<RGUIUICameraSnapshotF4>(cameraNode->entity->GetOrAddCom(ComType::UICameraSnapshotF4));
    RGUINode* backdrop = RGUIGameObjects::CreateRectTransformNode(
        "backdrop", RGUINodeTree::GetNodeInGo(GameObject::Find("GameRoot/UILayer"))->transform);
    auto& image = *ComAs<RGUIRawImage>(backdrop->entity->GetOrAddCom(ComType::RawImage));
    EXPECT_EQ(snapshot.rtSise, RtDimensionSize::Percent30);

    ScriptState lua;
    for (const auto bind : {BindEngine, BindRGUICore, BindCameras}) {
        lua.Bind(bind);
    }
    lua.SetGlobal("snapshot", &snapshot);
    lua.SetGlobal("image", &image);
    lua.SetGlobal("eye", camera->GetGameObject());
    EXPECT_EQ(GetScriptError(lua, R"(
        snapshot:SetCloseMainCameraFunc(function() eye:SetActive(false) end)
        snapshot:SnapShot(image)
    )"),
              "");
    ASSERT_TRUE(snapshot.GetBlurTexture());
    EXPECT_EQ(image.GetTexture(), snapshot.GetBlurTexture());
    Render();
    EXPECT_TRUE(camera->GetGameObject()->IsActiveSelf());
    Render();
    // The script's callback has hidden the camera on the second step, and the texture must still
    // hold the picture drawn before that.
    EXPECT_FALSE(camera->GetGameObject()->IsActiveSelf());
    ReadSnapshot(snapshot.GetBlurTexture());
    EXPECT_TRUE(IsBlurredPictureOf(Color::kWhite));

    // Its node is inactive now, yet a snapshot registers the blur and steps until it is done.
    EXPECT_EQ(GetScriptError(lua, "snapshot:SnapShot(image)"), "");
    EXPECT_TRUE(snapshot.IsBlurEnabled());
    Render();
    Render();
    EXPECT_FALSE(snapshot.IsBlurEnabled());
    // The texture outlives the blur, as the read above relies on, and is given up when the script
    // asks for it.
    EXPECT_EQ(GetScriptError(lua, "snapshot:DelSnapShotImg()"), "");
    EXPECT_FALSE(snapshot.GetBlurTexture());
}

TEST(RGUIUICameraSnapshotF4RecordTest, ReadsItsRadiusLevelsAndSize) {
    ASSERT_EQ(ToUnderlying(ComType::UICameraSnapshotF4), 97);
    // The nine bytes are a four-byte float, a four-byte integer and a single byte for the size, in
    // the order of the expectations below.
    const Bytes body{0, 0, 0x40, 0x40, 3, 0, 0, 0, 50};
    const auto item = ReadItem<UICameraSnapshotF4Item>(body);
    EXPECT_EQ(item.gaussianMaxRadius, 3.0f);
    EXPECT_EQ(item.iteration, 3);
    EXPECT_EQ(item.rtSise, RtDimensionSize::Percent50);
}

}  // namespace
}  // namespace Lightfoot
