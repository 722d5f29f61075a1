#include "client/korbelt/click_sound.h"

#include "engine/scene/field_archive.h"

namespace Lightfoot::Korbelt {

void ClickSound::OnPointerClick(PointerEventData&) {
    if (OnClick && !audioAsset.IsEmpty()) {
        OnClick(audioAsset.bundleName, audioAsset.assetName);
    }
}

void ClickSound::Fields(FieldArchive& archive) {
    archive.Value("audioAsset", audioAsset);
}

}  // namespace Lightfoot::Korbelt
