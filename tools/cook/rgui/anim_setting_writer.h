#pragma once

#include "client/rgui/scene/animation/rgui_actor_anim_controller_settings.h"
#include "cook/rgui/rgui_sections.h"

namespace Lightfoot::Cook {

/// Writes the tables of clips that actors load on demand.
class AnimSettingWriter final : public IRGUISectionWriter {
public:
    int32_t Add(const FieldValue& settings, const std::string& field, RGUIRecordWriter& record) override;
    void Write(ByteWriter& section) const override;

private:
    std::vector<Bytes> tables;
};

}  // namespace Lightfoot::Cook
