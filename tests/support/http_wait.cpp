/*
 * Waits for network work by polling: each turn checks the condition and the deadline, sleeps
 * briefly and lets HttpClient move on, all on the calling thread.
 */
#include "tests/support/http_wait.h"

#include <chrono>
#include <thread>

#include "base/errors.h"
#include "engine/platform/http_client.h"
#include "tests/support/patience.h"

namespace Vellum {

constexpr std::chrono::microseconds kPollInterval{200};

void PumpHttpUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kHangLimit;
    // A condition that already holds returns at once, without a sleep or an update.
    while (!condition()) {
        Require(std::chrono::steady_clock::now() < deadline, "waited in vain for the network");
        std::this_thread::sleep_for(kPollInterval);
        HttpClient::Update();
    }
}

HttpRequest Fetch(HttpRequest request) {
    request.Send();
    PumpHttpUntil([&request] { return request.IsDone(); });
    return request;
}

}  // namespace Vellum
