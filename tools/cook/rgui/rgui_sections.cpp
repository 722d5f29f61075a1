/*
 * Tells whether a member of a component type is stored as an index into a section of its own, and
 * if so which section that is and which function makes its writer. A fixed table holds the
 * answers.
 */
#include "cook/rgui/rgui_sections.h"

#include "cook/rgui/anim_setting_writer.h"
#include "cook/rgui/particle_sections.h"

namespace Lightfoot::Cook {
namespace {

using Section = RGUIData::SerializeID;

const std::vector<RGUISectionUse> kSectionUses = {
    {ComType::ActorAnimController, "setting", Section::ActorAnimControllerSettingDataPool,
     CreateSectionWriter<AnimSettingWriter>},
    {ComType::ParticleSystem, "settings", Section::ParticleSystemPool, CreateParticleSystemWriter},
    {ComType::MeshParticleRenderer, "settings", Section::MeshParticleRendererPool, CreateMeshParticleWriter},
    {ComType::MulParticleRendererCPU, "settings", Section::MulParticleRendererPool, CreateMulParticleWriter},
};

}  // namespace

const RGUISectionUse* FindSectionUse(ComType comType, std::string_view member) {
    for (const RGUISectionUse& use : kSectionUses) {
        // The name alone is not enough: "settings" appears under three types, each with a section
        // of its own.
        if (use.comType == comType && use.member == member) {
            return &use;
        }
    }
    return nullptr;
}

}  // namespace Lightfoot::Cook
