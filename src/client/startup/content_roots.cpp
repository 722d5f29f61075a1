/*
 * Remembers which of two content roots have failed and switches away from a failed one while
 * another remains.
 */
#include "client/startup/content_roots.h"

#include "client/loading/download/webgl_update_url.h"

namespace Lightfoot {

bool ContentRoots::TryFailOver(std::string_view useUrl) {
    MarkUpdateUrlFail(useUrl);
    if (AllUpdateUrlFail()) {
        return false;
    }
    WebGLUpdateUrl::SwitchUpdateUrl(std::string(useUrl));
    return true;
}

void ContentRoots::MarkUpdateUrlFail(std::string_view useUrl) {
    // A server may name one root twice.
    updateUrl1Fail |= useUrl == WebGLUpdateUrl::UpdateUrl1();
    updateUrl2Fail |= useUrl == WebGLUpdateUrl::UpdateUrl2();
}

bool ContentRoots::AllUpdateUrlFail() const {
    // An empty second root counts as failed, so with a single root its first failure already makes
    // TryFailOver return false.
    return updateUrl1Fail && (updateUrl2Fail || WebGLUpdateUrl::UpdateUrl2().empty());
}

}  // namespace Lightfoot
