#pragma once

namespace Lightfoot {

/// Lets content name the pipeline's settings, features and volume components. The client and the cooker call it.
void RegisterRenderClasses();

}  // namespace Lightfoot
