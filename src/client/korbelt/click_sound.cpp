/*
 * Plays interface sounds by path through the host bridge, or by asset on a click through a shared
 * delegate.
 */
#include "client/korbelt/click_sound.h"

#include "client/shell/system_infos.h"
#include "client/shell/webgl_bridge.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot::Korbelt {

void PlayInterfaceSound(std::string_view audioPath) {
    if (SystemInfos::GetIsAssetBundle() && !audioPath.empty() && WebGLBridge::PlayAudioClip) {
        WebGLBridge::PlayAudioClip(audioPath, false, nullptr);
    }
}

void ClickSound::OnPointerClick(PointerEventData&) {
    // Calling an empty std::function throws, so a click stays silent until the delegate is set.
    if (OnClick && !audioAsset.IsEmpty()) {
        OnClick(audioAsset.bundleName, audioAsset.assetName);
    }
}

void ClickSound::Fields(FieldArchive& archive) {
    archive.Value("audioAsset", audioAsset);
}

}  // namespace Lightfoot::Korbelt
