#pragma once

#include <span>

#include "base/handle.h"
#include "client/loading/load_types.h"
#include "client/shell/ui_data/emoji_markup.h"

namespace Vellum {
class Material;
}

namespace Lightfoot {

class RGUIEmojiText;

/// What all emoji texts share: the table, the material, and the atlas, which is downloaded when the first emoji is to
/// be shown. Main thread only.
class RGUIEmojiTexts {
public:
    /// The table outlives this.
    static void OnGameStop();

    /// With the bundle "misc/bundle". What it lacks is logged, and texts are then drawn without.
    static void LoadAndBuildEmojiSetting(const BundlePtr& bundle);

    /// Throws at a duplicate key.
    static void BuildEmojiLookUp(std::span<const EmojiInfo> rows);
    static const EmojiLookup& GetLookup();

    /// Does nothing while the atlas is there or on its way. When it arrives, every added text is drawn again.
    static void TryLoadEmojiTexture();
    static bool HasTexture();
    static Handle<Material> TryGetEmojiMat();

    static void AddEmojiText(RGUIEmojiText& text);
    static void RemoveEmojiText(RGUIEmojiText& text);
};

}  // namespace Lightfoot
