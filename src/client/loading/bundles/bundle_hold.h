#pragma once

#include <string>
#include <string_view>

#include "client/loading/load_types.h"

namespace Lightfoot {

/// One reference to an opened bundle, taken from the bundle cache by its holder and given back once: when another is
/// taken in its place, or when the holder lets go. A bundle that the cache has closed or opened again since is not
/// given back, as the reference went with it. Main thread only.
class BundleHold {
public:
    /// The named bundle when it is open, with a reference taken in place of the one held. Null when it is not open,
    /// and then the one held is kept.
    BundlePtr Take(std::string_view name);

    /// Gives the reference held back.
    void Reset();

private:
    std::string name;
    BundlePtr bundle;
};

}  // namespace Lightfoot
