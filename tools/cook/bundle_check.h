#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cook/bundle_cooker.h"

namespace Lightfoot::Cook {

/// Every error of a cook: those met while cooking, or if there were none, those that the client would meet while
/// loading. For the latter each asset is built once, which finds unknown classes and fields, values of the wrong type
/// and references to the wrong thing. No asset is told that it has loaded.
///
/// Main thread only, with the engine running and the classes of the content registered.
std::vector<CookError> CheckBundles(std::span<const CookedBundle> bundles);

/// For a refusal of a picture "FILE#NAME": the pictures that the file does hold, as "; FILE holds the pictures A, B" or
/// "; FILE holds no picture". Nothing where the asset names no part, or no bundle holds the file.
std::string ListPicturesBeside(std::span<const CookedBundle> bundles, std::string_view asset);

}  // namespace Lightfoot::Cook
