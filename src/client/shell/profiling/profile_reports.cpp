// The registry's dealings with the report service.

#include "base/format.h"
#include "base/strings.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/loading/memory/webgl_memory.h"
#include "client/loading/webgl_load_interface.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "client/shell/timing/srp_scheduler.h"
#include "engine/platform/http_request.h"

namespace Lightfoot {
namespace {

constexpr int kDownloadTimeoutSeconds = 60;

// These three live outside the registry's State, so a stop that resets State leaves them as they
// are.
std::string reportUrl;
std::string gameId;
std::string fileTitle;

// The URL and the callback are taken by value so that the coroutine keeps its own copies across
// the wait, since the caller's arguments are gone by the time the request ends.
Routine CoroutineDownloadFile(std::string url, ReportCallback complete) {
    HttpRequest request = HttpRequest::Get(std::move(url));
    request.SetTimeout(kDownloadTimeoutSeconds);
    request.Send();
    co_await Wait::For(request);
    complete(request.IsSuccess(), request.GetText());
}

}  // namespace

void WebGLProfiles::SetReportUrl(std::string url, std::string id) {
    reportUrl = std::move(url);
    gameId = std::move(id);
}

const std::string& WebGLProfiles::GetReportGameId() {
    return gameId;
}

const std::string& WebGLProfiles::GetTitle() {
    // An empty title is asked for again at each call until the loader exists and gives one; after
    // that the stored text is returned without asking.
    if (fileTitle.empty() && WebGLLoadUtility::iWebglLoad) {
        fileTitle = WebGLLoadUtility::iWebglLoad->GetReportTitle();
    }
    return fileTitle;
}

std::string_view WebGLProfiles::GetPlatformName() {
    return WebGLMemory::memoryCapacity == WebGLMemory::MemoryCapacity::Low ? "IOS" : "Android";
}

void WebGLProfiles::UploadReport(std::string_view namePattern, std::string_view content, std::string_view contentType,
                                 ReportCallback callback) {
    Require(WebGLLoadUtility::iWebglLoad != nullptr, "A report cannot be uploaded before the client has started");
    WebGLLoadUtility::iWebglLoad->UploadFile(Format(namePattern, GetTitle()), content, contentType,
                                             std::move(callback));
}

void WebGLProfiles::DownloadFile(std::string_view fileName, ReportCallback callback) {
    // The game's id goes in front of the dot: with id "7", "shared.json" becomes "shared_7.json".
    const std::string name = Replace(fileName, ".", Format("_{0}.", gameId));
    // The download folder is derived from the upload address by swapping its "/profile/report"
    // part for "/json", so SetReportUrl has to come before a download.
    const std::string folder = Replace(reportUrl, "/profile/report", "/json");
    SRPScheduler::RunCoroutine(CoroutineDownloadFile(Format("{0}/{1}", folder, name), std::move(callback)));
}

}  // namespace Lightfoot
