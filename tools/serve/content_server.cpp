/*
 * Answers a client's requests from folders, from files in memory and through three routes, all of
 * which the constructor hands to the HttpServer base. Content goes in under both roots, and
 * uploaded reports come back below kStoredReports whether they were kept in memory or on disk. The
 * query answer is built afresh for each request and then changed by the stored patches, which a
 * mutex guards because callers may add to them meanwhile.
 */
#include "serve/content_server.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "serve/query_answer.h"

namespace Lightfoot::Serve {
namespace {

constexpr const char* kRoots[] = {ContentServer::kFirstRoot, ContentServer::kSecondRoot};

Response Text(int status, std::string text) {
    return {status, std::move(text), "text/plain"};
}

/// Leaves one plain, visible file name. Report titles are often Chinese, so other scripts pass.
std::string SanitiseFileName(std::string name) {
    // The letter is taken as unsigned because std::iscntrl is undefined for negative values, which
    // the bytes of UTF-8 text can be as plain char. Together with the step below, "../a" becomes
    // "_._a".
    const auto isUnsafe = [](unsigned char letter) { return letter == '/' || letter == '\\' || std::iscntrl(letter); };
    std::ranges::replace_if(name, isUnsafe, '_');
    if (name.starts_with('.')) {
        name.front() = '_';
    }
    return name;
}

}  // namespace

ContentServer::ContentServer(const ContentServerOptions& options)
    : HttpServer(options.port), reportFolder(options.reportFolder) {
    if (!options.contentFolder.empty()) {
        for (const std::string root : kRoots) {
            ServeFolder(root + "/", options.contentFolder);
        }
    }
    if (!reportFolder.empty()) {
        ServeFolder(kStoredReports, reportFolder);
    }
    Route(kQueryPath, [this](const Request&) { return AnswerQuery(); });
    // Stores nothing itself: GetStepReports takes the bodies from the requests that the base class
    // returns for this path.
    Route(kStepReportPath, [](const Request&) { return Text(kStatusOk, "OK"); });
    Route(kProfileReportPath, [this](const Request& request) { return StoreReport(request); });
}

ContentServer::~ContentServer() {
    // The routes use members that go before the base class would stop.
    Stop();
}

void ContentServer::SetContent(const std::string& name, std::string_view content) {
    for (const std::string root : kRoots) {
        SetFile(root + "/" + name, content);
    }
}

void ContentServer::SetContent(const std::string& name, ByteSpan content) {
    SetContent(name, AsText(content));
}

void ContentServer::PatchQueryAnswer(std::string patch) {
    const std::lock_guard lock(patchMutex);
    // Kept as text and parsed at each query, so it must be valid JSON.
    queryPatches.push_back(std::move(patch));
}

std::vector<std::string> ContentServer::GetStepReports() const {
    std::vector<std::string> lines;
    std::ranges::transform(GetRequests(kStepReportPath), std::back_inserter(lines), &Request::body);
    return lines;
}

std::optional<std::string> ContentServer::GetStoredReport(std::string_view name) const {
    // Uses the server's own lookup, so reports in memory and in the folder are found alike. The
    // name is changed just as StoreReport changes it, so the name used for the upload finds its
    // report.
    Response stored = Answer({.method = "GET", .path = kStoredReports + SanitiseFileName(std::string(name))});
    if (stored.status != kStatusOk) {
        return std::nullopt;
    }
    return std::move(stored.body);
}

Response ContentServer::AnswerQuery() const {
    // Read at every query, so that content cooked while the server runs is offered at the client's next start.
    const Response version = Answer({.method = "GET", .path = std::string(kFirstRoot) + "/version.txt"});

    nlohmann::json answer =
        nlohmann::json::parse(MakeQueryAnswer({.firstRoot = GetUrl(kFirstRoot),
                                               .secondRoot = GetUrl(kSecondRoot),
                                               .reportUrl = GetUrl(kStepReportPath),
                                               .version = version.status == kStatusOk ? version.body : ""}));

    const std::lock_guard lock(patchMutex);
    // Applied in the order they were added, so a later patch wins: {"a": 1} followed by {"a":
    // null} leaves no `a`.
    for (const std::string& patch : queryPatches) {
        answer.merge_patch(nlohmann::json::parse(patch));
    }
    return {.body = answer.dump(), .contentType = "application/json"};
}

Response ContentServer::StoreReport(const Request& request) {
    const auto file = std::ranges::find(request.form, "file", &FormPart::name);
    if (file == request.form.end() || file->fileName.empty()) {
        return Text(kStatusBadRequest, "Expected a multipart form with a named field \"file\"");
    }
    const std::string name = SanitiseFileName(file->fileName);
    // By now the name has no separators and no leading dot, which the join below counts on to stay
    // in the folder.
    if (reportFolder.empty()) {
        SetFile(kStoredReports + name, file->content);
    } else if (const WriteResult result =
                   WriteTextFile(JoinInside(reportFolder, name).value(), file->content, {.isSynced = true});
               !result) {
        return Text(kStatusServerError, result.GetMessage());
    }
    return Text(kStatusOk, "OK");
}

}  // namespace Lightfoot::Serve
