#pragma once

#include <cstdint>
#include <vector>

#include "base/handle.h"

namespace Vellum {

class Renderer;
class Transform;

/// Tells whether an animated tree is worth posing.
class VisibilityWatch {
public:
    /// The next answer is yes, since no camera has had the chance to see a tree that has just been enabled.
    void Reset() { isFresh = true; }

    /// Whether a camera saw any of the tree's renderers in the last frame. True for a tree that has none.
    bool IsSeen(const Transform& root);

private:
    bool isFresh = true;
    uint32_t treeVersion = 0;
    std::vector<Handle<Renderer>> renderers;
};

}  // namespace Vellum
