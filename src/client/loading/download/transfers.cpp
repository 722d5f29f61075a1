#include "client/loading/download/transfers.h"

#include "base/format.h"
#include "base/routine.h"
#include "base/state_text.h"
#include "base/strings.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/loading/download/webgl_update_url.h"
#include "client/shell/timing/srp_scheduler.h"

namespace Lightfoot::Downloads {
namespace {

/// Never reset by hand: a stop ends the routine of every request, and each counts itself out.
struct State {
    int requestsUnderWay = 0;

    bool operator==(const State&) const = default;
};

State state;
const ServiceStates::Entry stateEntry("Transfers", state);

/// Counts a request from its sending until its answer has been handed on, or a restart has dropped it.
struct UnderWay {
    UnderWay() { ++state.requestsUnderWay; }
    ~UnderWay() { --state.requestsUnderWay; }
    UnderWay(const UnderWay&) = delete;
    UnderWay& operator=(const UnderWay&) = delete;
};

Routine AwaitAnswer(HttpRequest request, std::function<void(HttpRequest&)> onDone) {
    const UnderWay underWay;
    request.Send();
    do {
        co_await Wait::NextFrame();
    } while (!request.IsDone());
    onDone(request);
}

}  // namespace

void Send(HttpRequest request, int timeout, std::function<void(HttpRequest&)> onDone) {
    request.SetTimeout(timeout);
    SRPScheduler::RunCoroutine(AwaitAnswer(std::move(request), std::move(onDone)));
}

int GetRequestsUnderWay() {
    return state.requestsUnderWay;
}

std::string DescribeOutcome(const HttpRequest& request) {
    if (request.GetError().empty()) {
        return ToText(request.GetResult());
    }
    return Format("{0} ({1})", request.GetResult(), request.GetError());
}

int GetReceivedSize(const HttpRequest& request) {
    return static_cast<int>(std::min<int64_t>(request.GetDownloadedBytes(), std::numeric_limits<int>::max()));
}

std::optional<std::string_view> GetCachePath(std::string_view url) {
    const size_t start = WebGLUpdateUrl::GetRelativePathIndex(url);
    // A query only keeps caches on the way from answering; kept in the name, each would leave a file of its own.
    const size_t end = std::min(url.find('?'), url.size());
    return start > 0 && start < end ? std::optional(url.substr(start, end - start)) : std::nullopt;
}

std::optional<std::string_view> GetHostCachePath(std::string_view url) {
    const std::vector<std::string_view> parts = Split(url, "/StreamingAssets/");
    if (!WebGLLoadUtility::iWebglLoad || parts.size() != 2 || parts.back().empty()) {
        return std::nullopt;
    }
    return parts.back();
}

}  // namespace Lightfoot::Downloads
