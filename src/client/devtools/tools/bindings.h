#pragma once

namespace Lightfoot {

class ScriptRegistry;

/// Declares the developer tools' behaviours, so that templates and AddComponent can name them.
void RegisterDeveloperToolClasses();

/// The frame-rate sampler and the statistics overlay, as the scripts see them.
void BindDeveloperTools(ScriptRegistry& registry);

}  // namespace Lightfoot
