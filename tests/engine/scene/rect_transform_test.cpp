/*
 * Checks how a rectangle's anchors, offsets, pivot, size and position depend on each other and on
 * the parent. The fixture makes a screen of 400 by 200 around the origin, and most tests hang a
 * stretched panel in it whose numbers can be worked out by hand. Probes are added where it matters
 * who hears of a new size. Adding a probe notes Awake and Enable, so those tests empty the list
 * before they change a rectangle.
 */
#include "tests/engine/scene/probe.h"

namespace Vellum {
namespace {

class RectTransformTest : public SceneTest {
protected:
    RectTransformTest() { screen->SetSizeDelta({400, 200}); }

    static Handle<RectTransform> MakeRect(std::string_view name, const Handle<Transform>& parent) {
        const Handle<RectTransform> rect = GameObject::CreateWithRect(name)->GetRectTransform();
        rect->SetParent(parent, false);
        return rect;
    }

    // Insets the rectangle by 10 on the left, 20 at the bottom, 30 on the right and 40 at the top.
    // Offsets are measured from the anchors, so the anchors are set first. In the screen this
    // gives 360 by 140.
    static Handle<RectTransform> MakeStretched(std::string_view name, const Handle<Transform>& parent) {
        const Handle<RectTransform> rect = MakeRect(name, parent);
        rect->SetAnchorMin(Vector2::kZero);
        rect->SetAnchorMax(Vector2::kOne);
        rect->SetOffsetMin({10, 20});
        rect->SetOffsetMax({-30, -40});
        return rect;
    }

    // Made by its initializer before the constructor's body runs, which then sets its size.
    Handle<RectTransform> screen = MakeRect("screen", {});
};

TEST_F(RectTransformTest, CouplesAllItsValues) {
    const Handle<RectTransform> panel = MakeStretched("panel", screen);
    // The size delta is the upper offset less the lower one: -30 - 10 = -40 and -40 - 20 = -60.
    // The anchored position is that of the pivot, here the middle: 10 - 20 = -10 and 20 - 30 =
    // -10. The corners run from the lower left over the upper left to the lower right.
    EXPECT_EQ(panel->GetSizeDelta(), (Vector2{-40, -60}));
    EXPECT_EQ(panel->GetAnchoredPosition(), (Vector2{-10, -10}));
    EXPECT_THAT(panel->GetWorldCorners(),
                ElementsAre(Vector3{-190, -80}, Vector3{-190, 60}, Vector3{170, 60}, Vector3{170, -80}));

    // A new pivot keeps size and anchored position, so the rectangle itself moves. The pivot now
    // hangs from the parent's upper left corner: -200 - 10 = -210 and 100 - 10 = 90.
    panel->SetPivot({0, 1});
    EXPECT_EQ(panel->GetRect(), (Rect{0, -140, 360, 140}));
    EXPECT_EQ(panel->GetLocalPosition(), (Vector3{-210, 90, 0}));

    panel->SetPosition({0, 0, 7});
    EXPECT_EQ(panel->GetAnchoredPosition3D(), (Vector3{200, -100, 7}));
    panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
    EXPECT_EQ(panel->GetSize(), (Vector2{50, 140}));
    EXPECT_EQ(panel->GetLocalPosition(), (Vector3{0, 0, 7}));

    // The right edge lies at 200 - 5 = 195 and the left one 30 before it, at 165. The lower edge
    // lies at -100 + 10 = -90. The depth of 7 stays.
    panel->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 5, 30);
    panel->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Bottom, 10, 20);
    EXPECT_EQ(panel->GetWorldCorners()[0], (Vector3{165, -90, 7}));
}

TEST_F(RectTransformTest, ResizingTellsOnlyTheStretchedAndOnlyOnceAllIsInPlace) {
    const Handle<RectTransform> panel = MakeStretched("panel", screen);
    const Handle<RectTransform> inner = MakeStretched("inner", panel);
    const Handle<RectTransform> badge = MakeRect("badge", screen);
    badge->SetAnchorMin(Vector2::kOne);
    badge->SetAnchorMax(Vector2::kOne);
    for (const Handle<RectTransform>& rect : {screen, panel, inner, badge}) {
        rect->GetGameObject()->AddComponent<Probe>();
    }
    TakeCalls();

    Vector2 innerSize;
    // Reads the innermost size during the first call of the round, when it must already be final:
    // 800 - 40 - 40 = 720 and 600 - 60 - 60 = 480.
    Probe::actions["screen.Resize"] = [&] { innerSize = inner->GetSize(); };
    screen->SetSizeDelta({800, 600});
    screen->SetSizeDelta({800, 600});
    screen->SetAnchoredPosition({1, 1});
    // Setting the same size again and moving the screen bring no calls. The badge hangs from a
    // single point, so it moves to the new corner at (400, 300) plus the screen's shift of (1, 1),
    // but keeps its size and hears nothing.
    EXPECT_THAT(TakeCalls(), ElementsAre("screen.Resize", "panel.Resize", "inner.Resize"));
    EXPECT_EQ(innerSize, (Vector2{720, 480}));
    EXPECT_EQ(badge->GetPosition(), (Vector3{401, 301, 0}));
}

TEST_F(RectTransformTest, APlacementAtOnceEndsWhereTheSettersDoAndTellsOnce) {
    const Handle<RectTransform> byParts = MakeStretched("byParts", screen);
    const Handle<RectTransform> atOnce = MakeStretched("atOnce", screen);
    MakeStretched("inner", atOnce)->GetGameObject()->AddComponent<Probe>();
    atOnce->GetGameObject()->AddComponent<Probe>();
    TakeCalls();

    byParts->SetAnchorMin({0.25f, 0});
    byParts->SetAnchorMax({0.75f, 1});
    byParts->SetAnchoredPosition3D({5, 6, 7});
    byParts->SetSizeDelta({-20, 30});
    byParts->SetPivot({0, 1});
    atOnce->SetPlacement({0.25f, 0}, {0.75f, 1}, {5, 6, 7}, {-20, 30}, {0, 1});
    // The inner probe was added first, yet the parent is told first, so the order is that of the
    // tree. Five values change in one call, and each rectangle hears of it once.
    EXPECT_THAT(TakeCalls(), ElementsAre("atOnce.Resize", "inner.Resize"));
    EXPECT_EQ(atOnce->GetLocalPosition(), byParts->GetLocalPosition());
    EXPECT_EQ(atOnce->GetRect(), byParts->GetRect());
    EXPECT_EQ(atOnce->GetAnchoredPosition3D(), (Vector3{5, 6, 7}));

    atOnce->SetPlacement({0.25f, 0}, {0.75f, 1}, {5, 6, 7}, {-20, 30}, {0, 1});
    // Differs in depth alone, which moves the rectangle without resizing it and so must not be
    // announced.
    atOnce->SetPlacement({0.25f, 0}, {0.75f, 1}, {5, 6, 8}, {-20, 30}, {0, 1});
    EXPECT_THAT(TakeCalls(), ElementsAre());
    EXPECT_EQ(atOnce->GetLocalPosition().z, 8);
}

TEST_F(RectTransformTest, ThePlacementStampRisesWithTheRectangleAlsoWhereThePoseStays) {
    const Handle<RectTransform> panel = MakeStretched("panel", screen);
    // With the pivots in the lower left corner, a change of the panel's upper offset moves neither
    // the panel's pivot nor the filler's. Only then can the third case resize the filler while its
    // pose stays.
    panel->SetPivot(Vector2::kZero);
    const Handle<RectTransform> badge = MakeRect("badge", panel);
    const Handle<RectTransform> filler = MakeStretched("filler", panel);
    filler->SetPivot(Vector2::kZero);
    filler->SetOffsetMin(Vector2::kZero);
    const struct {
        const char* name;
        const Handle<RectTransform>& watched;
        std::function<void()> change;
    } cases[] = {
        {"pivot at fixed anchors", badge, [&] { badge->SetPivot({0, 1}); }},
        {"size at fixed anchors", badge, [&] { badge->SetSizeDelta({10, 10}); }},
        {"a parent that stretches it", filler, [&] { panel->SetOffsetMax({-50, -40}); }},
    };
    for (const auto& [name, watched, change] : cases) {
        SCOPED_TRACE(name);
        const uint32_t pose = watched->GetPoseVersion();
        const uint32_t placement = watched->GetPlacementStamp();
        change();
        EXPECT_NE(watched->GetPlacementStamp(), placement);
        EXPECT_EQ(watched->GetPoseVersion(), pose);
    }
}

TEST_F(RectTransformTest, ReparentingKeepsEitherTheCornersOrTheOffsets) {
    const Handle<RectTransform> panel = MakeStretched("panel", screen);
    const Handle<RectTransform> box = MakeRect("box", screen);
    box->SetAnchoredPosition({30, 40});
    const RectTransform::Corners corners = panel->GetWorldCorners();

    panel->SetParent(box);
    EXPECT_EQ(panel->GetWorldCorners(), corners);

    const Vector2 offset = panel->GetOffsetMin();
    panel->SetParent(screen, false);
    EXPECT_EQ(panel->GetOffsetMin(), offset);
    // Inside the box of 100 by 100, keeping the corners takes a size delta of 360 - 100 = 260 by
    // 140 - 100 = 40. Back under the screen that delta is kept, which gives 400 + 260 = 660 by 200
    // + 40 = 240.
    EXPECT_EQ(panel->GetSize(), (Vector2{660, 240}));
}

TEST_F(RectTransformTest, TakesThePlaceOfAPlainTransform) {
    const Handle<GameObject> object = Make("plain", screen->GetGameObject());
    const Handle<Transform> plain = object->GetTransform();
    plain->SetLocalPosition({1, 2, 3});
    MakeRect("after", screen);
    const Handle<RectTransform> child = MakeStretched("child", plain);

    // The new transform takes over position, children and the place among the siblings, and the
    // old handle dies. Asking again returns the same one. Its size is 100 by 100, so the child
    // comes to 100 - 40 = 60 by 100 - 60 = 40.
    const Handle<RectTransform> rect = object->AddComponent<RectTransform>();
    EXPECT_FALSE(plain);
    EXPECT_EQ(object->AddComponent<RectTransform>(), rect);
    EXPECT_EQ(Names(screen->GetChildren()), "plain after");
    EXPECT_EQ(rect->GetPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(child->GetParent(), rect);
    EXPECT_EQ(child->GetSize(), (Vector2{60, 40}));
}

}  // namespace
}  // namespace Vellum
