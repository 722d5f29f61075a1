/*
 * Uploads small files through the root host and checks the answer that its callback brings: with a
 * report address the content can be fetched back from the test server, and without one the upload
 * fails a frame later and leaves a log line.
 */
#include "app/root_host.h"

#include <gmock/gmock.h>

#include "app/game_root.h"
#include "tests/support/client_test.h"
#include "tests/support/http_wait.h"

namespace Lightfoot {
namespace {

using Outcome = std::pair<bool, std::string>;

class RootHostTest : public ClientTest {
protected:
    RootHostTest() { StartClient(); }

    void Upload(std::string_view fileName, std::string_view content) {
        RootHost::Get().UploadFile(
            fileName, content, "application/txt",
            [this](bool isSuccess, const std::string& info) { outcome.emplace(isSuccess, info); });
    }

    // Empty until the callback has run, which tells an answer still to come from a failed upload,
    // whose first member is false.
    std::optional<Outcome> outcome;
};

TEST_F(RootHostTest, AReportReachesTheReportServerAsTheFormsFile) {
    GameRoot::ReportUrl = server.GetProfileReportUrl();
    Upload("lantern_login_alllog.txt", "下载总数:2");
    StepUntil([this] { return outcome.has_value(); });

    EXPECT_TRUE(outcome->first) << outcome->second;
    EXPECT_EQ(Fetch(HttpRequest::Get(server.GetUrl("/json/lantern_login_alllog.txt"))).GetText(), "下载总数:2");
}

TEST_F(RootHostTest, WithoutAReportAddressAnUploadLogsAndFailsInTheNextFrame) {
    Upload("lantern_graph.csv", "1,2");
    EXPECT_FALSE(outcome.has_value());
    Step();

    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(outcome->first);
    EXPECT_EQ(logs.Count("[GameRoot] UploadFile失败，没有指点上报地址, lantern_graph.csv"), 1);
}

}  // namespace
}  // namespace Lightfoot
