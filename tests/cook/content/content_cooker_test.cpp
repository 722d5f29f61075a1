#include "cook/content/content_cooker.h"

#include <gmock/gmock.h>

#include "base/digest.h"
#include "tests/support/child_process.h"
#include "tests/support/cooked_content.h"
#include "tests/support/engine_test.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_folder.h"

namespace Lightfoot::Cook {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

const SourceFiles kGame = {
    {"lua/lib/startup.lua",
     "return function() return {a = 1, b = 2.5, c = 'x', d = true, e = 5, f = 6, 7}, 1LL, 2i end"},
    {"props/cup.txt", "cup"},
    {"signs/inn.txt", "inn"},
};

class ContentCookerTest : public EngineTest {
protected:
    static CookedContent CookChanged(const SourceFiles& changes, CookCache& cache) {
        SourceTree sources;
        for (const SourceFiles& files : {kGame, changes}) {
            for (const auto& [path, content] : files) {
                sources.AddFile(path, content);
            }
        }
        return CookContent(sources, cache);
    }

    static CookedContent CookChanged(const SourceFiles& changes) {
        CookCache cache;
        return CookChanged(changes, cache);
    }

    static std::vector<std::string> ListChangedFiles(const FileSet& before, const FileSet& after) {
        std::vector<std::string> names;
        for (const auto& [name, content] : after) {
            if (!before.contains(name) || before.at(name) != content) {
                names.push_back(name);
            }
        }
        return names;
    }
};

TEST_F(ContentCookerTest, TheSameSourceGivesTheSameBytesAndAChangeRenamesOnlyItsFile) {
    const CookedContent first = CookChanged({});
    EXPECT_EQ(CookChanged({}).server, first.server);
    EXPECT_EQ(AsText(first.server.at("version.txt")), first.assetVersion + "_1");

    const CookedContent changed = CookChanged({{"signs/inn.txt", "tavern"}});
    const std::vector<std::string> names = ListChangedFiles(first.server, changed.server);
    ASSERT_THAT(names,
                ElementsAre("lzmas/initcfg_brotli_" + changed.assetVersion,
                            "lzmas/initres_brotli_" + changed.assetVersion, StartsWith("signs_"), "version.txt"));
    EXPECT_EQ(names[2], "signs_" + Md5Hex(changed.server.at(names[2])));
}

TEST_F(ContentCookerTest, TheCacheNeverHidesAChange) {
    CookCache cache;
    const SourceFiles edits[] = {
        {{"props/a.prefab", "{}"}},
        {{"props/a.prefab", R"({"layer": 3})"}},
        {{"props/a.prefab", "{}"}, {"lua/lib/startup.lua", "return 2"}},
        {},
    };
    for (const SourceFiles& edit : edits) {
        EXPECT_EQ(CookChanged(edit, cache).server, CookChanged(edit).server);
    }
}

TEST_F(ContentCookerTest, BadSourceIsReportedByFileAndField) {
    const std::string twoLanguages = R"({"languages": ["cn", "en"], "packs": [{"name": "p", "bundles": ["signs"]}]})";
    const std::pair<SourceFiles, std::string> cases[] = {
        {{{"lua/game/quest.lua", "\nlocal = 1"}}, "lua/game/quest.lua:2:"},
        {{{"lua/game/Startup.lua", ""}}, "known by their file names"},
        {{{"props/a.prefab", R"({"layer": "high"})"}}, "props/a.prefab: layer"},
        {{{"shaders/a/x.txt", ""}, {"shaders/b/x.txt", ""}}, "shaders/b/x.txt"},
        {{{"cook.json", R"({"pack": []})"}}, "cook.json: pack"},
        {{{"cook.json", R"({"packs": [{"name": "p", "bundles": ["ui*"]}]})"}}, "cook.json: packs[0].bundles"},
        {{{"cook.json", R"({"preDownload": [[{"name": "ui"}]]})"}}, "cook.json: preDownload"},
        {{{"cook.json", twoLanguages}, {"languages/en/signs/inn.txt", "Inn"}}, "the table LzmaPacks"},
        {{{"cook.json", twoLanguages}, {"languages/en/new/a.txt", ""}}, "cannot add a bundle"},
    };
    for (const auto& [files, expected] : cases) {
        const std::vector<CookError> errors = CookChanged(files).errors;
        ASSERT_EQ(errors.size(), 1U) << expected;
        EXPECT_THAT(errors[0].what(), HasSubstr(expected));
    }
}

TEST(CookCommandTest, RefusesAGameWithoutItsTwoFilesAndReplacesTheLastOutputOnlyWhenTheSourceIsGood) {
    const TempFolder source;
    const TempFolder out;
    std::string said;
    const auto cook = [&] {
        ChildProcess command({GetProgramPath("lightfoot-cook"), source.GetPath(), out.GetPath()});
        said = command.ReadRest();
        return command.Wait();
    };
    source.Write("signs/inn.txt", "inn");
    EXPECT_EQ(cook(), 1);
    EXPECT_THAT(said, HasSubstr("lua/lib/startup.lua: a game needs lua/lib/startup.lua"));
    EXPECT_THAT(said, HasSubstr("resources/WebGLPlatSetting.asset: a game needs resources/WebGLPlatSetting.asset"));
    EXPECT_TRUE(out.ListFiles().empty());

    source.Write("lua/lib/startup.lua", "");
    source.Write("resources/WebGLPlatSetting.asset", R"({"class": "WebGLPlatSetting"})");
    ASSERT_EQ(cook(), 0) << said;
    const std::vector<std::string> files = out.ListFiles();
    const auto written = last_write_time(out / "server/version.txt");
    EXPECT_EQ(cook(), 0);
    EXPECT_EQ(last_write_time(out / "server/version.txt"), written);

    source.Write("signs/inn.txt", "tavern");
    source.Write("signs/post.prefab", "{");
    EXPECT_EQ(cook(), 1);
    EXPECT_THAT(said, HasSubstr("signs/post.prefab"));
    EXPECT_EQ(out.ListFiles(), files);

    RemoveFile(source / "signs/post.prefab");
    EXPECT_EQ(cook(), 0);
    EXPECT_NE(out.ListFiles(), files);
    EXPECT_EQ(out.ListFiles().size(), files.size()) << "the old files are gone";
}

}  // namespace
}  // namespace Lightfoot::Cook
