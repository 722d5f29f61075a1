#pragma once

namespace Lightfoot {

/// Gives the registry a factory for every profile that the developer tools build, and the profile window the set-up
/// of those that need one. The client calls it once as it starts; calling it again changes nothing.
void RegisterProfiles();

}  // namespace Lightfoot
