// A second edition of the content goes up while a client holds the first one in its cache.

#include <set>

#include "tests/sample/sample_test.h"
#include "tests/support/child_process.h"
#include "tests/support/project_paths.h"

namespace Lightfoot {
namespace {

/// Relative to the folder.
std::set<std::string> ListFiles(const Path& folder) {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.insert(std::filesystem::relative(entry.path(), folder).string());
        }
    }
    return files;
}

class PublishTest : public SampleTest {
protected:
    PublishTest() : SampleTest({160, 90}) {}

    void StartToTheLogin() {
        BeginBoot();
        StepUntil([&] { return IsLoginReady(); });
    }

    /// Cooks the sample's source with these lines put before those of its files, and serves that in place of the
    /// sample. The client keeps its package.
    void Publish(const std::map<std::string, std::string>& additions) {
        const Path source = edition / "source";
        std::filesystem::copy(GetCookedSample().parent_path() / "source", source,
                              std::filesystem::copy_options::recursive);
        for (const auto& [file, lines] : additions) {
            ASSERT_TRUE(WriteTextFile(source / file, lines + ReadTextFile(source / file).value()));
        }
        ChildProcess cook({GetProgramPath("lightfoot-cook").string(), source.string(), (edition / "cooked").string()});
        const std::string output = cook.ReadRest();
        ASSERT_EQ(cook.Wait(), 0) << output;
        std::filesystem::remove(cooked / "server");
        std::filesystem::create_directory_symlink(edition / "cooked/server", cooked / "server");
    }

    TempFolder edition;
};

TEST_F(PublishTest, ANewEditionOverAWarmCacheFetchesOnlyWhatChangedAndRunsNoOldScript) {
    StartToTheLogin();
    StopClient();
    const std::set<std::string> firstEdition = ListFiles(cooked / "server");
    // One script of the login pack and one of a later pack. With an old startup script the list would be missing.
    Publish({{"lua/lib/startup.lua", "SCRIPT_EDITIONS = {'startup 2'}\n"},
             {"lua/game/game.lua", "table.insert(SCRIPT_EDITIONS, 'game 2')\n"}});
    std::set<std::string> changed;
    std::ranges::set_difference(ListFiles(cooked / "server"), firstEdition, std::inserter(changed, changed.end()));

    server.ClearHistory();
    StartToTheLogin();
    EXPECT_EQ(Eval<std::string>("table.concat(SCRIPT_EDITIONS, ', ')"), "startup 2, game 2");
    for (const std::string& path : server.GetPaths()) {
        if (path != server.kQueryPath) {
            const std::string_view file = std::string_view(path).substr(path.find('/', 1) + 1);
            EXPECT_TRUE(changed.contains(std::string(file))) << path;
        }
    }
}

}  // namespace
}  // namespace Lightfoot
