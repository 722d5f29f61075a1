#include "base/files.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <atomic>
#include <limits>
#include <thread>

#include "tests/support/temp_folder.h"

namespace Base {
namespace {

using testing::ElementsAre;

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

TEST(FilesTest, OnlyTheTemporariesOfEndedWritersAreLeftOver) {
    // No process has this number, so it has ended.
    const std::string ended = std::to_string(std::numeric_limits<pid_t>::max());
    const std::string running = std::to_string(getpid());
    const TempFolder folder;
    const TempFolder outside;
    std::vector<std::string> kept;
    for (const std::string& name :
         std::vector<std::string>{".1-2.tmpx", ended + "-1.tmp", ".x" + ended + "-1.tmp", "." + ended + "-.tmp",
                                  "." + ended + "-1x.tmp", ".-1.tmp", "." + running + "-1.tmp", "data"}) {
        kept.push_back(folder.Write("a/" + name, "kept").lexically_relative(folder.GetPath()));
    }
    folder.Write("." + ended + "-0.tmp", "left over");
    folder.Write("a/b/." + ended + "-12.tmp", "left over");
    // Neither the link to a file nor what a linked folder holds.
    const std::string notOurs = "." + ended + "-3.tmp";
    outside.Write(notOurs, "not ours");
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
