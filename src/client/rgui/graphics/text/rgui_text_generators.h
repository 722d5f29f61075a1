#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/arena.h"
#include "client/rgui/graphics/graphic/rgui_vertex_stream.h"
#include "engine/text/text_generator.h"

namespace Lightfoot {

/// A generator on loan from RGUITextGenerators. A shared one keeps what has been read from it. A stop ends its Refs.
class RGUITextGenerator : public TextGenerator, public Pooled {
public:
    // Both are about what the cache was asked for.
    bool Serves(std::string_view text, std::u16string_view shownText, const TextGenerationSettings& settings) const;
    const std::string& GetKeyText() const { return item.text; }

private:
    friend class RGUITextGenerators;

    static constexpr float kNotMeasured = -1.0f;

    struct TextGeneratorItem {
        std::string text;
        std::u16string shownText;
        TextGenerationSettings settings;
        bool isShared = false;
        int refCount = 0;
        float lastReleaseTime = 0.0f;  ///< 0 while held.

        std::vector<RGUIVertex> vertices;
        int verticesId = 0;
        float preferredWidth = kNotMeasured;
        float preferredHeight = kNotMeasured;
    };

    TextGeneratorItem item;
};

/// Hands out text generators. Texts that are equal, settings included, share one, and it outlives the last of them for
/// a while, because views close only to open again. Main thread only.
class RGUITextGenerators {
public:
    // For the overlay.
    static const int& totalGeneratorCount;
    static const int& usingGeneratorCount;

    static void Initialize();

    /// Lets a few of the generators go that have rested long enough.
    static void Update();
    static void OnGameStop();

    /// `shownText` is what will be laid out, which markup may make differ from `text`. One text is shared with six
    /// different settings at most; beyond that, and without `useCache`, the generator is the caller's alone.
    static RGUITextGenerator& GetGenerator(const std::string& text, std::u16string_view shownText,
                                           const TextGenerationSettings& settings, bool useCache);

    /// Null is ignored.
    static void ReleaseGenerator(RGUITextGenerator* generator);

    /// Of the last Populate. The id is 0 for vertices that are not cached; those are good until the next call.
    static std::span<const RGUIVertex> GetVertices(RGUITextGenerator& generator, int& verticesId);

    /// Whether GetVertices keeps what it converts. A caller that only writes uncached vertices once may read the
    /// generator's own instead, and convert them as it writes them.
    static bool CachesVertices(const RGUITextGenerator& generator);

    static float GetPreferredWidth(RGUITextGenerator& generator, std::u16string_view shownText,
                                   const TextGenerationSettings& settings);
    static float GetPreferredHeight(RGUITextGenerator& generator, std::u16string_view shownText,
                                    const TextGenerationSettings& settings);

    /// Forgets all that has been read from shared generators.
    static void OnRebuildForFont();

private:
    static void Unshare(RGUITextGenerator& generator);
    static void Recycle(RGUITextGenerator& generator);
};

}  // namespace Lightfoot
