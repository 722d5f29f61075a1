#pragma once

#include "base/enum_names.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot {

/// Marks a text of the engine's UI whose font is not stored with it. Only the main scene's default font is loaded.
class FontAttach : public Behaviour {
    VELLUM_CLASS(FontAttach, Behaviour)
public:
    LIGHTFOOT_MEMBER_ENUM(FontType, int, DefaultTTF, ArtFont, BuildinMinTTF, MainSceneDefaultTTF, TitleTTF, MaxCount);

    FontType fontType = FontType::DefaultTTF;

protected:
    void Fields(FieldArchive& archive) override;
    void OnEnable() override;
};

}  // namespace Lightfoot
