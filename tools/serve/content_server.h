#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "serve/http_server.h"

namespace Lightfoot::Serve {

struct ContentServerOptions {
    int port = 0;
    Path contentFolder;  ///< The cooked content tree. Without one, supply files with SetContent.
    Path reportFolder;   ///< Where uploaded reports are stored. Without one they stay in memory.
};

/// All that a client asks for over HTTP: the start-up query, the content tree under two roots, step reports and
/// profile reports. The roots hold the same files, so that a fault on one shows the fail-over to the other.
class ContentServer : public HttpServer {
public:
    static constexpr const char* kQueryPath = "/init-query.php";
    static constexpr const char* kFirstRoot = "/content";
    static constexpr const char* kSecondRoot = "/mirror";
    static constexpr const char* kStepReportPath = "/step/report";
    static constexpr const char* kProfileReportPath = "/profile/report";
    static constexpr const char* kStoredReports = "/json/";

    explicit ContentServer(const ContentServerOptions& options = {});
    ~ContentServer() override;

    std::string GetQueryUrl() const { return GetUrl(kQueryPath); }
    std::string GetProfileReportUrl() const { return GetUrl(kProfileReportPath); }

    /// Serves a file from memory under both roots, in place of the folder's. The name is relative: "version.txt".
    void SetContent(const std::string& name, std::string_view content);
    void SetContent(const std::string& name, ByteSpan content);

    /// Changes later query answers with a JSON merge patch, in which null removes a member.
    void PatchQueryAnswer(std::string patch);

    /// The lines that were posted, in order of arrival.
    std::vector<std::string> GetStepReports() const;

    /// The text of an uploaded report, as "/json/" serves it; none when no report of that name is stored.
    std::optional<std::string> GetStoredReport(std::string_view name) const;

private:
    Response AnswerQuery() const;
    Response StoreReport(const Request& request);

    Path reportFolder;
    mutable std::mutex patchMutex;
    std::vector<std::string> queryPatches;
};

}  // namespace Lightfoot::Serve
