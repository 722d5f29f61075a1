#pragma once

#include <string>
#include <string_view>

#include "client/loading/load_types.h"

namespace Lightfoot {

/// One reference to an opened bundle, held for its holder beyond the call that got it and given back once. It is
/// move-only, since a copy would give the same reference back twice, but it gives nothing back by itself: a service's
/// stop drops its holds unreturned, as the bundle cache stops after it and forgets every reference. Main thread only.
class BundleHold {
public:
    BundleHold() = default;
    BundleHold(BundleHold&& other) noexcept;
    BundleHold& operator=(BundleHold&& other) noexcept;
    BundleHold(const BundleHold&) = delete;
    BundleHold& operator=(const BundleHold&) = delete;

    /// The named bundle when it is open, with a reference taken in place of the one held. Null when it is not open,
    /// and then the one held is kept.
    BundlePtr Take(std::string_view name);

    /// Holds the reference that a download has counted for its requester, which each requester gets with its bundle.
    /// Throws while another is held.
    void Keep(std::string_view name, BundlePtr opened);

    /// Gives the reference held back, unless the cache has closed or opened the bundle again since: the reference
    /// went with it. For a holder whose bundle may be closed under it.
    void Reset();

    /// Gives the reference held back by name, to whatever the cache holds under that name now, as the cache's own
    /// release by name does. For the holders that have always given back so, which this keeps as they were.
    void Release();

    /// When this is the bundle's only reference, closes it but keeps the assets loaded from it; the reference goes
    /// with the bundle. Returns whether it did.
    bool TryCloseKeepingAssets();

    bool IsHeld() const { return bundle != nullptr; }
    const BundlePtr& Get() const { return bundle; }
    const std::string& GetName() const { return name; }

private:
    /// Empties the hold without giving anything back.
    void Forget();

    std::string name;
    BundlePtr bundle;
};

}  // namespace Lightfoot
