#include "client/widgets/layout/circle_layout_group.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "tests/support/widget_test.h"

namespace Lightfoot {
namespace {

class CircleLayoutTest : public WidgetTest {
protected:
    /// A group of the settings with that many children of 20 by 10.
    void ShowCircle(std::string_view settings, int count) {
        std::string children;
        for (int child = 0; child < count; ++child) {
            children += Format(R"({0}{{"name": "C{1}", "components": [{{"class": "RectTransform",
                                    "sizeDelta": [20, 10], "anchorMin": [0, 0], "anchorMax": [0, 0]}}]}})",
                               child == 0 ? "" : ", ", child);
        }
        Start({{"ui/circle.prefab", Format(R"({{"components": [{{"class": "RectTransform", "sizeDelta": [10, 10]}},
                           {{"class": "CircleLayoutGroup", {0}}}], "children": [{1}]}})",
                                           settings, children)}});
        Open("circle.prefab");
        Step();
    }

    /// The children's angles in whole degrees, counter-clockwise from the x axis, and their distance from the middle.
    std::string DescribePlaces() const {
        std::string places;
        for (const Handle<Transform>& child : view->GetTransform()->GetChildren()) {
            // Rounded first, so that a sine of almost 0 below the axis does not turn 180 degrees into -180.
            const auto round = [](float value) { return std::round(value * 1000.0f) / 1000.0f + 0.0f; };
            const Vector2 place{round(child->GetLocalPosition().x), round(child->GetLocalPosition().y)};
            const float degrees = std::atan2(place.y, place.x) / kDegToRad;
            places += Format("{0}{1:0.0}@{2:0}", places.empty() ? "" : " ", degrees, place.Magnitude());
        }
        return places;
    }
};

TEST_F(CircleLayoutTest, ChildrenSpreadOverTheCircleOrAlongTheSector) {
    struct Case {
        const char* settings;
        int count;
        const char* places;
    };
    const Case cases[] = {
        {R"("radius": 100, "initAngle": 90)", 4, "90.0@100 180.0@100 -90.0@100 0.0@100"},
        {R"("mode": "Sector", "radius": 100, "sectorAngle": 90)", 3, "0.0@100 45.0@100 90.0@100"},
        {R"("mode": "Sector", "radius": 100, "sectorAngle": 90, "sectorAlignCenter": true)", 3,
         "22.5@100 45.0@100 67.5@100"},
        {R"("mode": "Sector", "radius": 100, "sectorAngle": 90, "sectorClockwise": false)", 3,
         "0.0@100 -45.0@100 -90.0@100"},
        {R"("mode": "Sector", "radius": 100, "initAngle": 30, "sectorAngle": 90)", 1, "30.0@100"},
        // Half a radian apart, whatever the sector, and centred on its middle when aligned.
        {R"("mode": "Sector", "radius": 100, "keepRadLen": true, "keepRadLenVal": 50, "sectorAngle": 10)", 2,
         "0.0@100 28.6@100"},
        {R"("mode": "Sector", "radius": 100, "keepRadLen": true, "keepRadLenVal": 50, "sectorAngle": 90,
            "sectorAlignCenter": true)",
         3, "16.4@100 45.0@100 73.6@100"},
        // Without a radius there is no arc to keep: all sit in the middle, where a division would have left NaN.
        {R"("mode": "Sector", "keepRadLen": true, "keepRadLenVal": 50, "sectorAngle": 90)", 3, "0.0@0 0.0@0 0.0@0"},
    };
    for (const Case& test : cases) {
        ShowCircle(test.settings, test.count);
        EXPECT_EQ(DescribePlaces(), test.places) << test.settings;
        StopClient();
    }
}

TEST_F(CircleLayoutTest, ScriptsReadTheSettingsAndTurnTheCircle) {
    ShowCircle(R"("radius": 50, "keepRadLen": true, "sectorAngle": 90)", 2);
    Run("circle = view:GetComponent(CircleLayoutGroup); circle:SetInitAngle(90)");
    EXPECT_EQ(Eval<std::string>(R"(table.concat({circle:GetRadius(), circle:GetKeepRadLen(),
                                    circle:GetSectorClockwise(), circle:GetSectorAlignCenter(), circle:GetInitAngle(),
                                    tostring(circle:IsEnabled()), circle:GetGameObject().name}, " "))"),
              "50 1 1 0 90 true circle(Clone)");
    EXPECT_EQ(DescribePlaces(), "90.0@50 -90.0@50");
    // The size asked for spans the children: 100 high with their halves beyond the ends.
    const LayoutElementSize height = LayoutRebuilder::Measure(*view->GetRectTransform(), 1);
    EXPECT_EQ(height.minSize, 50.0f);
    EXPECT_NEAR(height.preferredSize, 110.0f, 1e-3f);
}

}  // namespace
}  // namespace Lightfoot
