#pragma once

#include <functional>

#include "engine/platform/http_request.h"

namespace Vellum {

/// Moves HTTP requests on, without running frames, until the condition holds. Throws after twenty seconds.
void PumpHttpUntil(const std::function<bool()>& condition);

/// Sends the request and gives it back finished.
HttpRequest Fetch(HttpRequest request);

}  // namespace Vellum
