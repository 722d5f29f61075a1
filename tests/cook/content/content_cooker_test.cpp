/*
 * Cooks small games and checks the files, names and error messages that come out. Most tests go
 * through CookChanged, which lays a few changed files over a common minimal game, puts them in a
 * source tree and cooks that with a fresh or a shared cache. The result is then compared with
 * another cook or its errors are matched word for word. The last test runs the command itself as a
 * child process and judges it by its exit code, its output and the folder it leaves.
 */
#include "cook/content/content_cooker.h"

#include <gmock/gmock.h>

#include <cstring>

#include "base/digest.h"
#include "base/format.h"
#include "engine/graphics/resources/pixel_image.h"
#include "tests/support/child_process.h"
#include "tests/support/cooked_content.h"
#include "tests/support/engine_test.h"
#include "tests/support/model_files.h"
#include "tests/support/project_paths.h"
#include "tests/support/temp_folder.h"

namespace Lightfoot::Cook {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

// The least that cooks without errors here. The script mixes kinds of constants, with LuaJIT's
// 64-bit and imaginary numbers among them, and a table whose named keys have no order in Lua, so
// equal bytes from two cooks are not a matter of course.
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
        // The changes go in second, so that a path that is also in kGame gets the changed content.
        for (const SourceFiles& files : {kGame, changes}) {
            for (const auto& [path, content] : files) {
                sources.AddFile(path, content);
            }
        }
        return CookContent(sources, cache);
    }

    // Cooks with an empty cache, which gives the result that a cook with a used cache has to
    // match.
    static CookedContent CookChanged(const SourceFiles& changes) {
        CookCache cache;
        return CookChanged(changes, cache);
    }

    // Both sets are laid over kGame, so the messages come from the given files and not from a game
    // that lacks its startup script.
    static std::vector<std::string> CookErrorsOf(SourceFiles files, const SourceFiles& more) {
        files.insert(more.begin(), more.end());
        std::vector<std::string> messages;
        for (const CookError& error : CookChanged(files).errors) {
            messages.push_back(error.what());
        }
        return messages;
    }

    // Lists files that are new or have other content, in the order of the second set. A file that
    // was renamed appears once, under its new name; one that merely vanished is not listed.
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
    // Each of the two cooks has its own cache, so the equality cannot come from a stored result.
    EXPECT_EQ(CookChanged({}).server, first.server);
    EXPECT_EQ(AsText(first.server.at("version.txt").Get()), first.assetVersion + "_1");

    const CookedContent changed = CookChanged({{"signs/inn.txt", "tavern"}});
    const std::vector<std::string> names = ListChangedFiles(first.server, changed.server);
    // Only the bundle of the edited file gets a new name. The two lists carry the asset version in
    // theirs, and version.txt keeps its name with new content. The bundles of props and lua must
    // not show up.
    ASSERT_THAT(names,
                ElementsAre("lzmas/initcfg_brotli_" + changed.assetVersion,
                            "lzmas/initres_brotli_" + changed.assetVersion, StartsWith("signs_"), "version.txt"));
    // A bundle is named by the MD5 of its content, so an unchanged bundle keeps its name.
    EXPECT_EQ(names[2], "signs_" + Md5Hex(changed.server.at(names[2]).Get()));
}

TEST_F(ContentCookerTest, TheCacheNeverHidesAChange) {
    CookCache cache;
    // The edits run on one cache: a file is added, changed, set back while another file changes,
    // and finally removed together with the change to the script. A stale entry at any step would
    // differ from the cook without a cache.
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
        // Exactly one error is wanted, so a fault must not set off others. The assertion also
        // keeps the next line from reading an empty list.
        ASSERT_EQ(errors.size(), 1U) << expected;
        EXPECT_THAT(errors[0].what(), HasSubstr(expected));
    }
}

/// One triangle, and two pictures in the buffer: "Fur", and one without a name.
std::string MakeDuck() {
    // Three corners of three 4-byte floats each make 36 bytes; their values do not matter here.
    const std::string triangle(36, '\0');
    const std::string fur(AsText(PixelImage(1, 1, Color32{90, 60, 30, 255}).EncodePng()));
    const std::string json =
        Format(R"({{"asset": {{"version": "2.0"}}, "meshes": [{{"primitives": [{{"attributes": {{"POSITION": 0}}}}]}}],
        "accessors": [{{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"}}],
        "bufferViews": [{{"buffer": 0, "byteLength": 36}}, {{"buffer": 0, "byteOffset": 36, "byteLength": {0}}}],
        "buffers": [{{"byteLength": {1}}}],
        "images": [{{"name": "Fur", "bufferView": 1, "mimeType": "image/png"}}, {{"bufferView": 1, "mimeType": "image/png"}}]}})",
               fur.size(), triangle.size() + fur.size());
    // The picture follows the triangle directly, which is why its view starts at byte 36. Both
    // images use that one view.
    return MakeGlb(json, triangle + fur);
}

uint32_t ReadWord(const std::string& file, size_t at) {
    uint32_t value = 0;
    // Copied byte by byte because the position need not be aligned. The four bytes must lie within
    // the file, and the word is taken in the machine's own byte order, which has to be
    // little-endian as in the format.
    std::memcpy(&value, file.data() + at, sizeof(value));
    return value;
}

// Takes the file by value and returns the altered copy, so calls can be nested and the intact
// model can be used again.
std::string WithWord(std::string file, size_t at, uint32_t value) {
    std::memcpy(file.data() + at, &value, sizeof(value));
    return file;
}

/// A material, and the shader that it needs.
SourceFiles MakeMaterial(const std::string& path, std::string_view picture) {
    return {
        {"shaders/plain.shader", "Shader Test/Plain\nProperty _MainTex Texture white\nPass Forward\nCode\nEndCode\n"},
        {path,
         Format(
             R"({{"shader": {{"$asset": "shaders/plain.shader"}}, "textures": {{"_MainTex": {{"$asset": "{0}"}}}}}})",
             picture)}};
}

/// The refusal of a model is the only one: what refers into it fails with it.
TEST_F(ContentCookerTest, AModelThatCannotBeReadIsRefusedOnceForAReasonInItsOwnWords) {
    const std::string duck = MakeDuck();
    // A binary glTF has a 12-byte header and then 8 bytes before the JSON, whose length stands at
    // byte 12. The buffer chunk therefore starts at 20 plus that length, with its size first and
    // its type 4 bytes later.
    const size_t bufferChunkAt = 20 + ReadWord(duck, 12);
    const uint32_t bufferSize = ReadWord(duck, bufferChunkAt);
    // Both the chunk's size and the total size at byte 8 shrink by 2, and the file is cut to
    // match. All lengths agree, so the missing padding is the only thing left to complain about.
    std::string unpadded = WithWord(WithWord(duck, bufferChunkAt, bufferSize - 2), 8, duck.size() - 2);
    unpadded.resize(duck.size() - 2);
    const std::string damaged = "models/Duck.glb: is a damaged glTF binary: ";
    const std::pair<SourceFiles, std::string> cases[] = {
        {{{"models/Duck.glb", WithWord(duck, 4, 1)}},
         "models/Duck.glb: is glTF 1.0, which is not read here; convert the file to glTF 2.0"},
        {{{"models/Duck.gltf", R"({"asset": {"version": "1.0"}, "meshes": {"box": {"primitives": []}}})"}},
         "models/Duck.gltf: asset.version: is 1.0, which is not read here; convert the file to glTF 2.0"},
        {{{"models/Duck.glb", unpadded}},
         damaged + Format("its buffer chunk of {0} bytes is not padded to a multiple of 4", bufferSize - 2)},
        {{{"models/Duck.glb", WithWord(duck, bufferChunkAt, bufferSize + 4)}},
         damaged + "its buffer chunk is cut short"},
        {{{"models/Duck.glb", duck.substr(0, bufferChunkAt)}},
         damaged + Format("its header gives {0} bytes, but it has {1}", duck.size(), bufferChunkAt)},
        {{{"models/Duck.glb", duck.substr(0, 10)}}, damaged + "its header is cut short"},
        {{{"models/Duck.glb", WithWord(duck, bufferChunkAt + 4, 0)}}, damaged + "its buffer chunk is missing"},
    };
    for (const auto& [files, expected] : cases) {
        // The material refers to a picture in the broken model, whose path is the only key of the
        // case. Matching a list of one makes sure that the material adds no error of its own.
        EXPECT_THAT(CookErrorsOf(files, MakeMaterial("models/fur.material", files.begin()->first + "#Fur")),
                    ElementsAre(StartsWith(expected)));
    }
}

TEST_F(ContentCookerTest, AMaterialThatNamesAPictureTheModelLacksIsToldThoseThatItHas) {
    const SourceFiles model = {{"models/Duck.glb", MakeDuck()}};
    // The second picture has no name and is listed by its index, 1.
    const std::string pictures = "; models/Duck.glb holds the pictures Fur, image1";
    // The table's shader brings a warm-up setting of the client's, which is no class here.
    EXPECT_THAT(CookErrorsOf(model, MakeMaterial("models/fur.material", "models/Duck.glb#Hair")),
                Contains("models/fur.material: textures._MainTex: there is no asset models/Duck.glb#Hair" + pictures));
    // The same mistake in a .mat file is worded differently and is the only error, so here the
    // whole list is matched.
    EXPECT_THAT(CookErrorsOf(model, MakeMaterial("models/fur.mat", "models/Duck.glb#Hair")),
                ElementsAre(AllOf(StartsWith("models/fur.mat: textures._MainTex: models/Duck.glb#Hair is no"),
                                  EndsWith(pictures))));
}

TEST_F(ContentCookerTest, AGameWhoseLinkLeadsOutOfItsFolderIsRefusedOnceAndPublishesNothing) {
    const TempFolder game;
    const TempFolder outside;
    // The game is written to a real folder, since a link can only be met when the source is read
    // from disk.
    for (const auto& [path, content] : kGame) {
        game.Write(path, content);
    }
    outside.Write("prices.json", R"({"secret": "prices"})");
    std::filesystem::create_symlink(outside / "prices.json", game / "signs/prices.json");
    SourceTree sources;
    sources.AddFolder(game.GetPath());
    CookCache cache;
    const CookedContent cooked = CookContent(sources, cache);

    std::vector<std::string> messages;
    std::ranges::transform(cooked.errors, std::back_inserter(messages), &CookError::what);
    // The message gives the resolved path. The temporary folder may itself be reached through a
    // link, so the expected text is resolved in the same way.
    EXPECT_THAT(messages,
                ElementsAre(Format("signs/prices.json: is a link to {0}, which lies outside the game's folder",
                                   (std::filesystem::canonical(outside.GetPath()) / "prices.json").string())));
    // One refused file is enough to hold back the whole output, including the files that are fine.
    EXPECT_TRUE(cooked.server.empty());
}

TEST_F(ContentCookerTest, ABundleOnItsWayIsKeptBesideTheCacheAndNotInTheSystemsTemporaryFolder) {
    const TempFolder out;
    // Nothing can be made below a plain file, so writing beside the cache fails with ENOTDIR. A
    // temporary file placed in the system's folder would succeed and leave no such error.
    out.Write("cache", "a file where the cache's folder would be");
    CookCache cache(out / "cache", "stamp");
    std::vector<std::string> messages;
    std::ranges::transform(CookChanged({}, cache).errors, std::back_inserter(messages), &CookError::what);
    EXPECT_THAT(messages, Contains(AllOf(HasSubstr("the temporary file of the bundle cannot be made"),
                                         HasSubstr(std::strerror(ENOTDIR)))));
}

TEST(CookCommandTest, RefusesAGameWithoutItsTwoFilesAndReplacesTheLastOutputOnlyWhenTheSourceIsGood) {
    const TempFolder source;
    const TempFolder out;
    std::string said;
    const auto cook = [&] {
        ChildProcess command({GetProgramPath("lightfoot-cook"), source.GetPath(), out.GetPath()});
        // The output is read to its end before the wait, so the child cannot get stuck on a full
        // pipe. Each run replaces the text of the last.
        said = command.ReadRest();
        return command.Wait();
    };
    // Both required files are missing, and one run has to name both rather than stop at the first.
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
    // A second run on the same source succeeds but leaves version.txt untouched, as its write time
    // shows.
    EXPECT_EQ(cook(), 0);
    EXPECT_EQ(last_write_time(out / "server/version.txt"), written);

    // A good edit and a broken file arrive together. The good one must not get out either, so the
    // output keeps the same files as before.
    source.Write("signs/inn.txt", "tavern");
    source.Write("signs/post.prefab", "{");
    EXPECT_EQ(cook(), 1);
    EXPECT_THAT(said, HasSubstr("signs/post.prefab"));
    EXPECT_EQ(out.ListFiles(), files);

    RemoveFile(source / "signs/post.prefab");
    EXPECT_EQ(cook(), 0);
    // With the broken file gone the held-back edit is published, and the signs bundle gets another
    // name from its new content.
    EXPECT_NE(out.ListFiles(), files);
    EXPECT_EQ(out.ListFiles().size(), files.size()) << "the old files are gone";
}

}  // namespace
}  // namespace Lightfoot::Cook
