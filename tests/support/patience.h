#pragma once

#include <chrono>

namespace Vellum {

/// How long a test waits in real time for the network or a loading client before it calls the wait a hang. Tests run
/// side by side, under sanitizers and on machines several times slower than a developer's, where a healthy boot of the
/// sample alone takes half a minute; a real hang is still caught long before the test runner's own timeout.
constexpr std::chrono::seconds kHangLimit{120};

}  // namespace Vellum
