/*
 * Drives components that change a node over time, from moving labels to a frame rate sampler, by
 * stepping frames of chosen length and reading the node back. Views are built from JSON, and the
 * components are then reached by node name. Some motions run from static values that hold a phase
 * or counter, so their tests read that value before a step and compare it with what the step
 * shows. The last test reads a record straight from bytes.
 */
#include <gmock/gmock.h>

#include "client/actors/motion/rgui_tweens.h"
#include "client/shell/srp_player_prefs.h"
#include "engine/scene/time.h"
#include "tests/client/rgui/read_item.h"
#include "tests/support/template_test.h"

namespace Lightfoot {
namespace {

using namespace std::string_view_literals;
using TweensTest = TemplateTest;

TEST_F(TweensTest, AMarqueeMovesOnceItsBoxIsLongEnoughWithATravelFromTheOverhang) {
    Show(R"({"children": [{"name": "Label", "components": [{"class": "RectTransform", "sizeDelta": [80, 20]},
        {"class": "FloatTween", "is_hor": true, "text_length_move": 100, "adaptationWidthOrHeightMove": true}]}]})");
    RGUINode& label = Find("Label");
    const Vector3 start = label.transform->GetLocalPosition();
    Step(30);
    EXPECT_EQ(label.transform->GetLocalPosition(), start);

    // The box crosses the threshold of 100 while the view is live, so the component has to notice
    // the new size by itself within the ten frames.
    label.rectTransform->SetSizeDelta({120.0f, 20.0f});
    Step(10);
    const auto& tween = Find<RGUIFloatTween>("Label", ComType::FloatTween);
    EXPECT_TRUE(tween.motion.do_move);
    EXPECT_EQ(tween.motion.settings.distance, 18.0f);
    // The tweens step after the updates, so a frame shows the phase of the frame before.
    const float phase = RGUIFloatTween::shared.floatValue;
    Step();
    EXPECT_NEAR(label.transform->GetLocalPosition().x - start.x, phase * 18.0f, 1e-4f);
    EXPECT_NE(label.transform->GetLocalPosition(), start);

    label.rectTransform->SetSizeDelta({60.0f, 20.0f});
    Step(10);
    EXPECT_EQ(label.transform->GetLocalPosition(), start);
}

TEST_F(TweensTest, AMarqueeMovesInTheLanguagesItNamesAndNeverInTheUnstoredOne) {
    // Switching the label off and on makes the component judge the language again.
    const auto moves = [&](int language) {
        SRPPlayerPrefs::SetInt("UseLanguage", language);
        Find("Label").SetGoActive(false);
        Find("Label").SetGoActive(true);
        return Find<RGUIFloatTween>("Label", ComType::FloatTween).motion.do_move;
    };
    Show(R"({"children": [{"name": "Label", "components": [{"class": "RectTransform"},
        {"class": "FloatTween", "zh": true, "th": true, "en": true}]}]})");
    EXPECT_TRUE(moves(0));
    EXPECT_FALSE(moves(2));
    EXPECT_TRUE(moves(3));
    EXPECT_FALSE(moves(4));
    EXPECT_TRUE(moves(5));
    EXPECT_FALSE(moves(-1));
}

TEST_F(TweensTest, WobblersRunThroughTheTableTwiceThenRestUntilTheCounterPassesTheEnd) {
    Show(R"({"children": [{"name": "Bell", "components": [{"class": "RotateFloatTween"}]}]})");
    // The counter is static and may have moved on already, so it is set to the start before the
    // frames are counted.
    RGUIRotateFloatTween::shared.rotateFloatValue = 0;
    const auto& table = Korbelt::RotateFloatTweenShared::rotateVal;
    std::vector<float> angles;
    for (int frame = 0; frame < 80; ++frame) {
        // Read before the step, as the step both shows this entry and moves the counter on. Counts
        // 0 to 33 run through the 17 entries twice, so 20 shows entry 3; 34 to 68 rest at zero.
        const int count = RGUIRotateFloatTween::shared.rotateFloatValue;
        Step();
        const float z = Find("Bell").transform->GetLocalEulerAngles().z;
        // Euler angles come back from 0 to 360, so 350 is turned into -10 to match the signed
        // table.
        angles.push_back(z > 180.0f ? z - 360.0f : z);
        if (count < 34) {
            EXPECT_NEAR(angles.back(), table[static_cast<size_t>(count % 17)], 1e-3f) << count;
        } else if (count <= 68) {
            EXPECT_NEAR(angles.back(), 0.0f, 1e-3f) << count;
        }
    }
    EXPECT_LT(RGUIRotateFloatTween::shared.rotateFloatValue, 68);

    Find("Bell").SetGoActive(false);
    EXPECT_EQ(RGUIRotateFloatTween::shared.rotateBehaviourCount, 0);
    EXPECT_FALSE(RGUIRotateFloatTween::shared.calcVal.IsActive());
}

TEST_F(TweensTest, ADelayedSwitchOffCountsRealTimeFromEachEnable) {
    Show(R"({"children": [{"name": "Toast", "components": [{"class": "DelaySetDisactive", "delayTime": 2}]}]})");
    Time::SetTimeScale(0.1f);
    Advance(1500ms);
    Find("Toast").SetGoActive(false);
    Find("Toast").SetGoActive(true);
    // The delay starts again at the second enable: 1.9 s is short of 2, though 3.4 s have passed
    // since the first. In scaled time even the full 3.6 s would count as 0.36.
    Advance(1900ms);
    EXPECT_TRUE(Find("Toast").GetGameObject()->IsActiveSelf());
    Advance(200ms);
    EXPECT_FALSE(Find("Toast").GetGameObject()->IsActiveSelf());
    Time::SetTimeScale(1.0f);
}

TEST_F(TweensTest, ASamplerReportsTheRateOfEachPeriodAndCapsAHitch) {
    Show(R"({"components": [{"class": "FPSSampler", "samplePeriod": 1}]})");
    Run(R"(rates = {} view:GetComponent(FPSSampler).FPSEvent:AddListener(function(rate) rates[#rates + 1] = rate end))");
    Find<RGUIFPSSampler>("", ComType::FPSSampler).sampler.Restart();
    const auto thirtieth = std::chrono::nanoseconds(1'000'000'000 / 30);
    // Thirty thirtieths in floats may fall a hair short of the period.
    Step(29, thirtieth);
    EXPECT_EQ(Eval<int>("#rates"), 0);
    Step(2, thirtieth);
    EXPECT_EQ(Eval<std::string>("#rates .. ' ' .. rates[1]"), "1 30");

    // A hitch of two seconds counts as a tenth, so a period holds it and 27 frames of a thirtieth.
    Find<RGUIFPSSampler>("", ComType::FPSSampler).sampler.Restart();
    Step(1, 2s);
    Step(26, thirtieth);
    // Still the one rate from before, as 0.1 + 26 / 30 is about 0.967 s. Uncapped, the hitch alone
    // would have filled the period.
    EXPECT_EQ(Eval<int>("#rates"), 1);
    Step(2, thirtieth);
    EXPECT_EQ(Eval<std::string>("#rates .. ' ' .. rates[2]"), "2 28");
}

TEST(TweenRecordTest, AMarqueeRecordHoldsFifteenBytesWithFlagsThatAreTrueOnlyAsOne) {
    // Two floats, six flags and a last byte make 4 + 4 + 6 + 1 = 15. The flag for zh holds 2 and
    // must read as false.
    const auto item =
        ReadItem<FloatTweenItem>(ToBytes("\x00\x00\x20\x41\x00\x00\xc8\x42\x01\x02\x01\x00\x01\x01\x0c"sv));
    EXPECT_EQ(item.distance, 10.0f);
    EXPECT_EQ(item.text_length_move, 100.0f);
    EXPECT_TRUE(item.is_hor && !item.zh && item.th && !item.id && item.en && item.adaptationWidthOrHeightMove);
    EXPECT_EQ(item.extendedWidthOrHeight, 12);
}

}  // namespace
}  // namespace Lightfoot
