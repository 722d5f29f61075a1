#include "base/files.h"

#include <gmock/gmock.h>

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
