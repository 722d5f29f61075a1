#pragma once

namespace Lightfoot {

/// Gives the registry the class of every profile type, from the profile table, and the profile window the set-up of
/// those that need one. The client calls it once as it starts; calling it again changes nothing.
void RegisterProfiles();

}  // namespace Lightfoot
