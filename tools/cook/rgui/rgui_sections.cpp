#include "cook/rgui/rgui_sections.h"

namespace Lightfoot::Cook {
namespace {

/// A row reads: {ComType::Lantern, "flame", RGUIData::SerializeID::FlamePool, CreateSectionWriter<FlameWriter>}.
const std::vector<RGUISectionUse> kSectionUses = {};

}  // namespace

const RGUISectionUse* FindSectionUse(ComType comType, std::string_view member) {
    for (const RGUISectionUse& use : kSectionUses) {
        if (use.comType == comType && use.member == member) {
            return &use;
        }
    }
    return nullptr;
}

}  // namespace Lightfoot::Cook
