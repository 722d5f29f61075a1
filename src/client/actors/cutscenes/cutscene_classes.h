#pragma once

namespace Lightfoot {

/// Registers the cutscene behaviours and the RGUI cutscene component.
void RegisterCutsceneClasses();

}  // namespace Lightfoot
