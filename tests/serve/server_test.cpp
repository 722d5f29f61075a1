/*
 * Runs a content server and talks to it over real HTTP requests. The tests follow the path of a
 * client, from the query answer to the content and the report addresses it names, then check which
 * paths are served, how uploads are stored, and how injected faults disturb chosen requests. The
 * server also records what it received, so the tests can compare both ends.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/platform/http_client.h"
#include "serve/content_server.h"
#include "tests/support/http_wait.h"
#include "tests/support/sync_record.h"
#include "tests/support/temp_folder.h"

namespace Lightfoot::Serve {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

class ServerTest : public testing::Test {
protected:
    ServerTest() { folder.Write("server/version.txt", "abc_1"); }
    // The body of a destructor runs before the members are destroyed, so the client stops while
    // the server and its folder still exist.
    ~ServerTest() override { HttpClient::Stop(); }

    HttpRequest Get(std::string_view path) const { return Fetch(HttpRequest::Get(server.GetUrl(path))); }

    // Takes the server as an argument because one test uploads to a second one. The content is the
    // same three bytes for each upload; only the file name varies.
    static HttpRequest Upload(const ContentServer& target, std::string fileName) {
        HttpForm form;
        form.AddBinaryData("file", AsBytes("1,2"), std::move(fileName), "application/csv");
        return Fetch(HttpRequest::Post(target.GetProfileReportUrl() + "?game_id=x", form));
    }

    TempFolder folder;
    // Declared after the folder because its options are made from the folder's paths, and so
    // destroyed before it.
    ContentServer server{{.contentFolder = folder / "server", .reportFolder = folder / "reports"}};
};

TEST_F(ServerTest, QueryLeadsToTheContentAndCanBePatched) {
    const auto query = [this] { return nlohmann::json::parse(Get("/init-query.php?os=android").GetText()); };
    nlohmann::json answer = query();
    EXPECT_EQ(answer["version_info"]["assets_info"]["version"], "abc_1");
    for (const char* member : {"update_url", "update_url2"}) {
        const std::string root = answer["param_list"][member];
        // The query string plays no part in finding the file.
        EXPECT_EQ(Fetch(HttpRequest::Get(root + "/version.txt?version=7")).GetText(), "abc_1");
    }
    Fetch(HttpRequest::Post(answer["param_list"]["report_url"], "12\tpk42"));
    EXPECT_THAT(server.GetStepReports(), ElementsAre("12\tpk42"));

    // The new content takes precedence over the file on disk, and the version in the query answer
    // follows it.
    server.SetContent("version.txt", "def_2");
    // As in a JSON merge patch, null removes a member and those left out stay as they were.
    server.PatchQueryAnswer(R"({"param_list": {"update_url2": null}})");
    answer = query();
    EXPECT_EQ(answer["version_info"]["assets_info"]["version"], "def_2");
    EXPECT_FALSE(answer["param_list"].contains("update_url2"));
}

TEST_F(ServerTest, ServesNothingOutsideItsFolders) {
    const std::string secret = folder.Write("secret", "x");
    // An encoded slash gets past any check made before decoding, and joining a folder with an
    // absolute path yields the absolute path alone. The last entry names the content folder
    // itself, which is not a file.
    for (const std::string& path : {std::string("/content/..%2Fsecret"), std::string("/json/%2E%2E%2Fsecret"),
                                    "/content/" + secret, std::string("/content/")}) {
        EXPECT_EQ(Get(path).GetText(), "Not Found") << path;
    }
}

TEST_F(ServerTest, StoresReportsUnderSafeNamesAndServesThemBack) {
    // Clears what was recorded so far, so that the check below sees only this upload.
    TakeSyncedPaths();
    EXPECT_TRUE(Upload(server, "江湖_fps.csv").IsSuccess());
    // Nothing checks a report when it is read, so it has to outlast a power cut.
    EXPECT_THAT(TakeSyncedPaths(), testing::Contains(std::filesystem::canonical(folder / "reports")));
    // The slashes and the leading dot become underscores, so the upload ends up in the reports
    // folder as "_._server_version.txt" and leaves the real version.txt alone.
    EXPECT_TRUE(Upload(server, "../server/version.txt").IsSuccess());
    EXPECT_EQ(Upload(server, "").GetStatusCode(), kStatusBadRequest);
    const WriteFault fault(1);
    EXPECT_EQ(Upload(server, "lost.csv").GetStatusCode(), kStatusServerError);

    EXPECT_EQ(Get("/json/江湖_fps.csv").GetText(), "1,2");
    // The upload that failed to write must leave nothing behind, not even a partial file.
    EXPECT_THAT(folder.ListFiles(),
                ElementsAre("reports/_._server_version.txt", "reports/江湖_fps.csv", "server/version.txt"));

    // With no report folder set, reports are kept in memory and served under the same path.
    const ContentServer inMemory;
    Upload(inMemory, "a.csv");
    EXPECT_EQ(Fetch(HttpRequest::Get(inMemory.GetUrl("/json/a.csv"))).GetText(), "1,2");

    EXPECT_EQ(server.GetStoredReport("江湖_fps.csv"), "1,2");
    EXPECT_EQ(inMemory.GetStoredReport("a.csv"), "1,2");
    EXPECT_EQ(inMemory.GetStoredReport("lost.csv"), std::nullopt);
}

TEST_F(ServerTest, AnEmptyFormIsAnsweredAsAnyForm) {
    const HttpForm empty;
    EXPECT_TRUE(Fetch(HttpRequest::Post(server.GetUrl(ContentServer::kStepReportPath), empty)).IsSuccess());
    const HttpRequest upload = Fetch(HttpRequest::Post(server.GetProfileReportUrl(), empty));
    EXPECT_EQ(upload.GetStatusCode(), kStatusBadRequest);
    EXPECT_EQ(upload.GetText(), "Expected a multipart form with a named field \"file\"");

    // The refused upload is recorded too, so both requests are seen, each with no body and no form
    // fields.
    const std::vector<Request> seen = server.GetRequests();
    ASSERT_EQ(seen.size(), 2u);
    for (const Request& request : seen) {
        EXPECT_EQ(request.body, "");
        EXPECT_TRUE(request.form.empty());
    }
}

TEST_F(ServerTest, FaultsStrikeOnlyTheRequestsThatTheyName) {
    // A fault without a path counts all requests, one with a path only those under it. The first
    // request is dropped but still counts as the first for "/content", so the refusals hit the
    // second and third and the fourth goes through. Corruption flips the bits of the middle byte:
    // 'c' is 0x63 and becomes 0x9C.
    server.AddFault({.kind = FaultKind::Drop, .nth = 1});
    server.AddFault({.kind = FaultKind::Refuse, .path = "/content", .nth = 2, .count = 2, .status = 403});
    server.AddFault({.kind = FaultKind::Corrupt, .path = "/mirror"});

    EXPECT_EQ(Get("/content/version.txt").GetResult(), HttpResult::ConnectionError);
    EXPECT_EQ(Get("/mirror/version.txt").GetText(), "ab\x9C_1");
    EXPECT_EQ(Get("/content/version.txt").GetStatusCode(), 403);
    EXPECT_EQ(Get("/content/version.txt").GetStatusCode(), 403);
    EXPECT_EQ(Get("/content/version.txt").GetText(), "abc_1");
    EXPECT_EQ(server.CountRequests("/content"), 4);
    EXPECT_EQ(server.GetPeakConcurrency(), 1);
}

TEST_F(ServerTest, HoldsManyRequestsAtOnceAndStopsWithoutWaitingForThem) {
    constexpr int kCount = 40;
    // The first request waits until it is released and the others for an hour, so none can finish
    // by itself during the test.
    server.AddFault({.kind = FaultKind::Hold});
    server.AddFault({.kind = FaultKind::Delay, .nth = 2, .count = kCount, .delay = 1h});
    std::vector<HttpRequest> requests;
    for (int sent = 1; sent <= kCount; ++sent) {
        requests.push_back(HttpRequest::Get(server.GetUrl("/content/version.txt")));
        requests.back().Send();
        // Waiting for each request to arrive before sending the next fixes their order, so the
        // oldest one held is the front of the vector.
        PumpHttpUntil([&] { return server.GetHeldCount() == sent; });
    }
    EXPECT_EQ(server.GetPeakConcurrency(), kCount);

    server.ReleaseOldestHeld();
    PumpHttpUntil([&] { return requests.front().IsSuccess(); });
    EXPECT_EQ(server.GetHeldCount(), kCount - 1);

    // Stop must cut off the delayed requests; if it waited for them, the test would hang for an
    // hour.
    server.Stop();
    PumpHttpUntil([&] { return requests.back().IsDone(); });
    EXPECT_EQ(requests.back().GetResult(), HttpResult::ConnectionError);
}

}  // namespace
}  // namespace Lightfoot::Serve
