#include "client/loading/bundles/bundle_hold.h"

#include <utility>

#include "client/loading/bundles/webgl_bundle_cache.h"

namespace Lightfoot {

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

void BundleHold::Reset() {
    const BundlePtr held = std::exchange(bundle, nullptr);
    if (held && WebGLBundleCache::PeekAssetBundle(name) == held) {
        WebGLBundleCache::ReleaseAssetBundle(name);
    }
    name.clear();
}

}  // namespace Lightfoot
