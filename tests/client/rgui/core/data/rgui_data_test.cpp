/*
 * Checks the binary template format from both ends. Files packed by hand, byte for byte, show what
 * the reader accepts, what it refuses and which section it blames. Templates cooked from JSON and
 * loaded again show that the compiler and the reader agree, using a component that exists only
 * here and is registered before each cook. Refused input must leave an error in the log, or an
 * exception when cooking, and the data loaded before stays usable.
 */
#include "client/rgui/core/data/rgui_data.h"

#include <gmock/gmock.h>

#include "client/rgui/core/components/rgui_com_table.h"
#include "client/rgui/core/data/rgui_datas.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "cook/content/pack_writer.h"
#include "cook/cook_error.h"
#include "engine/math/formatters.h"
#include "tests/support/rgui_test.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using enum RGUIData::SerializeID;

// Each value is written in the width of its own type, so the literals decide the layout: 12 takes
// four bytes, 8_s two and 7_b one.
template <class... Values>
Bytes Pack(Values... values) {
    ByteWriter writer;
    (writer.Write<Values>(values), ...);
    return writer.TakeBytes();
}

Bytes operator+(Bytes first, const Bytes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The cast wraps silently, so 256_b would be 0. A minus sign in front of a _b or _s literal gives
// an int, which Pack would write as four bytes.
constexpr uint8_t operator""_b(unsigned long long value) {
    return static_cast<uint8_t>(value);
}

constexpr int16_t operator""_s(unsigned long long value) {
    return static_cast<int16_t>(value);
}

/// A tree of the bundle "ui" whose nodes have these parents.
Bytes Tree(int32_t assetNameId, const std::vector<int16_t>& parents, int32_t blockId = 0) {
    // Without the cast, the size would be written in the width of size_t and shift all that
    // follows.
    Bytes tree = Pack(0_s, 0, assetNameId, static_cast<int16_t>(parents.size()));
    for (const int16_t parent : parents) {
        tree = tree + Pack(33_s, 0, parent, blockId);
    }
    return tree;
}

class RGUIDataTest : public RGUITest {
protected:
    using Sections = std::map<RGUIData::SerializeID, Bytes>;

    static Bytes MakeFile(Sections changes = {}) {
        // merge() keeps entries that are already there, so a section passed by the test wins over
        // its default here. In the string pool, offsets count from behind the leading 3: the three
        // offsets take 12 bytes, "ui" fills 12 to 14, "a.prefab" 14 to 22, and the last string
        // runs to the end.
        changes.merge(Sections{
            {StringPool, Pack(3, 12, 14, 22) + ToBytes("uia.prefaba_mulp.prefab")},
            {ValuePool, Pack(1, 7_b, 1, 8_s, 1, 9, 1, 0.5f)},
            {VectorPool, Pack(1, 1.0f, 2.0f, 0, 0)},
            {ColorPool, Pack(1, 1.0f, 0.0f, 0.0f, 1.0f)},
            {FontDataPool, Pack(1, 0, 30_s, 1_b, 2_b, 5_s, 50_s, 4_b, 1_b, 0_b, 1_b, 0_b, 1.5f)},
            {AnimationCurvePool, Pack(1, 1_b, 2_b, 4_b, 0.25f, 3.0f, 0.0f, 0.0f, 0.0f, 0.0f, 3_b)},
            {GradientPool, Pack(1, 1_b, 1_b, 0_s, 0.5f, 1_b, 0.25f, 1.0f)},
            {ComDataPool, Pack(1, 200_b, 1, 2, 0_s)},
            {ComBlockPool, Pack(1, 1_b, 1_b, 2_b, -1)},
            {NodeTrees, Pack(2) + Tree(1, {-1}) + Tree(2, {99, 0, 1})},
        });
        std::vector<ByteSpan> bodies;
        for (int index = 0; index < RGUIData::kSectionCount; ++index) {
            // A section with neither a change nor a default gets an empty body. The spans point
            // into the map's values, which stay in place when operator[] inserts, so changes must
            // outlive the join.
            bodies.emplace_back(changes[RGUIData::SerializeID{index}]);
        }
        return Cook::JoinSections(bodies);
    }
};

TEST_F(RGUIDataTest, ReadsEverySectionOfAHandWrittenFile) {
    RGUIData data;
    // The 6 skips "before"; offsets inside the file must still count from its own sections.
    ASSERT_TRUE(data.ReadDataInBuffer(5, ToBytes("before") + MakeFile(), 6));

    EXPECT_EQ(data.GetString(2), "a_mulp.prefab");
    EXPECT_EQ(data.GetString(3), "");
    EXPECT_THAT(data.shortPool, ElementsAre(8));
    EXPECT_THAT(data.floatPool, ElementsAre(0.5f));
    EXPECT_THAT(data.float2Pool, ElementsAre(Vector2{1, 2}));
    EXPECT_THAT(data.fontPool, ElementsAre(FontItem{0, 30, 1, false, 5, 50, 4, true, false, 1, 0, 1.5f}));
    const Keyframe key{.time = 0.25f, .value = 3, .weightedMode = WeightedMode::Both};
    EXPECT_THAT(data.animationCurvePool, ElementsAre(AnimationCurve{{key}, WrapMode::Loop, WrapMode::PingPong}));
    EXPECT_THAT(data.gradientPool, ElementsAre(Gradient{{{Color::kRed, 0.5f}}, {{0.25f, 1}}, GradientMode::Fixed}));
    EXPECT_FALSE(data.comBlockPool.at(0).comItems.at(0).isEnabled);

    const RGUIData::NodeTreePtr tree = data.TryGetNodeTreeItem("ui", "a.prefab");
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->treeId, 1) << "the multi-particle form takes the plain one's place";
    EXPECT_EQ(tree->createFlags.at(2), NodeCreateFlag::Disable | NodeCreateFlag::CreateSpeedX2);
}

TEST_F(RGUIDataTest, RefusesAFileThatPointsOutsideItself) {
    // Each case breaks one section: an offset beyond the text, a negative count, colour 1 where
    // only colour 0 exists, a length of 9999, a node that is its own parent, and block 1 where
    // only block 0 exists. The first node's parent is not held to this, as the 99 in the default
    // file shows.
    const Sections faults[] = {
        {{StringPool, Pack(1, 99)}},
        {{ColorPool, Pack(-1)}},
        {{GradientPool, Pack(1, 0_b, 1_b, 1_s, 0.0f, 0_b)}},
        {{ComDataPool, Pack(1, 1_b, 1, 9999)}},
        {{NodeTrees, Pack(1) + Tree(1, {-1, 1})}},
        {{NodeTrees, Pack(1) + Tree(1, {-1}, 1)}},
    };
    for (const Sections& fault : faults) {
        EXPECT_FALSE(RGUIData().ReadDataInBuffer(0, MakeFile(fault)));
        EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr(EnumName(fault.begin()->first))));
    }
    const Bytes whole = MakeFile();
    for (size_t size = 0; size < whole.size(); size += 13) {
        EXPECT_FALSE(RGUIData().ReadDataInBuffer(0, ByteSpan(whole).first(size))) << size;
    }
    log.Clear();
}

TEST_F(RGUIDataTest, ReportsASectionOfTheWrongSizeAndReadsOn) {
    RGUIData data;
    // Four empty lists take 16 bytes, so the 17th is left over. That is logged, but the sections
    // behind it are still read.
    EXPECT_TRUE(data.ReadDataInBuffer(0, MakeFile({{ValuePool, Pack(0, 0, 0, 0, 0_b)}})));
    EXPECT_THAT(log.TakeErrors(), ElementsAre("[RGUIDatas] UnSerializeNumberPool，反序列化失败! 155, 17"));
    EXPECT_TRUE(data.TryGetNodeTreeItem("ui", "a.prefab"));
}

TEST_F(RGUIDataTest, KeepsItsDirectoryWhenTheNextIsDamaged) {
    LoadTemplates({{"ui/a.rgui", "{}"}});
    const Bytes file = Pack(1, 1_s, 'n', 1_s, 'm', 0);
    CookTemplates({});
    for (const Bytes& damaged :
         {Pack(-1), file + Pack(1, 1, 1_s, 0) + MakeFile(), file + Pack(0, 1) + MakeFile(), file + Pack(0, 0, 14)}) {
        EXPECT_FALSE(RGUIDatas::ReadDataInBuffer(damaged));
        EXPECT_TRUE(RGUIDatas::TryGetNodeTreeItem("ui", "a.prefab"));
    }
    log.Clear();
    // An intact directory replaces the old one instead of adding to it, so "ui" is no longer
    // known.
    EXPECT_TRUE(RGUIDatas::ReadDataInBuffer(file + Pack(0, 0) + MakeFile()));
    EXPECT_FALSE(RGUIDatas::IsExistsAb("ui"));
}

struct LanternItem {
    WrapMode mode = WrapMode::Clamp;
    int fuel = 3;
    int32_t labelId = -1;
    std::vector<int16_t> hooks;
    int32_t mask = 0;
    int32_t glowId = 0;
    FontItem font;
    Gradient fade;
};

// Both cooking and loading go through this one list, so the order of the calls is the order in the
// file. The names are the JSON members and appear in error messages; a member left out keeps the
// default from LanternItem.
void Fields(RGUIArchive& archive, LanternItem& item) {
    archive.Value("mode", item.mode);
    archive.Value("fuel", item.fuel, kAsByte);
    archive.String("label", item.labelId);
    archive.Links("hooks", item.hooks, kAsByte);
    archive.LayerMask("mask", item.mask);
    archive.Guid("glow", item.glowId);
    archive.Indexed("font", item.font);
    archive.Indexed("fade", item.fade);
}

class TemplateCompilerTest : public RGUITest {
protected:
    // Borrows an existing type, which is why the JSON below says "Fazhen" where it means the
    // lantern.
    static constexpr ComType kLantern = ComType::Fazhen;

    TemplateCompilerTest() { RGUIComTable::Add<RGUICom, LanternItem>(kLantern); }

    static std::string WithLantern(std::string_view members) {
        return Format(R"({{"components": [{{"class": "Fazhen", {0}}}, {{"class": "Canvas"}}],
                           "children": [{{"name": "Pole", "children": [{{"name": "Hook"}}]}}]}})",
                      members);
    }
};

TEST_F(TemplateCompilerTest, WritesWhatTheClientReads) {
    LoadTemplates({{"ui/glow.png", ""}, {"ui/Lamp.rgui", WithLantern(R"(
        "mode": "Loop", "label": "灯", "hooks": ["Pole/Hook", {"$object": ""}], "mask": ["UI", "Water"],
        "glow": "ui/glow.png", "font": {"name": "kai", "alignment": "MiddleCenter"},
        "fade": {"colorKeys": [{"color": "#FF0000", "time": 1}]})")}});

    const std::shared_ptr<RGUIData> data = RGUIDatas::GetRGUIDataInAbName("ui");
    const LanternItem& item =
        dynamic_cast<const RGUIComDataPool<LanternItem>&>(*data->comDataPools.GetPool(kLantern)).datas.at(0);
    EXPECT_EQ(item.mode, WrapMode::Loop);
    EXPECT_EQ(item.fuel, 3);
    EXPECT_EQ(data->GetString(item.labelId), "灯");
    // Links become node indices, parents first: the root is 0, Pole 1 and Hook 2.
    EXPECT_THAT(item.hooks, ElementsAre(2, 0));
    EXPECT_EQ(item.mask, 0b110000);
    EXPECT_GT(item.glowId, 0);
    EXPECT_EQ(data->GetString(item.font.fontId), "kai");
    EXPECT_EQ(item.font.alignment, 4);
    // The only key lies at time 1, and its colour also holds for the time before it.
    EXPECT_EQ(item.fade.Evaluate(0), Color::kRed);

    using ComItem = RGUIData::ComBlockItem::ComItem;
    // The asset name is the file name in lower case with another ending, while the unnamed root
    // node keeps "Lamp" as written.
    const RGUIData::NodeTreePtr tree = RGUIDatas::TryGetNodeTreeItem("ui", "lamp.prefab");
    EXPECT_EQ(data->GetString(tree->nameStrIds[0]), "Lamp");
    // The JSON lists the lantern before the Canvas and no RectTransform at all; cooking adds the
    // RectTransform and sorts the Canvas ahead.
    EXPECT_THAT(
        data->comBlockPool[tree->comblockIds[0]].comItems,
        ElementsAre(testing::Field(&ComItem::poolType, ComType::RectTransform),
                    testing::Field(&ComItem::poolType, ComType::Canvas), testing::Field(&ComItem::poolType, kLantern)));
}

TEST_F(TemplateCompilerTest, NamesTheFieldThatIsWrong) {
    // fuel is stored as a byte, so 256 is one too many. "Hook" is not found because paths start at
    // the root, where it would be "Pole/Hook".
    const std::pair<std::string, std::string> cases[] = {
        {WithLantern(R"("fule": 1)"), "components[0].fule: is not a field"},
        {WithLantern(R"("fuel": 256)"), "components[0].fuel: is out of range"},
        {WithLantern(R"("mode": "Lop")"), "components[0].mode: is no value of WrapMode"},
        {WithLantern(R"("hooks": ["", "Hook"])"), "components[0].hooks[1]: the template has no node"},
        {WithLantern(R"("glow": "ui/none.png")"), "components[0].glow: there is no source file"},
        {WithLantern(R"("font": {"size": 1})"), "components[0].font.size"},
        {R"({"children": [{"components": [{"class": "Lamp"}]}]})", "children[0].components[0].class"},
        {R"({"components": [7]})", "components[0]"},
        {R"({"components": [{"class": "Canvas"}, {"class": "Canvas"}]})", "has a Canvas already"},
        {R"({"components": [{"class": "Canvas"}, {"class": "Transform"}]})", "needs a RectTransform"},
        {R"({"layer": "Role"})", "layer: is not a layer"},
    };
    for (const auto& [json, error] : cases) {
        const SourceFiles files = {{"ui/a.rgui", json}};
        EXPECT_THAT([&] { CookTemplates(files); }, testing::ThrowsMessage<Cook::CookError>(HasSubstr(error)));
    }
}

}  // namespace
}  // namespace Lightfoot
