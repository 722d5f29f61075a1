#pragma once

namespace Lightfoot::Korbelt {

/// The general library's components of the engine's interface, for templates.
void RegisterInterfaceClasses();

}  // namespace Lightfoot::Korbelt
