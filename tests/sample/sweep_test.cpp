// Damages one thing in a start from an empty disk, for every N in turn: the Nth request or the Nth file write fails,
// or a child process is killed at the Nth write. The client must reach a login view that takes taps or show why it
// stopped, and the next start must succeed. A sweep ends at the first N that the start does not reach: about a dozen
// of each, up to the login view's font and sprites.

#include "tests/sample/sweep_test.h"
#include "app/game_root.h"
#include "base/format.h"
#include "client/korbelt/ui_name_table.h"
#include "engine/scene/game_object.h"
#include "engine/ui/widgets/text.h"
#include "tests/support/child_process.h"
#include "tests/support/project_paths.h"

namespace Lightfoot {

bool SweepTest::BootFromNothing() {
    EmptyDisk();
    BeginBoot();
    StepUntil([&] { return IsLoginReady() || IsReasonShown(); });
    const bool isReady = IsLoginReady();
    EXPECT_EQ(isReady, !GameRoot::GetInstance()->HasStartFailed());
    StopClient();
    // What went wrong was logged, as it should be.
    logs.Clear();
    return isReady;
}

void SweepTest::ExpectTheNextStartToSucceed() {
    BeginBoot();
    StepUntil([&] { return IsLoginReady(); });
    StopClient();
}

bool SweepTest::IsReasonShown() {
    const Handle<GameObject> view = GameObject::Find("GameRoot/UILayer/LoadingView");
    if (!view || !GameRoot::GetInstance()->HasStartFailed()) {
        return false;
    }
    Korbelt::UINameTable& names = *view->GetComponent<Korbelt::UINameTable>();
    return names.Find("MessageBox")->IsActiveInHierarchy() &&
           !names.Find("box_content")->GetComponent<Text>()->GetText().empty();
}

void SweepTest::EmptyDisk() {
    for (const auto& entry : std::filesystem::directory_iterator(data.GetPath())) {
        std::filesystem::remove_all(entry.path());
    }
}

void SweepTest::AgeHalfWrittenFiles() {
    constexpr std::chrono::hours kLongAgo{2};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data.GetPath())) {
        if (entry.path().extension() == ".tmp") {
            std::filesystem::last_write_time(entry.path(), std::chrono::file_clock::now() - kLongAgo);
        }
    }
}

namespace {

using Serve::FaultKind;

struct RequestFault {
    const char* name;
    FaultKind kind;
    /// The requests whose damage the client may only survive: without a digest, damage can go unnoticed.
    std::vector<std::string_view> mayStop;

    friend void PrintTo(const RequestFault& fault, std::ostream* stream) { *stream << fault.name; }
};

class RequestSweepTest : public SweepTest, public testing::WithParamInterface<RequestFault> {};

TEST_P(RequestSweepTest, EveryRequestOfAColdStartMayFail) {
    for (int nth = 1;; ++nth) {
        server.ClearHistory();
        server.AddFault({.kind = GetParam().kind, .nth = nth});
        const bool reachesLogin = BootFromNothing();
        const std::vector<std::string> paths = server.GetPaths();
        server.ClearFaults();
        if (paths.size() < static_cast<size_t>(nth)) {
            EXPECT_GT(nth, 10);
            break;
        }
        const std::string& damaged = paths[nth - 1];
        SCOPED_TRACE(Format("request {0}, {1}", nth, damaged));
        if (!reachesLogin) {
            EXPECT_TRUE(
                std::ranges::any_of(GetParam().mayStop, [&](std::string_view path) { return damaged == path; }));
        }
        ExpectTheNextStartToSucceed();
    }
}

// The query's answer has no digest: a damaged one fails the start with a reason.
INSTANTIATE_TEST_SUITE_P(
    Faults, RequestSweepTest,
    testing::Values(RequestFault{"Refused", FaultKind::Refuse, {}}, RequestFault{"Truncated", FaultKind::Truncate, {}},
                    RequestFault{"Flipped", FaultKind::Corrupt, {Serve::ContentServer::kQueryPath}}),
    [](const testing::TestParamInfo<RequestFault>& fault) { return fault.param.name; });

TEST_F(SweepTest, EveryWriteOfAColdStartMayFindTheDiskFull) {
    for (int nth = 1;; ++nth) {
        SCOPED_TRACE(Format("write {0}", nth));
        bool hasStruck = false;
        {
            const WriteFault fullDisk(nth);
            EXPECT_TRUE(BootFromNothing());
            hasStruck = fullDisk.HasStruck();
        }
        if (!hasStruck) {
            EXPECT_GT(nth, 10);
            break;
        }
        ExpectTheNextStartToSucceed();
    }
}

TEST_F(SweepTest, AKillAtEveryWriteOfAColdStartSpoilsNoLaterStart) {
    for (int nth = 1;; ++nth) {
        SCOPED_TRACE(Format("write {0}", nth));
        EmptyDisk();
        ChildProcess start({GetProgramPath("killed_start"), cooked / "package", data.GetPath(), server.GetQueryUrl(),
                            std::to_string(nth)});
        const std::string output = start.ReadRest();
        const int code = start.Wait();
        if (code == EXIT_SUCCESS) {
            EXPECT_GT(nth, 10);
            break;
        }
        ASSERT_EQ(code, kKilledCode) << output;
        AgeHalfWrittenFiles();
        ExpectTheNextStartToSucceed();
        // The half-written file of the killed start is gone too.
        EXPECT_THAT(data.ListFiles(), testing::Each(testing::Not(testing::EndsWith(".tmp"))));
    }
}

}  // namespace
}  // namespace Lightfoot
