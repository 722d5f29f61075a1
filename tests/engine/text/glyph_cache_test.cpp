/*
 * Checks that a glyph lookup answers from the very set and character asked for, although the cache
 * remembers recent finds. Most checks compare addresses, since an equal glyph of another set would
 * be wrong too.
 */
#include "engine/text/glyph_cache.h"

#include <gtest/gtest.h>

namespace Vellum {
namespace {

GlyphSet MakeSet(std::initializer_list<std::pair<char32_t, int>> advances) {
    GlyphSet set;
    for (const auto& [character, advance] : advances) {
        set.glyphs[character].advance = advance;
    }
    return set;
}

TEST(GlyphCacheTest, ALookupFindsTheGlyphOfItsOwnSetAndCharacter) {
    // Characters 1024 apart share a place among the glyphs found last.
    constexpr char32_t kSharing = U'a' + 1024;
    GlyphCache cache(MakeSet({}));
    GlyphSet first = MakeSet({{U'a', 5}, {kSharing, 6}});
    // In the second round each lookup finds the place last taken by the other character, and must
    // not return that one's glyph.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(&cache.GetGlyph(first, U'a'), &first.glyphs.at(U'a'));
        EXPECT_EQ(&cache.GetGlyph(first, kSharing), &first.glyphs.at(kSharing));
    }
    EXPECT_EQ(cache.GetGlyph(first, U'b').advance, 0) << "a bitmap font has no such glyph";
    EXPECT_EQ(cache.GetGlyph(first, 0).advance, 0);

    // A copy outlives its original and changes apart from it.
    auto original = std::make_unique<GlyphSet>(MakeSet({{U'a', 5}}));
    cache.GetGlyph(*original, U'a');
    GlyphSet copy = *original;
    copy.glyphs.at(U'a').advance = 7;
    original.reset();
    EXPECT_EQ(&cache.GetGlyph(copy, U'a'), &copy.glyphs.at(U'a'));
    EXPECT_EQ(cache.GetGlyph(copy, U'a').advance, 7);

    // Assignment replaces the glyphs of a set that the cache has already seen, so the earlier find
    // of kSharing, with its advance of 6, must no longer be served.
    first = copy;
    EXPECT_EQ(&cache.GetGlyph(first, U'a'), &first.glyphs.at(U'a'));
    EXPECT_EQ(cache.GetGlyph(first, kSharing).advance, 0);
}

}  // namespace
}  // namespace Vellum
