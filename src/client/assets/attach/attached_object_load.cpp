/*
 * Swaps the one pooled object that an attach holds, with the request id as its only record. The
 * switches are read when a load is asked for, so setting a flag alone drops nothing: the caller
 * has to run Load or Release after it.
 */
#include "client/assets/attach/attached_object_load.h"

namespace Lightfoot {

int AttachedObjectLoad::Load(std::string_view bundleName, std::string_view assetName, GameObjects::Completion complete,
                             const Handle<Transform>& parent) {
    Release(false);
    if (m_disable || isDisableEffect || isForceRendereringOff || bundleName.empty() || assetName.empty()) {
        return 0;
    }
    goItemId =
        GameObjects::Create(bundleName, assetName, true, std::move(complete), LoadPriority::AttachEffect, parent);
    return goItemId;
}

void AttachedObjectLoad::Release(bool isDelayDestroy) {
    if (goItemId > 0) {
        // The id is zeroed before the pool is called, so a second release finds nothing to give
        // back.
        GameObjects::Release(std::exchange(goItemId, 0), {}, isDelayDestroy);
    }
}

void AttachedObjectLoad::Disable() {
    Release(true);
    m_disable = true;
    // A forced-off state does not outlive the disable, so it does not keep the next enable from
    // loading.
    isForceRendereringOff = false;
}

bool AttachedObjectLoad::SetIsForceRenderingOff(bool value) {
    if (value == isForceRendereringOff) {
        return false;
    }
    isForceRendereringOff = value;
    return true;
}

}  // namespace Lightfoot
