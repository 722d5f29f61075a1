#include "client/loading/bundles/rgui_asset_bundle.h"
#include "client/rgui/core/records/rgui_record_reader.h"
#include "client/rgui/scene/wrappers/rgui_camera.h"
#include "client/rgui/scene/wrappers/rgui_lighting.h"
#include "client/rgui/scene/wrappers/rgui_renderers.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/view/volume.h"
#include "engine/text/font.h"
#include "engine/text/text_mesh.h"
#include "tests/support/template_test.h"

namespace Lightfoot {
namespace {

constexpr uint8_t kTwo = 0x40;  // The last byte of 2.0f, whose others are 0.

/// Reads a record of that size which is all zero but for the given bytes, and must be used up.
template <class Item>
Item ReadSparse(size_t size, std::initializer_list<std::pair<size_t, uint8_t>> bytesAt) {
    Bytes bytes(size);
    for (const auto& [offset, value] : bytesAt) {
        bytes.at(offset) = value;
    }
    const RGUIValuePools pools{.float3Pool = {Vector3::kZero, Vector3::kUp},
                               .colorPool = {Color::kWhite, Color::kRed},
                               .animationCurvePool = {{}},
                               .gradientPool = {{}}};
    ByteReader reader(bytes);
    RGUIRecordReader archive(reader, pools);
    Item item;
    Fields(archive, item);
    EXPECT_TRUE(!reader.IsFailed() && reader.IsAtEnd());
    return item;
}

TEST(WrapperRecordsTest, IrregularLayoutsLieAsTheFilesHaveThem) {
    const auto plain = ReadSparse<LightItem>(13, {{1, 1}, {12, kTwo}});
    EXPECT_TRUE(plain.color == Color::kRed && plain.intensity == 2.0f && plain.shadow.strength == 0.0f);
    const auto casting = ReadSparse<LightItem>(30, {{3, 1}, {13, 3}, {17, kTwo}, {29, kTwo}});
    EXPECT_TRUE(casting.shadow.resolution == 3 && casting.shadow.bias == 2.0f && casting.intensity == 2.0f);

    const auto line = ReadSparse<LineRendererItem>(25, {{10, 2}, {11, 1}, {16, 1}, {21, 7}, {23, 9}});
    EXPECT_THAT(line.positions, testing::ElementsAre(Vector3::kUp, Vector3::kZero));
    EXPECT_TRUE(line.useWorldSpace && line.sortingOrder == 7 && line.materialId == 9);

    const auto trail = ReadSparse<TrailRendererItem>(50, {{16, kTwo}, {28, kTwo}, {30, 2}, {35, 4}, {41, 1}});
    EXPECT_TRUE(trail.widthMultiplier == 2.0f && trail.time == 2.0f && !trail.emitting && trail.numCapVertices == 4);
    EXPECT_EQ(trail.alignment, LineAlignment::TransformZ);

    const auto projector = ReadSparse<ProjectorItem>(27, {{7, kTwo}, {24, 5}, {26, 1}});
    EXPECT_TRUE(projector.orthographicSize == 2.0f && projector.materialId == 5 && projector.orthographic);
}

class WrappersTest : public TemplateTest {
protected:
    template <class T>
    Handle<T> Get(std::string_view path) const {
        return Find(path).GetGameObject()->template GetComponent<T>();
    }
};

TEST_F(WrappersTest, RecordsReachTheEngineAndNothingOfThemReachesTheNextUser) {
    Show(R"({"components": [
                {"class": "Camera", "enabled": false, "tag": "MainCamera", "fieldOfView": 35},
                {"class": "Light", "type": "Spot", "shadows": "Soft", "shadowStrength": 0.5},
                {"class": "MeshRenderer", "sortingOrder": 4}]})",
         {{"views/plain.rgui", R"({"components": [{"class": "Camera"}, {"class": "Light"},
                                                  {"class": "MeshRenderer"}]})"}});
    const Handle<GameObject> object = view->GetGameObject();
    EXPECT_TRUE(!Get<Camera>("")->IsEnabled() && Get<Camera>("")->fieldOfView == 35.0f);
    EXPECT_TRUE(object->CompareTag("MainCamera"));
    EXPECT_TRUE(Get<Light>("")->type == LightType::Spot && Get<Light>("")->shadowStrength == 0.5f);
    EXPECT_EQ(Get<MeshRenderer>("")->GetSortingOrder(), 4);
    Get<MeshRenderer>("")->SetForceRenderingOff(true);
    Get<MeshFilter>("")->SetSharedMesh(Object::Create<Mesh>());

    RGUIGameObjects::Destroy(object);
    Step(10);
    ASSERT_EQ(Open("views/plain.rgui").GetGameObject(), object);
    EXPECT_TRUE(Get<Camera>("")->IsEnabled() && Get<Camera>("")->fieldOfView == 60.0f);
    EXPECT_TRUE(object->CompareTag("Untagged"));
    EXPECT_EQ(Get<Light>("")->shadows, LightShadows::None);
    EXPECT_FALSE(Get<MeshRenderer>("")->IsForceRenderingOff() || Get<MeshFilter>("")->GetSharedMesh());
}

TEST_F(WrappersTest, ASkinFindsItsBonesAndATrailDoesNotStreakAcrossAJump) {
    Show(R"({"children": [
        {"name": "Skin", "components": [{"class": "SkinnedMeshRenderer", "rootBone": "Hip", "bones": ["Hip/Leg", "Hip"]}]},
        {"name": "Hip", "children": [{"name": "Leg", "components": [{"class": "TrailRenderer"}]}]}]})");
    const Handle<Transform> leg = Find("Hip/Leg").transform;
    EXPECT_EQ(Get<SkinnedMeshRenderer>("Skin")->GetRootBone(), Find("Hip").transform);
    EXPECT_THAT(Get<SkinnedMeshRenderer>("Skin")->GetBones(), testing::ElementsAre(leg, Find("Hip").transform));

    const auto moveBy = [&](float distance) {
        leg->SetPosition(leg->GetPosition() + Vector3::kRight * distance);
        Step();
        return Get<TrailRenderer>("Hip/Leg")->GetPositionCount();
    };
    moveBy(9.0f);
    moveBy(9.0f);
    EXPECT_GE(moveBy(9.0f), 3);
    EXPECT_LE(moveBy(11.0f), 1);
}

TEST_F(WrappersTest, AVolumeAndATextMeshTakeOnlyWhatTheirBundlesHoldOpenAlready) {
    Start({{"fx/night.asset", R"({"class": "VolumeProfile", "components": []})"},
           {"uis/fonts_bundle/digits.font", R"({"fontSize": 32, "lineHeight": 32, "textureSize": {"x": 32, "y": 32},
                "glyphs": [{"character": "7", "rect": [0, 0, 32, 32], "advance": 32}]})"},
           {"views/sign.rgui", R"({"components": [
                {"class": "Volume", "isGlobal": false, "weight": 0.5, "profileBundle": "fx", "profileAsset": "night"},
                {"class": "TextMesh", "text": "7", "fontName": "digits.font", "richText": false}]})"}});
    const auto open = [&] {
        Open("views/sign.rgui");
        return std::pair(Get<Volume>(""), Get<TextMesh>(""));
    };
    const auto [early, earlyText] = open();
    EXPECT_TRUE(!early->isGlobal && early->weight == 0.5f && !early->GetProfileInUse());
    EXPECT_TRUE(!earlyText->GetFont() && !earlyText->IsRichText());

    const BundlePtr profiles = LoadBundle("fx");
    const BundlePtr fonts = LoadBundle("uis/fonts_bundle");
    const auto [late, lateText] = open();
    EXPECT_EQ(late->GetProfileInUse(), profiles->LoadAsset<VolumeProfile>("night"));
    EXPECT_EQ(lateText->GetFont(), fonts->LoadAsset<Font>("digits.font"));
    EXPECT_FALSE(early->GetProfileInUse() || earlyText->GetFont());
}

TEST_F(WrappersTest, ScriptsCastRaysAtCollidersAndWriteOnTextMeshes) {
    Show(R"({"components": [{"class": "BoxCollider", "center": [0, 0, 10], "size": [2, 2, 4]},
                            {"class": "TextMesh", "text": "gate"}]})");
    Run(R"(
        local ray = Vellum.Ray.New(view.transform.position, Vellum.Vector3.New(0, 0, 1))
        Vellum.Physics.SyncTransforms()
        local isHit, hit = Vellum.Physics.Raycast(ray)
        assert(isHit and math.abs(hit.distance - 8) < 0.01 and hit.collider == view:GetComponent(Vellum.BoxCollider))
        assert(not Vellum.Physics.Raycast(ray, 7))

        local sign = view:GetComponent(Vellum.TextMesh)
        assert(sign.text == "gate")
        sign.text = "open"
        assert(sign.text == "open"))");
}

}  // namespace
}  // namespace Lightfoot
