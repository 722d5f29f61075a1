/*
 * Checks the components that keep interface plates on top of scene objects. Record tests decode
 * their bytes; the fixture then builds up to three coloured plates, one actor for each and a main
 * camera, and links them by script. The tests move the actors, render, and compare the plates'
 * place, size and sorting order with the camera's own projection, partly by pixels. A last test
 * uses a view of its own for the follower that maps a second camera's picture onto an area, which
 * places its node only when something moved or a flush was asked for.
 */
#include <gmock/gmock.h>

#include <cstring>

#include "client/actors/interface/rgui_ui_followers.h"
#include "client/rgui/core/records/rgui_com_data_pool.h"
#include "engine/ui/canvas/canvas.h"
#include "tests/client/rgui/read_item.h"
#include "tests/support/log_capture.h"
#include "tests/support/template_test.h"

namespace Lightfoot {
namespace {

TEST(RGUIUIFollowRecordTest, ReadsTheDistancesAndTheFightSceneLinks) {
    // Three floats of four bytes each. The values have exact binary forms, so they can be compared
    // without a tolerance.
    Bytes distances(12);
    const float values[] = {10.0f, 30.0f, 0.25f};
    std::memcpy(distances.data(), values, sizeof values);
    const auto distance = ReadItem<UIFollowDistanceItem>(distances);
    EXPECT_EQ(distance.minDistance, 10.0f);
    EXPECT_EQ(distance.maxDistance, 30.0f);
    EXPECT_EQ(distance.fadeTime, 0.25f);

    // Three unsigned 16-bit links, low byte first: 3, 1 is 0x103, and two bytes of 0xFF are 65535
    // rather than -1.
    const auto fight = ReadItem<UIFightSceneFollowItem>({1, 0, 0xFF, 0xFF, 3, 1});
    EXPECT_EQ(fight.targetLinkId, 1);
    EXPECT_EQ(fight.gameCameraLinkId, 0xFFFF);
    EXPECT_EQ(fight.canvasLinkId, 0x103);

    // The canvas link of this record is signed, unlike those above: 0xFE, 0xFF is -2.
    EXPECT_EQ(ReadItem<UIFollowTargetItem>({0xFE, 0xFF}).canvasLinkId, -2);
}

TEST(RGUIUIFollowRecordTest, ABlockOfTheWrongSizeIsReportedUnderItsPoolAndKept) {
    LogCapture log;
    // Two distance records, the second a byte longer than its fields.
    Bytes block{12, 0, 0, 0};
    block.resize(16, 0);
    // The first record ends at 4 + 12 = 16. This length of 13 takes the second to 16 + 4 + 13 =
    // 33, the size of the block, so both numbers in the error are equal and the fault lies in the
    // record's 13 bytes against 12 bytes of fields.
    block.insert(block.end(), {13, 0, 0, 0});
    block.resize(33, 0);
    RGUIComDataPool<UIFollowDistanceItem> pool;
    pool.ReadBuffer({.count = 2, .bytes = block, .offset = 0}, {}, "RGUIUIFollowDistanceComDataPool");
    EXPECT_EQ(pool.GetCount(), 2u);
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr(
                                      "[RGUIUIFollowDistanceComDataPool] ReadBuffer，反序列化失败! 33, 33, 个数：2")));
}

/// Plates over scene objects, seen by a main camera at the origin that looks along +z and draws nothing itself.
class RGUIUIFollowTest : public TemplateTest {
protected:
    // The render pipeline, which records the main camera, comes with the project's content.
    RGUIUIFollowTest() { addsProjectContent = true; }

    // The word PLATES is a placeholder that ShowPlates replaces with the plates' own text. The
    // panel's order of 20 is the base of the plates' orders.
    static constexpr std::string_view kPlates = R"({"components": [{"class": "RectTransform"}], "children": [
      {"name": "Panel", "components": [{"class": "RectTransform", "sizeDelta": [64, 64]}, {"class": "Canvas",
          "overrideSorting": true, "sortingOrder": 20}],
        "children": [PLATES]}]})";

    /// A plate of 8 by 8 pixels, with its own canvas, that shrinks from 10 to 30 units.
    static std::string Plate(std::string_view name, std::string_view color, float fadeTime) {
        // Doubled braces come out as single ones; only {0}, {1} and {2} are filled in.
        return Format(R"({{"name": "{0}", "components": [{{"class": "RectTransform", "sizeDelta": [8, 8]}},
            {{"class": "Image", "color": "{1}"}}, {{"class": "Canvas"}}, {{"class": "UIFollowTarget", "canvas": "Panel"}},
            {{"class": "UIFollowDistance", "minDistance": 10, "maxDistance": 30, "fadeTime": {2}}}]}})",
                      name, color, fadeTime);
    }

    /// Without fading unless asked.
    void ShowPlates(std::initializer_list<std::string_view> names, float fadeTime = 0.0f) {
        // There are three colours, so at most three names may be given. A plate's colour and its
        // actor's index both follow the sequence of the names.
        std::string plates;
        const char* colors[] = {"#FF0000", "#00FF00", "#0000FF"};
        size_t index = 0;
        for (const std::string_view name : names) {
            plates += (index == 0 ? "" : ", ") + Plate(name, colors[index], fadeTime);
            ++index;
        }
        std::string json(kPlates);
        json.replace(json.find("PLATES"), 6, plates);
        Show(json);
        const Handle<GameObject> eye = GameObject::Create("Eye");
        // The tag marks this camera as the main one, through which the plates are placed.
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<Camera>();
        camera->cullingMask = 0;
        camera->clearFlags = CameraClearFlags::Nothing;
        camera->depth = -10.0f;
        GetLua().SetGlobal("camera", camera);
        for (const std::string_view name : names) {
            const Handle<GameObject> actor = GameObject::Create(std::string(name));
            actors.push_back(actor->GetTransform());
            GetLua().SetGlobal("actor", actor);
            // Each plate has two components that need the actor: one for its place on the screen,
            // one for its size by distance.
            Run(Format(R"(
                local node = view.transform:Find("Panel/{0}")
                local plate = node:GetComponent(UIFollowTarget)
                plate.Target = actor.transform
                node:GetComponent(UIFollowDistance).TargetTransform = actor.transform
            )",
                       name));
        }
        // The main camera counts from its first turn.
        Render();
    }

    Transform& PlateOf(std::string_view name) { return *Find(Format("Panel/{0}", name)).transform; }

    // The expected place comes from the camera itself; the depth is dropped.
    Vector2 ScreenPointOf(const Transform& actor) const { return camera->WorldToScreenPoint(actor.GetPosition()).XY(); }

    Handle<Camera> camera;
    std::vector<Handle<Transform>> actors;
};

TEST_F(RGUIUIFollowTest, APlateStaysOnItsMovingActorInTheFrameThatDrawsItAndKeepsItsPlaceBehindTheCamera) {
    ShowPlates({"Hero"});
    Transform& plate = PlateOf("Hero");
    for (int frame = 0; frame < 10; ++frame) {
        // The actor goes from -2 to 1.6 in steps of 0.4, at a fixed 15 units in front of the
        // camera.
        actors[0]->SetPosition({-2.0f + 0.4f * static_cast<float>(frame), 1.0f, 15.0f});
        Render();
        const Vector2 expected = ScreenPointOf(*actors[0]);
        ASSERT_EQ(plate.GetPosition().XY(), expected) << frame;
        // The picture of this very frame shows it there.
        ASSERT_TRUE(PixelIs(static_cast<int>(expected.x), static_cast<int>(expected.y), Color::kRed)) << frame;
    }
    SaveFrame();

    const Vector3 kept = plate.GetPosition();
    // The camera is at the origin and looks along +z, so this point is behind it.
    actors[0]->SetPosition({0.0f, 0.0f, -5.0f});
    Render();
    EXPECT_EQ(plate.GetPosition(), kept);
    Run(R"(view.transform:Find("Panel/Hero"):GetComponent(UIFollowTarget):SetIsFixVisible(true))");
    Render();
    EXPECT_NE(plate.GetPosition(), kept) << "a fixed plate follows wherever the actor is";
}

TEST_F(RGUIUIFollowTest, APlateIsWholeAtTheLeastDistanceHalfAtTheGreatestAndGoneBeyondWithoutFading) {
    ShowPlates({"Hero"});
    Transform& plate = PlateOf("Hero");
    // Each call starts from the size that the call before left, so the sequence of the checks
    // below matters: 30.5 hides the plate before 12.5 brings it back.
    const auto scaleAt = [&](float distance) {
        actors[0]->SetPosition({0.0f, 0.0f, distance});
        Render();
        return plate.GetLocalScale().x;
    };
    EXPECT_EQ(scaleAt(10.0f), 1.0f);
    EXPECT_EQ(scaleAt(30.0f), 0.5f) << "a fade time of 0 changes a shown size at once";
    // The size falls in a straight line from 1 at 10 units to 0.5 at 30, so halfway it is 0.75. At
    // 12.5 it is 1 - 0.5 * 2.5 / 20 = 0.9375.
    EXPECT_EQ(scaleAt(20.0f), 0.75f);
    EXPECT_EQ(scaleAt(30.5f), 0.0f);
    EXPECT_EQ(scaleAt(12.5f), 0.9375f) << "from nothing it pops in at once";
    EXPECT_EQ(scaleAt(5.0f), 1.0f);
    // The order is the panel's 20 plus a thousand times the size, which is 1 here.
    EXPECT_EQ(Find("Panel/Hero").canvas->GetSortingOrder(), 20 + 1000);
}

TEST_F(RGUIUIFollowTest, AChangeFromAShownSizeFadesOverTheRecordsFadeTime) {
    ShowPlates({"Hero"}, 0.2f);
    Transform& plate = PlateOf("Hero");
    actors[0]->SetPosition({0.0f, 0.0f, 10.0f});
    Render();
    EXPECT_EQ(plate.GetLocalScale().x, 1.0f);
    actors[0]->SetPosition({0.0f, 0.0f, 30.0f});
    Render();
    // One frame into the fade the size has left 1 but not yet reached 0.5.
    EXPECT_GT(plate.GetLocalScale().x, 0.5f);
    EXPECT_LT(plate.GetLocalScale().x, 1.0f);
    Step(20);
    EXPECT_NEAR(plate.GetLocalScale().x, 0.5f, 1e-5f);
}

TEST_F(RGUIUIFollowTest, NearerPlatesDrawOverFartherOnesAndEachChecksOnceInThreeFrames) {
    ShowPlates({"A", "B", "C"});
    // All three on one point of the screen, at three distances.
    actors[0]->SetPosition({0.0f, 0.0f, 12.0f});
    actors[1]->SetPosition({0.0f, 0.0f, 11.0f});
    actors[2]->SetPosition({0.0f, 0.0f, 25.0f});
    // A plate checks only once in three frames, so three frames let each of them catch up.
    Render();
    Render();
    Render();
    EXPECT_TRUE(PixelIs(32, 32, Color::kGreen)) << "B is nearest";
    const int orderA = Find("Panel/A").canvas->GetSortingOrder();
    // At 12 units A has a size of 0.95, B at 11 has 0.975 and C at 25 has 0.625. The orders follow
    // the sizes, so B draws over A and A over C.
    EXPECT_EQ(orderA, 20 + static_cast<int>(PlateOf("A").GetLocalScale().x * 1000.0f));
    EXPECT_GT(Find("Panel/B").canvas->GetSortingOrder(), orderA);
    EXPECT_LT(Find("Panel/C").canvas->GetSortingOrder(), orderA);

    actors[0]->SetPosition({0.0f, 0.0f, 10.5f});
    // Both go beyond the greatest distance of 30 and must vanish, while A stays in range.
    actors[1]->SetPosition({0.0f, 0.0f, 40.0f});
    actors[2]->SetPosition({0.0f, 0.0f, 40.0f});
    std::vector<int> hidden;
    for (int frame = 0; frame < 3; ++frame) {
        Render();
        // Counts how many of the two plates are gone after each frame, from 0 to 2.
        hidden.push_back(PlateOf("B").GetLocalScale().x == 0.0f ? 1 : 0);
        hidden.back() += PlateOf("C").GetLocalScale().x == 0.0f ? 1 : 0;
    }
    EXPECT_EQ(hidden.back(), 2);
    EXPECT_LT(hidden.front(), 2) << "not all in one frame";
    EXPECT_TRUE(PixelIs(32, 32, Color::kRed));
    SaveFrame();
}

TEST_F(RGUIUIFollowTest, AFightSceneFollowerMapsItsCamerasPictureOntoTheAreaAndOnlyWithFixedVisibility) {
    Show(R"({"components": [{"class": "RectTransform"}], "children": [
      {"name": "Area", "components": [{"class": "RectTransform", "sizeDelta": [32, 32]}, {"class": "Canvas"}],
        "children": [{"name": "Mark", "components": [{"class": "RectTransform"},
          {"class": "UIFightSceneFollow", "target": "Fighter", "gameCamera": "FightCamera", "canvas": "Area"}]}]},
      {"name": "Fighter", "components": [{"class": "Transform"}]},
      {"name": "FightCamera", "components": [{"class": "Transform"}, {"class": "Camera"}]}]})");
    auto& mark = Find<RGUIUIFightSceneFollow>("Area/Mark", ComType::UIFightSceneFollow);
    ASSERT_TRUE(mark.target && mark.gameCamera && mark.GetCanvas());
    // The camera stands ten units behind the fighter, which puts the fighter in the middle of its
    // picture.
    mark.gameCamera->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
    mark.target->SetPosition({0.0f, 0.0f, 0.0f});
    Transform& node = *Find("Area/Mark").transform;
    mark.SetIsFixVisible(true);
    mark.SetSceneSize(64.0f, 64.0f);
    mark.SetDesignScreen(32.0f, 32.0f);
    mark.SetOffValue({3.0f, -2.0f, 0.0f});
    mark.FlushCurPos();
    Step();
    // The fighter is in the middle of the camera's picture, so at the area's centre, scaled by 64 / 32, then offset.
    const Vector3 centre = RGUIUIFightSceneFollow::CalculateScreenPosition({0.0f, 0.0f, 0.0f}, mark.gameCamera,
                                                                           mark.GetCanvas(), Find("Area").rectTransform,
                                                                           64.0f, 64.0f, 3.0f, -2.0f, 32.0f, 32.0f);
    EXPECT_EQ(node.GetLocalPosition(), centre);
    // The middle of the picture adds nothing, whatever the scale of 64 / 32 = 2, so only the
    // offset of 3 and -2 is left.
    EXPECT_NEAR(centre.x, 3.0f, 1e-4f);
    EXPECT_NEAR(centre.y, -2.0f, 1e-4f);

    // Nothing moved, so nothing is placed until the positions are flushed.
    node.SetLocalPosition({9.0f, 9.0f, 0.0f});
    Step();
    EXPECT_EQ(node.GetLocalPosition(), (Vector3{9.0f, 9.0f, 0.0f}));
    // Flushing forces the node to be placed again although neither the camera nor the target
    // moved.
    mark.FlushCurPos();
    Step();
    EXPECT_EQ(node.GetLocalPosition(), centre);

    // Without fixed visibility the formula takes no scene size, which puts it at the origin.
    mark.SetIsFixVisible(false);
    mark.FlushCurPos();
    // A main camera is added and rendered once before the flush whose result is checked.
    const Handle<GameObject> eye = GameObject::Create("Eye");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>()->cullingMask = 0;
    Render();
    mark.FlushCurPos();
    Step();
    // The offset of 3 and -2 is gone as well, not only the mapped position.
    EXPECT_EQ(node.GetLocalPosition(), Vector3::kZero);

    // Without its camera it does nothing.
    mark.gameCamera = {};
    // Fixed visibility is on again and a flush is asked for, as when the node was placed before,
    // so only the absent camera can keep it where it is.
    mark.SetIsFixVisible(true);
    mark.FlushCurPos();
    node.SetLocalPosition({9.0f, 9.0f, 0.0f});
    Step();
    EXPECT_EQ(node.GetLocalPosition(), (Vector3{9.0f, 9.0f, 0.0f}));
}

}  // namespace
}  // namespace Lightfoot
