/*
 * Tells whether any renderer of a tree is visible, from a list that is gathered again only when
 * the tree's version changes.
 */
#include "engine/animation/clips/visibility_watch.h"

#include <algorithm>

#include "engine/graphics/renderers/renderer.h"
#include "engine/scene/game_object.h"

namespace Vellum {

bool VisibilityWatch::IsSeen(const Transform& root) {
    if (std::exchange(treeVersion, root.GetTreeVersion()) != root.GetTreeVersion()) {
        renderers = root.GetOwner().GetComponentsInChildren<Renderer>(true);
    }
    const auto isVisible = [](const Handle<Renderer>& renderer) { return renderer && renderer->IsVisible(); };
    // The exchange stands first so that it runs on each call and the flag counts for one answer
    // only.
    return std::exchange(isFresh, false) || renderers.empty() || std::ranges::any_of(renderers, isVisible);
}

}  // namespace Vellum
