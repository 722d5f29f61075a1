#include "client/korbelt/accordion.h"
#include "base/format.h"
#include "engine/ui/layout/layout_groups.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "tests/support/widget_test.h"

namespace Lightfoot {
namespace {

/// A header of 40 and a body of three lines of 20, 4 apart.
std::string Section(int index, bool isOn) {
    return Format(R"({{"name": "Header{0}", "components": [{{"class": "RectTransform"}}, {{"class": "Image"}},
          {{"class": "LayoutElement", "preferredHeight": 40}},
          {{"class": "AccordionElement", "isOn": {1}, "content": {{"$object": "Content/Body{0}"}}}}]}},
        {{"name": "Body{0}", "components": [{{"class": "RectTransform"}}, {{"class": "LayoutElement"}},
          {{"class": "VerticalLayoutGroup", "spacing": 4}}],
         "children": [
          {{"name": "A", "components": [{{"class": "RectTransform"}}, {{"class": "LayoutElement", "preferredHeight": 20}}]}},
          {{"name": "B", "components": [{{"class": "RectTransform"}}, {{"class": "LayoutElement", "preferredHeight": 20}}]}},
          {{"name": "C", "components": [{{"class": "RectTransform"}}, {{"class": "LayoutElement", "preferredHeight": 20}}]}}]}})",
                  index, isOn ? "true" : "false");
}

class AccordionTest : public WidgetTest {
protected:
    void SetUp() override {
        const std::string list = Format(R"({{"components": [{{"class": "RectTransform", "sizeDelta": [100, 100]}},
              {{"class": "ScrollRect", "content": {{"$object": "Content"}}, "viewport": {{"$object": ""}},
                "horizontal": false, "inertia": false}},
              {{"class": "Accordion", "transitionType": "Tween"}}],
            "children": [{{"name": "Content", "components": [
              {{"class": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1]}},
              {{"class": "VerticalLayoutGroup"}}, {{"class": "ContentSizeFitter", "verticalFit": "PreferredSize"}}],
              "children": [{0}, {1}, {2}]}}]}})",
                                        Section(0, false), Section(1, false), Section(2, false));
        Start({{"ui/accordion.prefab", list}});
        Open("accordion.prefab");
        Step(30);
    }

    float HeightOf(int body) const {
        return Find<LayoutElement>(Format("Content/Body{0}", body))->GetPreferredSize().y;
    }
    float SpacingOf(int body) const { return Find<VerticalLayoutGroup>(Format("Content/Body{0}", body))->spacing; }
};

TEST_F(AccordionTest, ASectionOpensOverItsDurationFromOneFrameAfterTheClick) {
    EXPECT_FALSE(Find<Transform>("Content/Body1")->GetGameObject()->IsActiveSelf());
    // The second header spans 40 to 80 from the top of the view, whose top is at 170.
    input.Click({160, 110});
    const Handle<GameObject> body = Find<Transform>("Content/Body1")->GetGameObject();
    for (int frame = 0; frame < 3 && !body->IsActiveSelf(); ++frame) {
        Step();
    }
    ASSERT_TRUE(body->IsActiveSelf());
    // The frame of the click is the tween's first; the next measures and stands at the start, and each frame after
    // moves 0.02 s of 0.3 on. A closed body has no spacing, so it measures 60 and then spreads its lines to 4.
    Step();
    EXPECT_EQ(HeightOf(1), 0.0f);
    for (int frame = 1; frame < 15; ++frame) {
        Step();
        EXPECT_NEAR(HeightOf(1), 60.0f * 0.02f * static_cast<float>(frame) / 0.3f, 0.01f) << frame;
        EXPECT_NEAR(SpacingOf(1), 4.0f * 0.02f * static_cast<float>(frame) / 0.3f, 0.001f) << frame;
    }
    Step();
    EXPECT_EQ(HeightOf(1), 60.0f);
    EXPECT_EQ(SpacingOf(1), 4.0f);
}

TEST_F(AccordionTest, AnOpeningSectionBelowTheViewGlidesUpUntilItsBottomMeetsTheViewsBottom) {
    Find<Korbelt::Accordion>("")->transitionDuration = 0.04f;
    Find<Korbelt::AccordionElement>("Content/Header1")->SetIsOn(true);
    const Handle<ScrollRect> scroll = Find<ScrollRect>("");
    // The tween ends within three frames. Three headers and one body: 180 high, 80 of them hidden, and the body ends
    // 140 from the top.
    Step(4);
    const float target = 1.0f - (140.0f - 100.0f) / 80.0f;
    // The view moves by 2.5 a second, a little less where the content is laid out anew under it.
    float last = scroll->GetVerticalNormalizedPosition();
    int glidingFrames = 0;
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        const float now = scroll->GetVerticalNormalizedPosition();
        EXPECT_LE(last - now, 0.05f + 1e-5f);
        glidingFrames += last - now > 0.04f ? 1 : 0;
        last = now;
    }
    EXPECT_NEAR(last, target, 0.005f);
    EXPECT_GT(glidingFrames, 5);
}

TEST_F(AccordionTest, AnInstantSectionOpensAtOnceAndAZeroDurationEndsAtItsFullHeight) {
    Find<Korbelt::Accordion>("")->transitionType = AccordionSettings::Transition::Instant;
    Find<Korbelt::AccordionElement>("Content/Header1")->SetIsOn(true);
    EXPECT_EQ(HeightOf(1), -1.0f);
    Find<Korbelt::AccordionElement>("Content/Header1")->SetIsOn(false);
    EXPECT_EQ(HeightOf(1), 0.0f);
    EXPECT_FALSE(Find<Transform>("Content/Body1")->GetGameObject()->IsActiveSelf());

    Find<Korbelt::Accordion>("")->transitionType = AccordionSettings::Transition::Tween;
    Find<Korbelt::Accordion>("")->transitionDuration = 0.0f;
    Find<Korbelt::AccordionElement>("Content/Header1")->SetIsOn(true);
    Step(3);
    // The height is what was measured, whatever the layout had then; before, a zero duration left NaN.
    EXPECT_GT(HeightOf(1), 59.0f);
    EXPECT_EQ(SpacingOf(1), 4.0f);
}

}  // namespace
}  // namespace Lightfoot
