/*
 * Declares how attach components are registered and bound to scripts.
 */
#pragma once

namespace Lightfoot {

class ScriptRegistry;

void RegisterRGUIAttachComs();
void BindRGUIAttach(ScriptRegistry& registry);

}  // namespace Lightfoot
