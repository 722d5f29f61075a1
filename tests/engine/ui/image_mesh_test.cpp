/*
 * Checks the quads that BuildImageQuads makes for sliced, tiled and radially filled images,
 * without a canvas or rendering. Build supplies a common placement with its corner at the origin
 * and its pivot in the middle. Simple cases compare corners and texture coordinates, while the
 * radial test samples points with Covers and so does not depend on how a shape is cut into quads.
 */
#include "engine/ui/meshes/image_mesh.h"

#include <gtest/gtest.h>

#include "tests/support/log_capture.h"

namespace Vellum {
namespace {

constexpr Vector4 kWholeTexture{0, 0, 1, 1};
constexpr SpriteMetrics kPlain{.size = {10, 10}, .outerUV = kWholeTexture, .innerUV = kWholeTexture};
constexpr SpriteMetrics kFramed{
    .size = {10, 10}, .border = {2, 2, 2, 2}, .outerUV = kWholeTexture, .innerUV = {0.2f, 0.2f, 0.8f, 0.8f}};

// The result is a view that owns no quads. The tests read or copy what they need from it before
// they call Build again.
std::span<const ImageQuad> Build(const SpriteMetrics& sprite, const ImageStyle& style, Vector2 size) {
    return BuildImageQuads(sprite, style, {Rect::FromPositionSize({}, size), size, {0.5f, 0.5f}, "Banner"});
}

// Splits each quad along the diagonal from its first to its third corner. Corners must run
// clockwise, and a point exactly on an edge or on the diagonal counts as outside.
bool Covers(std::span<const ImageQuad> quads, Vector2 point) {
    const auto isRightOf = [&](Vector2 from, Vector2 to) {
        // The cross product is negative when the point lies to the right of the edge; being right
        // of three edges in turn means being inside a clockwise triangle.
        return (to.x - from.x) * (point.y - from.y) - (to.y - from.y) * (point.x - from.x) < 0;
    };
    const auto inTriangle = [&](Vector2 a, Vector2 b, Vector2 c) {
        return isRightOf(a, b) && isRightOf(b, c) && isRightOf(c, a);
    };
    return std::ranges::any_of(quads, [&](const ImageQuad& quad) {
        const auto& [a, b, c, d] = quad.positions;
        return inTriangle(a, b, c) || inTriangle(c, d, a);
    });
}

TEST(ImageMeshTest, KeepsAspectAndShrinksBordersThatDoNotFit) {
    SpriteMetrics wide = kPlain;
    wide.size = {200, 100};
    // An aspect of 2 to 1 in a square of 100 gives 100 by 50. The pivot of 0.5 halves the 50 left
    // over, so the image spans y from 25 to 75.
    const ImageQuad fitted = Build(wide, {.type = ImageType::Sliced, .preserveAspect = true}, {100, 100}).back();
    EXPECT_EQ(fitted.positions[0], (Vector2{0, 25}));
    EXPECT_EQ(fitted.positions[2], (Vector2{100, 75}));

    // Borders of 2 + 2 do not fit a width of 2, so they are halved to 1 each. The height of 30 has
    // room and keeps them at 2. Texture coordinates stay as they are, which squeezes the border
    // instead of cutting it.
    const std::span<const ImageQuad> slices = Build(kFramed, {.type = ImageType::Sliced}, {2, 30});
    ASSERT_EQ(slices.size(), 9u);
    EXPECT_EQ(slices[1].positions[0], (Vector2{0, 2}));
    EXPECT_EQ(slices[1].positions[2], (Vector2{1, 28}));
    EXPECT_EQ(slices[1].uvs[2], (Vector2{0.2f, 0.8f}));
}

TEST(ImageMeshTest, CutsTheLastTileOrLetsTheTextureRepeat) {
    const std::span<const ImageQuad> tiles = Build(kPlain, {.type = ImageType::Tiled}, {25, 10});
    ASSERT_EQ(tiles.size(), 3u);
    // 25 holds two and a half tiles of 10, so the third is 5 wide and shows half of the texture.
    EXPECT_EQ(tiles[2].positions[2], (Vector2{25, 10}));
    EXPECT_EQ(tiles[2].uvs[2], (Vector2{0.5f, 1}));

    SpriteMetrics repeating = kPlain;
    repeating.textureRepeats = true;
    // A texture that repeats needs no cutting: one quad can run its coordinates up to 2.5.
    EXPECT_EQ(Build(repeating, {.type = ImageType::Tiled}, {25, 10})[0].uvs[2], (Vector2{2.5f, 1}));

    SpriteMetrics hollow = kFramed;
    // Borders of 2 use up a sprite of 4, which leaves no middle to tile, just the four corners.
    hollow.size = {4, 4};
    EXPECT_EQ(Build(hollow, {.type = ImageType::Tiled}, {4, 4}).size(), 4u);
}

TEST(ImageMeshTest, KeepsTilesWithinTheVertexBudget) {
    LogCapture log;
    // Tiles of 10 would make 1000 * 20 quads, or 80000 vertices. Larger tiles bring that to 18 *
    // 901 quads, or 64872 vertices, within the limit of 65000.
    EXPECT_EQ(Build(kPlain, {.type = ImageType::Tiled}, {10000, 200}).size(), 18u * 901u);
    for (const SpriteMetrics& sprite : {kPlain, kFramed}) {
        // Extreme sizes must neither overflow the tile count nor end with no quads.
        for (const Vector2 size : {Vector2{1e9f, 5}, Vector2{5, 1e9f}, Vector2{1e30f, 1e30f}}) {
            const size_t count = Build(sprite, {.type = ImageType::Tiled}, size).size();
            EXPECT_TRUE(count > 0 && count * 4 <= 65000) << count;
        }
    }
    // One warning for the first build and one for each of the two sprites at three sizes make
    // seven.
    EXPECT_EQ(log.Count("Too many sprite tiles on Image \"Banner\"."), 7);
}

TEST(ImageMeshTest, RadialFillsCoverExactlyTheSweptAngle) {
    // Describes a fill by the point it turns about and the angle at which a clockwise sweep
    // starts. Angles are counted from the x axis, counter-clockwise.
    struct Sweep {
        ImageFillMethod method;
        int origin;
        Vector2 pivot;
        float startDegrees;
        float spanDegrees;
        Vector2 size;
    };
    for (const Sweep& sweep : {Sweep{ImageFillMethod::Radial90, 0, {0, 0}, 90, 90, {10, 10}},
                               Sweep{ImageFillMethod::Radial90, 1, {0, 10}, 0, 90, {10, 10}},
                               Sweep{ImageFillMethod::Radial180, 0, {10, 0}, 180, 180, {20, 10}},
                               Sweep{ImageFillMethod::Radial180, 3, {10, 10}, 270, 180, {10, 20}},
                               Sweep{ImageFillMethod::Radial360, 0, {10, 10}, 270, 360, {20, 20}},
                               Sweep{ImageFillMethod::Radial360, 2, {10, 10}, 90, 360, {20, 20}}}) {
        for (const bool clockwise : {true, false}) {
            // The smallest amount lies below the first sample, so nothing may be covered; at 1
            // each sample must be.
            for (const float amount : {0.0005f, 0.1f, 0.3f, 0.5f, 0.7f, 0.9f, 1.0f}) {
                const ImageStyle style{ImageType::Filled, false, sweep.method, amount, sweep.origin, clockwise};
                const std::span<const ImageQuad> quads = Build(kPlain, style, sweep.size);
                // The odd start keeps samples off the edges of the fill, where Covers would say
                // no. Near an amount of 0.1, for instance, they fall at 0.093 and 0.133.
                for (float share = 0.013f; share < 1; share += 0.04f) {
                    const float angle = (sweep.startDegrees - share * sweep.spanDegrees) * kDegToRad;
                    // A radius of 9 stays inside the shape, which reaches at least 10 from the
                    // pivot. A counter-clockwise fill starts at the far end of the sweep, hence 1
                    // - share.
                    EXPECT_EQ(Covers(quads, sweep.pivot + Vector2{std::cos(angle), std::sin(angle)} * 9.0f),
                              (clockwise ? share : 1 - share) < amount)
                        << EnumName(sweep.method) << " from " << sweep.origin << " by " << amount << " at " << share;
                }
            }
        }
    }
}

}  // namespace
}  // namespace Vellum
