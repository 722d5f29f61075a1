#pragma once

#include <string>
#include <string_view>

namespace Base {

/// The text with the user and password of every URL in it hidden, since they are secrets whoever logs the URL. Every
/// log line is written so; this is for the logs that are kept or sent elsewhere as well.
std::string WithoutCredentials(std::string_view text);

}  // namespace Base
