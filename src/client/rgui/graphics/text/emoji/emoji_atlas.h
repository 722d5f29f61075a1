#pragma once

#include "base/handle.h"
#include "client/loading/load_types.h"

namespace Vellum {
class Material;
}

namespace Lightfoot {

/// The material that draws an interface's emoji, and its atlas, which is downloaded when the first emoji is to be
/// shown. Each interface's emoji texts keep one in their state; only one of the two interfaces is loaded in a run.
/// Main thread only.
class EmojiAtlas {
public:
    /// Called once the atlas is on the material: the texts that wait for it are drawn again.
    using Arrived = void (*)();

    /// From the settings bundle. A game need not have emoji, so a missing material is not logged.
    void LoadMaterial(const BundlePtr& bundle);

    /// Does nothing while the atlas is there or on its way, or when content does not come from bundles. When the
    /// download is refused, the next call asks again.
    void TryLoad(Arrived arrived);

    bool HasTexture() const { return loadState == LoadState::Loaded; }
    const Handle<Material>& GetMaterial() const { return emojiMat; }

    /// For a state that has been replaced by a fresh one at a stop.
    void UnloadMaterial() const;

    bool IsAtRest() const { return loadState == LoadState::None && !emojiMat; }

private:
    enum class LoadState { None, Loading, Loaded };

    void OnLoaded(const BundlePtr& bundle, Arrived arrived);

    LoadState loadState = LoadState::None;
    Handle<Material> emojiMat;
};

}  // namespace Lightfoot
