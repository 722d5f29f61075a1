#include "base/files.h"

#include <gmock/gmock.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <limits>
#include <thread>

#include "tests/support/sync_record.h"
#include "tests/support/temp_folder.h"

namespace Base {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(FilesTest, WritesIntoNewFoldersAndReadsOnlyPlainFiles) {
    const TempFolder folder;
    ASSERT_TRUE(WriteFile(folder / "a/b/data", Bytes{0, 1, 255}));
    ASSERT_TRUE(WriteTextFile(folder / "empty", ""));

    EXPECT_EQ(ReadFile(folder / "a/b/data"), (Bytes{0, 1, 255}));
    EXPECT_EQ(ReadTextFile(folder / "empty"), "");
    EXPECT_FALSE(ReadFile(folder / "missing"));
    EXPECT_FALSE(ReadFile(folder / "a"));
}

TEST(FilesTest, AMappedFileKeepsWhatItHeldWhenItIsReplaced) {
    const TempFolder folder;
    ASSERT_TRUE(WriteFile(folder / "data", Bytes{0, 1, 255}));
    ASSERT_TRUE(WriteTextFile(folder / "empty", ""));
    const std::optional<SharedBytes> mapped = MapFile(folder / "data");
    ASSERT_TRUE(mapped);

    ASSERT_TRUE(WriteFile(folder / "data", Bytes{7, 7, 7, 7}));
    EXPECT_EQ(ToBytes(mapped->Get()), (Bytes{0, 1, 255}));
    EXPECT_EQ(ToBytes(MapFile(folder / "data")->Get()), (Bytes{7, 7, 7, 7}));
    ASSERT_TRUE(RemoveFile(folder / "data"));
    EXPECT_EQ(ToBytes(mapped->Share(mapped->Get().subspan(1)).Get()), (Bytes{1, 255}));

    EXPECT_TRUE(MapFile(folder / "empty")->empty());
    EXPECT_FALSE(MapFile(folder / "missing"));
    EXPECT_FALSE(MapFile(folder.GetPath()));
}

TEST(FilesTest, FailedWriteKeepsTheOldContentAndLeavesNothingBehind) {
    const TempFolder folder;
    const WriteFault fault(2);
    EXPECT_TRUE(WriteTextFile(folder / "a/file", "old"));
    EXPECT_FALSE(fault.HasStruck());

    EXPECT_EQ(WriteTextFile(folder / "a/file", "new").error, std::errc::no_space_on_device);
    EXPECT_TRUE(fault.HasStruck());
    EXPECT_FALSE(WriteTextFile(folder / "a", "a folder is in the way"));
    EXPECT_FALSE(WriteTextFile(folder / "a/file/below", "a file is in the way"));

    EXPECT_EQ(ReadTextFile(folder / "a/file"), "old");
    EXPECT_THAT(folder.ListFiles(), ElementsAre("a/file"));
}

TEST(FilesTest, ThreadsThatWriteReadAndCleanUpOneFileAtOnceSeeOnlyWholeContents) {
    constexpr int kWriters = 4;
    constexpr int kWritesEach = 50;
    // Each writer's content is of one letter, and long enough to take several writes, so a mix of two would show.
    constexpr size_t kSize = 256 * 1024;
    const auto isWhole = [](std::string_view text) {
        return text.size() == kSize && std::ranges::count(text, text.front()) == std::ssize(text);
    };
    const TempFolder folder;
    const Path file = folder / "shared/file";
    std::atomic<int> failedWrites = 0;
    std::atomic<int> partReads = 0;
    std::atomic<int> removed = 0;
    std::atomic<bool> isWriting = true;
    {
        std::vector<std::jthread> watchers;
        watchers.emplace_back([&] {
            while (isWriting) {
                const std::optional<std::string> read = ReadTextFile(file);
                const std::optional<SharedBytes> mapped = MapFile(file);
                partReads += (read && !isWhole(*read)) + (mapped && !isWhole(AsText(mapped->Get())));
            }
        });
        watchers.emplace_back([&] {
            while (isWriting) {
                removed += RemoveLeftoverTemporaries(folder.GetPath());
            }
        });
        std::vector<std::jthread> writers;
        for (int writer = 0; writer < kWriters; ++writer) {
            writers.emplace_back([&, letter = static_cast<char>('a' + writer)] {
                const std::string content(kSize, letter);
                for (int write = 0; write < kWritesEach; ++write) {
                    failedWrites += !WriteTextFile(file, content);
                }
            });
        }
        writers.clear();
        isWriting = false;
    }
    EXPECT_EQ(failedWrites, 0);
    EXPECT_EQ(partReads, 0);
    EXPECT_EQ(removed, 0);
    EXPECT_TRUE(isWhole(ReadTextFile(file).value()));
    EXPECT_THAT(folder.ListFiles(), ElementsAre("shared/file"));
}

TEST(FilesTest, ASyncedWriteReachesTheDiskBeforeItTakesTheNameAndTheNameAfter) {
    const TempFolder folder;
    const Path canonicalFolder = std::filesystem::canonical(folder.GetPath());
    TakeSyncedPaths();
    ASSERT_TRUE(WriteTextFile(folder / "cache", "checked on use"));
    EXPECT_THAT(TakeSyncedPaths(), IsEmpty());

    ASSERT_TRUE(WriteTextFile(folder / "settings", "not checked", {.isSynced = true}));
    const std::vector<Path> synced = TakeSyncedPaths();
    ASSERT_EQ(synced.size(), 2u);
    // The content while it still has its temporary name, then the folder that holds the new name.
    EXPECT_EQ(synced[0].parent_path(), canonicalFolder);
    EXPECT_EQ(synced[0].extension(), ".tmp");
    EXPECT_EQ(synced[1], canonicalFolder);
    EXPECT_EQ(ReadTextFile(folder / "settings"), "not checked");
}

/// Exits with this when the system gives no process a space of process ids of its own.
constexpr int kNoPidSpace = 77;

/// Runs the work in a child that is the first process of a new space of process ids, as the first process of a
/// container is, so that every such child has the same id. Gives the id of a process to wait for.
pid_t RunAsFirstProcess(const std::function<bool()>& work) {
    const pid_t outer = fork();
    if (outer != 0) {
        return outer;
    }
    if (unshare(CLONE_NEWPID) != 0) {
        _exit(kNoPidSpace);
    }
    const pid_t first = fork();
    if (first == 0) {
        _exit(work() ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    int status = 0;
    _exit(waitpid(first, &status, 0) == first && WIFEXITED(status) ? WEXITSTATUS(status) : EXIT_FAILURE);
}

int WaitForExit(pid_t child) {
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FilesTest, WritersWithTheSameProcessIdInTwoContainersKeepToTheirOwnFiles) {
    const TempFolder folder;
    const Bytes bundle(64 << 20, 7);
    const pid_t bundleWriter =
        RunAsFirstProcess([&] { return static_cast<bool>(WriteFile(folder / "bundle", bundle)); });
    // The settings are saved while the bundle is still being written.
    const pid_t settingsWriter = RunAsFirstProcess([&] {
        while (std::ranges::none_of(ListFolder(folder.GetPath()),
                                    [](const FolderEntry& entry) { return entry.path.extension() == ".tmp"; })) {
        }
        return static_cast<bool>(WriteTextFile(folder / "settings", "settings"));
    });
    const int settingsExit = WaitForExit(settingsWriter);
    const int bundleExit = WaitForExit(bundleWriter);
    if (settingsExit == kNoPidSpace) {
        GTEST_SKIP() << "no process may have a space of process ids of its own here";
    }

    EXPECT_EQ(settingsExit, EXIT_SUCCESS);
    EXPECT_EQ(bundleExit, EXIT_SUCCESS);
    EXPECT_EQ(ReadTextFile(folder / "settings"), "settings");
    EXPECT_EQ(ReadFile(folder / "bundle"), bundle);
    EXPECT_THAT(folder.ListFiles(), ElementsAre("bundle", "settings"));
}

TEST(FilesTest, OnlyTemporariesThatNobodyHasWrittenToForLongAreLeftOver) {
    // A writer in another container may have any process id, even one that no process has here.
    const std::string other = std::to_string(std::numeric_limits<pid_t>::max());
    const std::string own = std::to_string(getpid());
    const TempFolder folder;
    const TempFolder outside;
    const auto makeOld = [](const Path& file) {
        std::filesystem::last_write_time(file, std::chrono::file_clock::now() - std::chrono::hours(2));
        return file;
    };
    std::vector<std::string> kept;
    for (const std::string& name :
         std::vector<std::string>{".1-2.tmpx", other + "-1.tmp", ".x" + other + "-1.tmp", "." + other + "-.tmp",
                                  "." + other + "-1x.tmp", ".-1.tmp", "data"}) {
        kept.push_back(makeOld(folder.Write("a/" + name, "kept")).lexically_relative(folder.GetPath()));
    }
    for (const std::string& name : {"." + other + "-1.tmp", "a/." + own + "-2.tmp"}) {
        kept.push_back(folder.Write(name, "being written").lexically_relative(folder.GetPath()));
    }
    makeOld(folder.Write("." + own + "-0.tmp", "left over"));
    makeOld(folder.Write("a/b/." + other + "-12.tmp", "left over"));
    // Neither the link to a file nor what a linked folder holds.
    const std::string notOurs = "." + other + "-3.tmp";
    makeOld(outside.Write(notOurs, "not ours"));
    std::filesystem::create_directory_symlink(outside.GetPath(), folder / "link");
    std::filesystem::create_symlink(outside / notOurs, folder / notOurs);
    kept.push_back(notOurs);
    std::ranges::sort(kept);

    EXPECT_EQ(RemoveLeftoverTemporaries(folder.GetPath()), 2);
    EXPECT_EQ(folder.ListFiles(), kept);
    EXPECT_THAT(outside.ListFiles(), ElementsAre(notOurs));
    EXPECT_EQ(RemoveLeftoverTemporaries(folder / "missing"), 0);
}

TEST(FilesTest, RemovingATreeRemovesItsLinksButNeverWhatTheyLeadTo) {
    const TempFolder folder;
    ASSERT_TRUE(WriteTextFile(folder / "outside/kept.txt", "kept"));
    ASSERT_TRUE(WriteTextFile(folder / "tree/a/b/deep.txt", "deep"));
    ASSERT_TRUE(WriteTextFile(folder / "tree/locked.txt", "read-only"));
    std::filesystem::permissions(folder / "tree/locked.txt", std::filesystem::perms::owner_read);
    std::filesystem::create_directory_symlink(folder / "outside", folder / "tree/a/linked-folder");
    std::filesystem::create_symlink(folder / "outside/kept.txt", folder / "tree/linked-file");

    std::vector<Path> failures;
    EXPECT_TRUE(
        RemoveFolderTree(folder / "tree", [&](const Path& path, const std::string&) { failures.push_back(path); }));
    EXPECT_TRUE(failures.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "tree"));
    EXPECT_EQ(ReadTextFile(folder / "outside/kept.txt"), "kept");
}

TEST(FilesTest, JoinNeverLeavesItsRoot) {
    using namespace std::string_view_literals;
    for (std::string_view text : {""sv, "."sv, ".."sv, "../x"sv, "a/.."sv, "a/../../root/x"sv, "/etc/x"sv, "a\0b"sv}) {
        EXPECT_FALSE(JoinInside("/root", text)) << text;
    }
    EXPECT_EQ(JoinInside("/root", "./a//b/../c..d"), Path("/root/a/c..d"));
    EXPECT_EQ(JoinInside("/root/", "..a"), Path("/root/..a"));
}

}  // namespace
}  // namespace Base
