#pragma once

#include "cook/rgui/rgui_sections.h"

namespace Lightfoot::Cook {

std::unique_ptr<IRGUISectionWriter> CreateParticleSystemWriter();
std::unique_ptr<IRGUISectionWriter> CreateMeshParticleWriter();
std::unique_ptr<IRGUISectionWriter> CreateMulParticleWriter();

}  // namespace Lightfoot::Cook
