#include "client/assets/attach/font_attach.h"

#include "client/rgui/graphics/text/rgui_fonts.h"
#include "client/shell/system_infos.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/ui/widgets/text.h"

namespace Lightfoot {

void FontAttach::Fields(FieldArchive& archive) {
    archive.Value("fontType", fontType);
}

void FontAttach::OnEnable() {
    const Handle<Text> text = GetGameObject()->GetComponent<Text>();
    if (!text || fontType != FontType::MainSceneDefaultTTF || !SystemInfos::GetIsAssetBundle()) {
        return;
    }
    // A font that is still on its way is set by its service.
    if (const Handle<Font> font = RGUIFonts::GetOrLoadDefaultFont(text, /*langType=*/0)) {
        text->SetFont(font);
    }
}

}  // namespace Lightfoot
