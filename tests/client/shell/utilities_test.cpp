/*
 * Checks the shell's helpers for packs, text, transforms, layers, string tables and files against
 * small inputs worked out by hand. Most cases sit on a boundary or are damaged on purpose, since
 * these helpers read data that arrives from outside. Tests that need scene objects or layers use
 * the engine fixture; the others call the helpers directly.
 */
#include "client/shell/io/files_utility.h"
#include "client/shell/io/memory_stream_utility.h"
#include "client/shell/objects/game_layers.h"
#include "client/shell/objects/object_extensions.h"
#include "client/shell/text/text_utilities.h"
#include "client/shell/ui_data/ui_data.h"
#include "engine/platform/application.h"
#include "tests/client/shell/shell_test.h"
#include "tests/support/temp_folder.h"

namespace Lightfoot {
namespace {

TEST(PackHeaderTest, AcceptsOnlyWholePacksWithSaneHeaders) {
    // A pack here is three 32-bit fields and nothing more, 12 bytes, and the first field must
    // match that size. The second may be 0 or 1. The third must not be negative and must stay
    // below 0x6400000, which is 100 MiB.
    const std::pair<std::array<int32_t, 3>, bool> cases[] = {
        {{12, 0, 0}, true},  {{12, 1, 0x63FFFFF}, true}, {{12, 1, 0x6400000}, false}, {{12, 1, -1}, false},
        {{12, 2, 0}, false}, {{12, -1, 0}, false},       {{11, 0, 0}, false},         {{13, 0, 0}, false},
    };
    for (const auto& [fields, isValid] : cases) {
        ByteWriter writer;
        writer.WriteArray(fields);
        EXPECT_EQ(MemoryStreamUtility::CheckVaildLzmaBytes(writer.GetBytes()), isValid)
            << testing::PrintToString(fields);
    }
    PackHeader header;
    EXPECT_FALSE(MemoryStreamUtility::TryReadLzmaHeader(Bytes(11), header));
}

TEST(PackHeaderTest, AShortBodyIsNotTakenForTheWholeOne) {
    ByteWriter pack;
    pack.WriteZeros(MemoryStreamUtility::LzmaHeadByteSize);
    pack.WriteBytes(BrotliCompress(AsBytes("lantern")));
    Bytes target(16);
    const DecodeResult result = MemoryStreamUtility::DeCompressToFixStreamInBrotli(pack.GetBytes(), target);
    // The target has room for 16 bytes, but "lantern" fills only 7, so a caller that expects 8
    // learns that the body is short.
    EXPECT_TRUE(result.Delivered(7));
    EXPECT_FALSE(result.Delivered(8));
    // Input shorter than the header is a failure, not an empty body that was delivered.
    EXPECT_FALSE(MemoryStreamUtility::DeCompressToFixStreamInBrotli(Bytes(3), target).Delivered(0));
}

TEST(DecodeUtilityTest, UndoesTheKeyAndSurvivesShortAnswers) {
    const LogCapture log;
    const std::array<const char*, 3> cases[] = {
        {"3xyzABCDE", "\x20\x01", "aCcEe"},
        {"0A", " ", "a"},
        {"0A", "", ""},
        {"", "k", ""},
        {"9ab", "k", ""},
        {"xab", "k", ""},
    };
    for (const auto& [answer, key, expected] : cases) {
        EXPECT_EQ(DecodeUtility::DecodeBase64(StringUtil::ToBase64Str(answer), key), expected) << answer;
    }
    EXPECT_THAT(log.GetErrors(), ElementsAre("Base64Decode fail:x"));
    EXPECT_THROW(DecodeUtility::DecodeBase64("!", "k"), std::runtime_error);
}

TEST(DecodeUtilityTest, DecodesEachEscapeOnceIntoOneCharacter) {
    // %25 becomes a percent sign, and the 41 after it stays text instead of forming a second
    // escape.
    EXPECT_EQ(DecodeUtility::UrlDecode("%2541%41"), "%41A");
    // %e9 is the character U+00E9, not a single UTF-8 byte. Malformed or cut escapes stay as they
    // are.
    EXPECT_EQ(DecodeUtility::UrlDecode("%e9灯%g1%%20%4"), "é灯%g1% %4");
}

TEST(TextUtilitiesTest, GiveKnownValues) {
    // The digest of "abc" begins with the bytes 90 01 50 98, read here as a little-endian number.
    EXPECT_EQ(MD5::GetMD5FromString("abc"), 0x98500190u);
    // Counts UTF-16 units: one for the first character and two for the emoji.
    EXPECT_EQ(StringUtil::GetCharacterCount("灯😀"), 3);
    // Matches do not overlap; overlapping ones would give 4.
    EXPECT_EQ(StringUtiltiy::GetMatchStrCount("aaaaa", "aa"), 2);
    EXPECT_EQ(ConstStringPool::GetTimeIntern(-1), "-1");
}

Handle<Transform> AddChild(const Handle<Transform>& parent, std::string_view name) {
    const Handle<Transform> child = GameObject::Create(name)->GetTransform();
    child->SetParent(parent);
    return child;
}

TEST_F(ShellTest, FindHardTriesOnlyTheFirstChildOfAName) {
    using Search = Korbelt::TransformExtensions;
    const Handle<Transform> root = AddChild(nullptr, "Root");
    const Handle<Transform> deepHand = AddChild(AddChild(AddChild(root, "Arm"), "Wrist"), "Hand");
    AddChild(AddChild(root, "Arm"), "Hand");

    EXPECT_FALSE(Search::FindHard(*root, "Arm/Hand"));
    EXPECT_TRUE(Search::FindHard(*root, "Arm/Wrist/Hand") == deepHand);
    // "Foot" is missing, so the next name is tried. The search goes down the first Arm before it
    // looks at the second, whose Hand lies nearer to the root.
    EXPECT_TRUE(Search::FindByName(*root, {"Foot", "Hand"}) == deepHand);
    EXPECT_EQ(TransformExtensions::GetHierarchyName(*deepHand), "Root/Arm/Wrist/Hand");
}

TEST_F(ShellTest, TheGameLayersFitIntoTheEngineTable) {
    GameLayers::DefineAll();
    EXPECT_EQ(Layers::LayerToName(GameLayers::ImportantCulling1), "ImportantCullingInc1");
    EXPECT_EQ(RGameLayers::UI, Layers::kUI);
    EXPECT_EQ(NamedLayer("Unknown"), -1);
}

TEST_F(ShellTest, ADamagedStringTableKeepsItsSoundStrings) {
    const Handle<UIDataAttach> table = GameObject::Create("View")->AddComponent<UIDataAttach>();
    table->stringBuffer = {0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 2, 0, 'o', 'k', 9, 0, 'x'};
    EXPECT_EQ(table->GetString(1), "ok");
    for (const int index : {-1, 0, 2, 3}) {
        EXPECT_EQ(table->GetString(index), "");
    }
    // Several reads meet the damage, but it is logged once.
    EXPECT_EQ(log.Count("View is damaged"), 1);
}

TEST(FilesUtilityTest, MeasuresAFileInEachUnit) {
    const TempFolder folder;
    const Path file = folder / "new/file";
    EXPECT_EQ(FilesUtility::GetFileSize(file, "kb"), 0.0f);
    FilesUtility::WriteAllText(file, std::string(1536, 'x'));
    // Kilobytes are cut to a whole number, 1536 / 1024 giving 1, while megabytes keep their
    // fraction.
    EXPECT_EQ(FilesUtility::GetFileSize(file, "kb"), 1.0f);
    EXPECT_EQ(FilesUtility::GetFileSize(file, "mb"), 1.5f / 1024);
    EXPECT_EQ(FilesUtility::GetFileSize(file, ""), 1536.0f);
}

TEST(StreamingAssetsTest, ReadsNothingOutsideThePackage) {
    const TempFolder folder;
    folder.Write("package/list.txt", "aé");
    folder.Write("secret.txt", "secret");
    Application::Start(folder / "package", folder / "data");
    // The accented letter is two bytes in UTF-8, and each becomes a question mark.
    EXPECT_EQ(StreamingAssets::ReadAllText("list.txt"), "a??");
    EXPECT_EQ(StreamingAssets::ReadAllText("../secret.txt"), "");
    Application::Stop();
}

}  // namespace
}  // namespace Lightfoot
