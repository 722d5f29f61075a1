/*
 * Checks scalar helpers, half floats and colour conversion at the places where rounding, wrapping
 * or odd input decides the result. The four-lane colour conversion is held to the plain one, byte
 * for byte.
 */
#include <gtest/gtest.h>

#include "base/random.h"
#include "engine/math/formatters.h"
#include "engine/math/lanes.h"

namespace Vellum {
namespace {

TEST(ScalarTest, SmoothDampArrivesWithoutPassingItsTarget) {
    float position = 0.0f;
    float velocity = 0.0f;
    EXPECT_NEAR(SmoothDamp(position, 10.0f, velocity, 1.0f, 0.5f), 2.6335f, 1e-3f);

    // So much speed would carry the value past 10 in one step; it must stop there and lose its
    // velocity.
    velocity = 500.0f;
    EXPECT_EQ(SmoothDamp(position, 10.0f, velocity, 1.0f, 0.5f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);

    for (int step = 0; step < 100; ++step) {
        // A hundred steps of 0.01 at a top speed of 2 cover about 2 units; the tolerance leaves
        // room for the start.
        position = SmoothDamp(position, 1000.0f, velocity, 0.1f, 0.01f, 2.0f);
    }
    EXPECT_NEAR(position, 2.0f, 0.4f);
}

TEST(ScalarTest, AnglesTakeTheShortWay) {
    EXPECT_EQ(DeltaAngle(350, 10), 20.0f);
    EXPECT_EQ(MoveTowardsAngle(10, 350, 5), 5.0f);
    // Adding 360 to so small a negative angle rounds to 360 itself, which must read as 0.
    EXPECT_EQ(NormalizeAngle(-1e-6f), 0.0f);
}

TEST(ScalarTest, HalfFloatsRoundToEven) {
    EXPECT_EQ(FloatToHalf(-2.0f), 0xC000);
    // At this size half floats are 2 apart, so 2049 is a tie between 2048 and 2050, and the even
    // mantissa wins.
    EXPECT_EQ(HalfToFloat(FloatToHalf(2049.0f)), 2048.0f);
    EXPECT_EQ(HalfToFloat(FloatToHalf(1e6f)), kInfinity);
    EXPECT_EQ(HalfToFloat(1), 0x1p-24f);
}

TEST(ColorTest, ConvertsToBytesAndFromText) {
    // 0.5 gives 127.5, which rounds to the even 128; NaN becomes 0.
    EXPECT_EQ(ToColor32({-1.0f, 0.5f, 7.0f, std::nanf("")}), (Color32{0, 128, 255, 0}));
    EXPECT_EQ(ParseHexColor("#f80"), (Color32{255, 136, 0, 255}));
    EXPECT_EQ(ParseHexColor("#0102Fe80"), (Color32{1, 2, 254, 128}));
    for (const char* text : {"", "#", "f80", "#12345", "#12g", "#-1-1-1", "#0102030405"}) {
        EXPECT_FALSE(ParseHexColor(text)) << text;
    }
}

TEST(ColorTest, ConvertsFourLanesToTheSameBytes) {
    const auto expectSame = [](Color color) {
        EXPECT_EQ(ToColorWord(ToLanes(color)), std::bit_cast<uint32_t>(ToColor32(color)))
            << color.r << " " << color.g << " " << color.b << " " << color.a;
    };
    const float nan = std::nanf("");
    expectSame({-0.0f, 0.0f, nan, -nan});
    expectSame({kInfinity, -kInfinity, 1.0f, 0x1p-149f});
    expectSame({-1.0f, 7.0f, std::nextafter(1.0f, 2.0f), std::nextafter(0.0f, -1.0f)});
    // Around every step between two bytes, where rounding half to even decides.
    for (int step = 0; step <= UINT8_MAX; ++step) {
        const float half = (step + 0.5f) / kFullChannel;
        expectSame({half, std::nextafter(half, 0.0f), std::nextafter(half, 1.0f), step / kFullChannel});
    }
    Random random(7);
    for (int index = 0; index < 10000; ++index) {
        // Random bits also give infinities, NaNs and huge values.
        const auto any = [&] { return std::bit_cast<float>(random.NextUInt()); };
        expectSame({any(), any(), random.NextFloat(), random.NextFloat() * 1.5f - 0.25f});
    }
}

}  // namespace
}  // namespace Vellum
