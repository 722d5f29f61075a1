#include "base/files.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <limits>
#include <optional>
#include <thread>

#include "base/strings.h"
#include "tests/support/patience.h"
#include "tests/support/sync_record.h"
#include "tests/support/temp_folder.h"

namespace {

/// While set, a lock is taken as a client of a network file system takes it: as a lock of all the file's bytes, which
/// for an exclusive lock needs the file open for writing.
std::atomic<bool> isLockOfAllBytes = false;

}  // namespace

extern "C" int flock(int descriptor, int operation) {
    using Lock = int (*)(int, int);
    static const auto lock = reinterpret_cast<Lock>(dlsym(RTLD_NEXT, "flock"));
    if (isLockOfAllBytes && (operation & LOCK_EX) != 0 && (fcntl(descriptor, F_GETFL) & O_ACCMODE) == O_RDONLY) {
        errno = EBADF;
        return -1;
    }
    return lock(descriptor, operation);
}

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
    {
        // As a network file system says that the server refused what it was sent.
        const WriteFault failedClose(1, WriteFault::Strike::FailedClose);
        EXPECT_EQ(WriteTextFile(folder / "a/file", "refused").error, std::errc::io_error);
    }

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

TEST(FilesTest, ThreadsThatCountInOneFileUnderItsLockLoseNoCount) {
    constexpr int kThreads = 4;
    constexpr int kCountsEach = 50;
    const TempFolder folder;
    const Path file = folder / "shared/count";
    {
        std::vector<std::jthread> counters;
        for (int thread = 0; thread < kThreads; ++thread) {
            counters.emplace_back([&] {
                for (int count = 0; count < kCountsEach; ++count) {
                    const FileLock lock(file);
                    ASSERT_FALSE(lock.GetError());
                    const int seen = ParseInt(ReadTextFile(file).value_or("0")).value_or(-1);
                    ASSERT_TRUE(WriteTextFile(file, std::to_string(seen + 1)));
                }
            });
        }
    }
    EXPECT_EQ(ReadTextFile(file), std::to_string(kThreads * kCountsEach));
    EXPECT_THAT(folder.ListFiles(), ElementsAre("shared/count", "shared/count.lock"));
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

    // Each new folder is synced into the one that holds it.
    ASSERT_TRUE(WriteTextFile(folder / "new/deeper/settings", "first", {.isSynced = true}));
    EXPECT_THAT(TakeSyncedPaths(),
                ElementsAre(canonicalFolder, canonicalFolder / "new", testing::Property(&Path::extension, Path(".tmp")),
                            canonicalFolder / "new/deeper"));
}

/// Exits with this when the system gives no process a space of user ids and of process ids of its own.
constexpr int kNoPidSpace = 77;
/// Exits with this when the other write was over before this one could start, so that the two never met.
constexpr int kNotAtOnce = 78;

/// Runs the work in a child that is the first process of a new space of process ids, as the first process of a
/// container is, so that every such child has the same id. The work gives the exit code. Gives the id of a process to
/// wait for.
pid_t RunAsFirstProcess(const std::function<int()>& work) {
    const pid_t outer = fork();
    if (outer != 0) {
        return outer;
    }
    // Only root may make a space of process ids, but any user may make a space of user ids of their own, in which they
    // may then make one. The child, being a single thread, can; but under the thread sanitizer it runs the sanitizer's
    // thread too, which a space of user ids refuses, and then only root, who needs none, goes on.
    if (unshare(CLONE_NEWUSER | CLONE_NEWPID) != 0 && unshare(CLONE_NEWPID) != 0) {
        _exit(kNoPidSpace);
    }
    const pid_t first = fork();
    if (first == 0) {
        _exit(work());
    }
    int status = 0;
    _exit(waitpid(first, &status, 0) == first && WIFEXITED(status) ? WEXITSTATUS(status) : EXIT_FAILURE);
}

int WaitForExit(pid_t child) {
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct WriterExits {
    int bundle = 0;
    int settings = 0;
};

/// Writes a large bundle and, while it is still being written, small settings, each in a container of its own.
WriterExits WriteInTwoContainers(const Path& folder, const Bytes& bundle) {
    const auto toExitCode = [](bool isDone) { return isDone ? EXIT_SUCCESS : EXIT_FAILURE; };
    const pid_t bundleWriter =
        RunAsFirstProcess([&] { return toExitCode(static_cast<bool>(WriteFile(folder / "bundle", bundle))); });
    // A bundle that is in place already, or a writer that gave up before it made its temporary, would keep that
    // moment from ever coming.
    const pid_t settingsWriter = RunAsFirstProcess([&] {
        const auto deadline = std::chrono::steady_clock::now() + Vellum::kHangLimit;
        while (std::ranges::none_of(ListFolder(folder),
                                    [](const FolderEntry& entry) { return entry.path.extension() == ".tmp"; })) {
            if (FileExists(folder / "bundle") || std::chrono::steady_clock::now() >= deadline) {
                return kNotAtOnce;
            }
        }
        return toExitCode(static_cast<bool>(WriteTextFile(folder / "settings", "settings")));
    });
    const int settingsExit = WaitForExit(settingsWriter);
    return {.bundle = WaitForExit(bundleWriter), .settings = settingsExit};
}

TEST(FilesTest, WritersWithTheSameProcessIdInTwoContainersKeepToTheirOwnFiles) {
    const Bytes bundle(64 << 20, 7);
    // On a loaded machine the bundle may be written before the settings writer looks; then the two never met, and
    // they write again into a new folder.
    constexpr int kAttempts = 5;
    std::optional<TempFolder> folder;
    WriterExits exits;
    for (int attempt = 0; attempt == 0 || (attempt < kAttempts && exits.settings == kNotAtOnce); ++attempt) {
        folder.emplace();
        exits = WriteInTwoContainers(folder->GetPath(), bundle);
    }
    // Only such a space gives two writers the same id, so without it the test would prove nothing.
    ASSERT_NE(exits.settings, kNoPidSpace)
        << "a process may not have a space of user ids and of process ids of its own here; the test needs both";

    EXPECT_EQ(exits.settings, EXIT_SUCCESS);
    EXPECT_EQ(exits.bundle, EXIT_SUCCESS);
    EXPECT_EQ(ReadTextFile(*folder / "settings"), "settings");
    EXPECT_EQ(ReadFile(*folder / "bundle"), bundle);
    EXPECT_THAT(folder->ListFiles(), ElementsAre("bundle", "settings"));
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

TEST(FilesTest, ALockIsTakenAlsoOnANetworkFileSystem) {
    const TempFolder folder;
    isLockOfAllBytes = true;
    const FileLock lock(folder / "data/settings");
    isLockOfAllBytes = false;
    EXPECT_FALSE(lock.GetError()) << lock.GetError().message();
}

TEST(FilesTest, JoinNeverLeavesItsRoot) {
    using namespace std::string_view_literals;
    for (std::string_view text : {""sv, "."sv, ".."sv, "../x"sv, "a/.."sv, "a/../../root/x"sv, "/etc/x"sv, "a\0b"sv}) {
        EXPECT_FALSE(JoinInside("/root", text)) << text;
    }
    EXPECT_EQ(JoinInside("/root", "./a//b/../c..d"), Path("/root/a/c..d"));
    EXPECT_EQ(JoinInside("/root/", "..a"), Path("/root/..a"));
}

TEST(FilesTest, APathIsHeldToItsFoldersByWhereItsLinksReallyLead) {
    const TempFolder temporary;
    // Real paths are compared, and the temporary folder may itself lie behind a link.
    const Path folder = std::filesystem::canonical(temporary.GetPath());
    const Path root = folder / "root";
    const Path outside = folder / "outside";
    ASSERT_TRUE(WriteTextFile(root / "a/file", "inside"));
    ASSERT_TRUE(WriteTextFile(outside / "file", "outside"));
    std::filesystem::create_directory_symlink("a", root / "inner");
    std::filesystem::create_directory_symlink(outside, root / "out");
    std::filesystem::create_directory_symlink("inner/../out", root / "climbs");
    std::filesystem::create_directory_symlink(outside / "missing", root / "dangling");
    std::filesystem::create_symlink("loop2", root / "loop1");
    std::filesystem::create_symlink("loop1", root / "loop2");
    std::filesystem::create_directory_symlink(root, folder / "root-link");

    // ".." after a link climbs from where the link leads, as the system climbs.
    EXPECT_EQ(FindRealPath(root / "climbs/file"), outside / "file");
    EXPECT_EQ(FindRealPath(root / "inner/../a/./file"), root / "a/file");
    EXPECT_EQ(FindRealPath(root / "dangling/new"), outside / "missing/new");
    EXPECT_EQ(FindRealPath(root / "loop1"), std::nullopt);

    const std::pair<std::string, std::optional<std::pair<std::string, Path>>> cases[] = {
        {"a/file", std::nullopt},
        {"inner/file", std::nullopt},
        {"inner/missing/deeper", std::nullopt},
        {"out/file", {{"out", outside}}},
        {"inner/../out/file", {{"out", outside}}},
        {"climbs/file", {{"climbs", outside}}},
        {"dangling/new", {{"dangling", outside / "missing"}}},
        {"loop1", {{"loop1", "loop2"}}},
    };
    const Path roots[] = {root, folder / "root-link"};
    for (const Path& seen : roots) {
        for (const auto& [text, expected] : cases) {
            const std::optional<LinkOut> linkOut = FindLinkOut(seen, *JoinInside(seen, text), std::span(&seen, 1));
            ASSERT_EQ(linkOut.has_value(), expected.has_value()) << seen << " " << text;
            if (linkOut) {
                EXPECT_EQ(linkOut->link, seen / expected->first) << text;
                EXPECT_EQ(linkOut->target, expected->second) << text;
            }
        }
    }
    const Path both[] = {root, outside};
    EXPECT_EQ(FindLinkOut(root, root / "out/file", both), std::nullopt) << "a link into another folder stays inside";
}

}  // namespace
}  // namespace Base
