// Damages one thing as the hero first goes from the login view into the village, on a disk that the start has just
// filled, for every N in turn: the Nth request is refused, cut short or has a byte flipped, the Nth file write finds
// the disk full, or a child process is killed at the Nth write. The hero must stand in the village among the townsfolk,
// and the next start must go there too with no error, on sound files.

#include <regex>

#include "base/digest.h"
#include "base/format.h"
#include "engine/platform/stored_settings.h"
#include "tests/sample/sweep_test.h"
#include "tests/support/child_process.h"
#include "tests/support/project_paths.h"

namespace Lightfoot {
namespace {

using Serve::FaultKind;

/// The village's scene, the stage, the actors' parts and clips, and the views that come with them.
constexpr int kLeastEntryRequests = 10;
constexpr int kLeastEntryWrites = 5;

class EntrySweepTest : public SweepTest {
protected:
    /// A cold start with nothing damaged, up to the login view.
    void BootToLogin() {
        EmptyDisk();
        BeginBoot();
        StepUntil([&] { return IsLoginReady(); });
    }

    /// Through the login view to the townsfolk's plates, with what they show.
    void Enter() {
        LogIn();
        StepUntil([&] { return IsShown("plates"); });
        Settle();
    }

    /// On what the damaged entry left on the disk. Its errors fail the test.
    void ExpectTheNextEntryToSucceed() {
        BeginBoot();
        StepUntil([&] { return IsLoginReady(); });
        Enter();
        StopClient();
        EXPECT_THAT(FindUnsoundFiles(), testing::IsEmpty());
    }

    /// The cached files whose names give an md5 that their bytes do not have: a damaged download that was kept. The
    /// start's two packs are named by the version that they belong to instead.
    std::vector<std::string> FindUnsoundFiles() const {
        static const std::regex named(R"(.*_([0-9a-f]{32})(\.[a-z]+)?)");
        std::vector<std::string> unsound;
        for (const std::string& file : data.ListFiles()) {
            std::smatch match;
            if (!file.starts_with("lzmas/") && std::regex_match(file, match, named) &&
                Md5Hex(ReadFile(data.GetPath() / file).value_or(Bytes{})) != match[1].str()) {
                unsound.push_back(file);
            }
        }
        return unsound;
    }
};

struct EntryFault {
    const char* name;
    FaultKind kind;

    friend void PrintTo(const EntryFault& fault, std::ostream* stream) { *stream << fault.name; }
};

class EntryRequestSweepTest : public EntrySweepTest, public testing::WithParamInterface<EntryFault> {};

TEST_P(EntryRequestSweepTest, EveryRequestOfTheFirstEntryMayFail) {
    for (int nth = 1;; ++nth) {
        BootToLogin();
        server.ClearHistory();
        server.AddFault({.kind = GetParam().kind, .nth = nth});
        Enter();
        const std::vector<std::string> paths = server.GetPaths();
        server.ClearFaults();
        StopClient();
        if (paths.size() < static_cast<size_t>(nth)) {
            EXPECT_GT(nth, kLeastEntryRequests);
            break;
        }
        SCOPED_TRACE(Format("request {0}, {1}", nth, paths[nth - 1]));
        // What went wrong was logged, as it should be.
        logs.Clear();
        ExpectTheNextEntryToSucceed();
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, EntryRequestSweepTest,
                         testing::Values(EntryFault{"Refused", FaultKind::Refuse},
                                         EntryFault{"Truncated", FaultKind::Truncate},
                                         EntryFault{"Flipped", FaultKind::Corrupt}),
                         [](const testing::TestParamInfo<EntryFault>& fault) { return fault.param.name; });

TEST_F(EntrySweepTest, EveryWriteOfTheFirstEntryMayFindTheDiskFull) {
    for (int nth = 1;; ++nth) {
        SCOPED_TRACE(Format("write {0}", nth));
        BootToLogin();
        bool hasStruck = false;
        {
            const WriteFault fullDisk(nth);
            Enter();
            hasStruck = fullDisk.HasStruck();
        }
        StopClient();
        if (!hasStruck) {
            EXPECT_GT(nth, kLeastEntryWrites);
            break;
        }
        logs.Clear();
        ExpectTheNextEntryToSucceed();
    }
}

TEST_F(EntrySweepTest, AKillAtEveryWriteOfTheFirstEntrySpoilsNoLaterStart) {
    for (int nth = 1;; ++nth) {
        SCOPED_TRACE(Format("write {0}", nth));
        EmptyDisk();
        ChildProcess entry({GetProgramPath("killed_start"), cooked / "package", data.GetPath(), server.GetQueryUrl(),
                            std::to_string(nth), "village"});
        const std::string output = entry.ReadRest();
        const int code = entry.Wait();
        if (code == EXIT_SUCCESS) {
            EXPECT_GT(nth, kLeastEntryWrites);
            break;
        }
        ASSERT_EQ(code, kKilledCode) << output;
        AgeHalfWrittenFiles();
        ExpectTheNextEntryToSucceed();
        EXPECT_THAT(data.ListFiles(), testing::Each(testing::Not(testing::EndsWith(".tmp"))));
    }
}

TEST_F(EntrySweepTest, AVillageThatCannotBeDownloadedLeavesTheLoginViewWithAReason) {
    BootToLogin();
    // Every request for the village's scene data, without which the scene cannot open.
    server.AddFault({.kind = FaultKind::Refuse, .path = "scenes/map/village_", .nth = 0});
    Write("login/Panel/Name", "燕子");
    Write("login/Panel/Password", "swallow");
    Tap("login/Panel/Enter");
    const std::string reason = Eval<std::string>("require('game/texts').sceneMissing");
    StepUntil([&] { return GetText("login/Panel/Notice") == reason; });
    EXPECT_TRUE(TakesTaps("login/Panel/Enter"));
    // The download's failure is logged; the scripts raise nothing.
    EXPECT_THAT(logs.TakeErrors(), testing::Each(testing::Not(testing::HasSubstr("traceback"))));

    server.ClearFaults();
    Tap("login/Panel/Enter");
    WaitForPlace("village");
    StepUntil([&] { return IsShown("plates"); });
}

class RefusedJourneyTest : public EntrySweepTest, public testing::WithParamInterface<bool> {};

TEST_P(RefusedJourneyTest, KeepsTheHeroWhereHeIsAndTellsWhyForAWhileAndTheNextTapTravels) {
    StoredSettings::SetInt("open_rgui", GetParam() ? 1 : 0);
    BootToLogin();
    // From before the entry, as the summit's data may be fetched in the background once the village is up.
    server.AddFault({.kind = FaultKind::Refuse, .path = "scenes/map/summit_", .nth = 0});
    LogIn();
    Tap("hud/Travel");
    const std::string reason = Eval<std::string>("require('game/texts').sceneMissing");
    StepUntil([&] { return IsShown("hud/Notice") && GetText("hud/Notice/Label") == reason; });
    EXPECT_EQ(Eval<std::string>("require('game/world').place.name"), "village");
    EXPECT_TRUE(TakesTaps("hud/Travel"));
    EXPECT_THAT(logs.TakeErrors(), testing::Each(testing::Not(testing::HasSubstr("traceback"))));

    constexpr int kFramesOfSixSeconds = 120;
    Step(kFramesOfSixSeconds, 50ms);
    EXPECT_FALSE(IsShown("hud/Notice")) << "the reason stays up for a while only";

    server.ClearFaults();
    Tap("hud/Travel");
    WaitForPlace("summit");
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutRGUI, RefusedJourneyTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& isOn) { return isOn.param ? "RGUI" : "EngineViews"; });

// With RGUI on the scene's template comes with the package, and only its timeline is downloaded.
TEST_F(EntrySweepTest, ASummitSceneThatCannotBeDownloadedLeavesTheHeroThereAndTheNextVisitPlaysIt) {
    StoredSettings::SetInt("open_rgui", 0);
    BootToLogin();
    server.AddFault({.kind = FaultKind::Refuse, .path = "cutscenes/summit_", .nth = 0});
    LogIn();
    Tap("hud/Travel");
    WaitForPlace("summit");
    // There is no settling: the pool fetches the bundle three times more, and the template's load then waits in it
    // for a request that asks again. The refusal has reached the scripts after the first fetch.
    StepUntil([&] { return logs.Count("加载失败, cutscenes/summit") > 0; });
    constexpr int kFramesAfterTheRefusal = 5;
    Step(kFramesAfterTheRefusal);
    EXPECT_FALSE(IsShown("cutscene"));
    EXPECT_THAT(logs.TakeErrors(), testing::Each(testing::Not(testing::HasSubstr("traceback"))));

    server.ClearFaults();
    Tap("hud/Travel");
    WaitForPlace("village");
    Tap("hud/Travel");
    WaitForPlace("summit");
    StepUntil([&] { return IsShown("cutscene"); });
}

}  // namespace
}  // namespace Lightfoot
