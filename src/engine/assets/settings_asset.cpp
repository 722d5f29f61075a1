/*
 * Turns loading and release into OnEnable and OnDisable, paired by a flag.
 */
#include "engine/assets/settings_asset.h"

#include "engine/scene/guarded_call.h"

namespace Vellum {

void SettingsAsset::OnLoaded() {
    // Set first, so that OnDisable follows even if OnEnable is cut short.
    enabled = true;
    GuardedCall([this] { OnEnable(); });
}

void SettingsAsset::OnRelease() {
    if (enabled) {
        GuardedCall([this] { OnDisable(); });
    }
}

}  // namespace Vellum
