#pragma once

// The few steps that every kind of download takes.

#include <functional>
#include <optional>
#include <string_view>

#include "engine/platform/http_request.h"

namespace Lightfoot::Downloads {

/// Calls back in a later frame. A timeout of 0 is none.
void Send(HttpRequest request, int timeout, std::function<void(HttpRequest&)> onDone);

/// Those sent through Send and not yet answered.
int GetRequestsUnderWay();

/// The size of the answer's body, as the tables count.
int GetReceivedSize(const HttpRequest& request);

/// The outcome with its cause, as "ConnectionError (Request timeout)", for the line that reports a failed download.
std::string DescribeOutcome(const HttpRequest& request);

/// Where the local cache keeps the file, whatever the URL's query. Nothing for a URL under neither content root.
std::optional<std::string_view> GetCachePath(std::string_view url);

/// The name under which a host would keep the file. Nothing without a host, or when it keeps no such files.
std::optional<std::string_view> GetHostCachePath(std::string_view url);

}  // namespace Lightfoot::Downloads
