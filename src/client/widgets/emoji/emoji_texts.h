#pragma once

#include "base/handle.h"
#include "client/loading/load_types.h"

namespace Vellum {
class Material;
}

namespace Lightfoot {

class EmojiText;

/// What the emoji texts of the engine's interface share: the material, the table, and the atlas, which is downloaded
/// when the first text with an emoji asks for it. Only one of this and RGUI's twin is loaded in a run. Main thread
/// only.
class EmojiTexts {
public:
    /// Has nothing to prepare, as the table comes with the start-up settings.
    static void Initialize() {}

    /// Forgets the texts and the atlas, and unloads the material. The table stays until it is built again.
    static void OnGameStop();

    /// With the settings bundle. A missing table or material is taken as none, and emoji markup then stays text.
    static void LoadAndBuildEmojiSetting(const BundlePtr& bundle);

    /// Does nothing while the atlas is there or on its way, or when content does not come from bundles. When it
    /// arrives, every added text is parsed and drawn again; when it is refused, the next text asks again.
    static void TryLoadEmojiTexture();
    static bool HasTexture();
    static Handle<Material> TryGetEmojiMat();

    static void AddEmojiText(EmojiText& text);
    static void RemoveEmojiText(EmojiText& text);
    static int GetEmojiTextCount();
};

}  // namespace Lightfoot
