/*
 * Keeps a name and a bundle pointer that stand for one reference counted in WebGLBundleCache. Take
 * and Keep fill the hold; Reset, Release and a successful TryCloseKeepingAssets empty it through
 * Forget, so the two fields change together.
 */
#include "client/loading/bundles/bundle_hold.h"

#include <utility>

#include "base/errors.h"
#include "client/loading/bundles/webgl_bundle_cache.h"

namespace Lightfoot {

BundleHold::BundleHold(BundleHold&& other) noexcept
    : name(std::exchange(other.name, {})), bundle(std::exchange(other.bundle, nullptr)) {}

BundleHold& BundleHold::operator=(BundleHold&& other) noexcept {
    // A reference already held here is overwritten without being given back, so the holder must
    // return it before assigning.
    name = std::exchange(other.name, {});
    bundle = std::exchange(other.bundle, nullptr);
    return *this;
}

BundlePtr BundleHold::Take(std::string_view bundleName) {
    BundlePtr taken = WebGLBundleCache::GetAssetBundle(bundleName);
    if (taken) {
        // The old reference goes after the new one is in, so that taking the same bundle again never closes it.
        Reset();
        name = bundleName;
        bundle = taken;
    }
    return taken;
}

void BundleHold::Keep(std::string_view bundleName, BundlePtr opened) {
    Require(!bundle, "A bundle hold keeps one reference at a time");
    name = bundleName;
    bundle = std::move(opened);
}

void BundleHold::Reset() {
    // Compares the bundle and not just the name, since one opened again under that name has a
    // count without this reference.
    if (bundle && WebGLBundleCache::PeekAssetBundle(name) == bundle) {
        WebGLBundleCache::ReleaseAssetBundle(name);
    }
    Forget();
}

void BundleHold::Release() {
    if (bundle) {
        WebGLBundleCache::ReleaseAssetBundle(name);
    }
    Forget();
}

bool BundleHold::TryCloseKeepingAssets() {
    if (!bundle || !WebGLBundleCache::TryAssetBundleUnloadFalse(name)) {
        // The hold is unchanged after a refusal, and its reference must still be given back.
        return false;
    }
    Forget();
    return true;
}

void BundleHold::Forget() {
    bundle = nullptr;
    name.clear();
}

}  // namespace Lightfoot
