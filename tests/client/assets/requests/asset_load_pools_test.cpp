/*
 * Checks the records by which AssetLoadPools lets several holders share one loaded asset. Each
 * request returns an id, and its completion adds that id and whether an asset came to a list that
 * the tests compare. The pools below, for texts and for prefabs, are asked for their reference
 * counts to see when a record really lets go. Held server answers and passing seconds bring out
 * the cases in which a release overtakes a load or a timer ends it.
 */
#include "tests/client/assets/requests/requests_test.h"

namespace Lightfoot {
namespace {

using enum LoadPriority;
using testing::ElementsAre;

class AssetLoadPoolsTest : public RequestsTest {
protected:
    int Load(std::string_view bundle, std::string_view asset, LoadPriority priority = Normal) {
        return AssetLoadPools::LoadAsset(bundle, asset, ClassOf<TextAsset>(), Record(), priority);
    }

    // The completion captures the fixture, so several requests report to the one list in the order
    // in which they finish.
    AssetLoadPools::Completion Record() {
        return [this](int id, const Handle<Object>& asset) { told.emplace_back(id, bool(asset)); };
    }

    /// The id, and whether an asset came with it.
    using Told = std::pair<int, bool>;
    std::vector<Told> told;
};

TEST_F(AssetLoadPoolsTest, ScriptsAndClassesShareOneRecordWhoseLastHolderGivesTheReferenceBack) {
    const int id = Load("cloth", "red");
    // The script is a second holder of the same record: it asks by string ids, gets the same id
    // back, and keeps the object to release it by later.
    Run(R"(
        callbacks[7] = function(id, asset) toldId, text = id, asset end
        local Id = StringPool.LuaStringToId
        id = AssetLoadPools.LuaLoadAssetInId(Id("cloth"), Id("red"), Vellum.TextAsset, 7,
                                             WebGLLoadUtility.LoadPriority.High, false))");
    StepUntilLua("text");
    Run(Format("assert(id == {0} and toldId == id and text.text == 'red')", id));
    EXPECT_THAT(told, ElementsAre(Told(id, true)));

    EXPECT_EQ(Load("cloth", "red", Low), id);
    // This is the third holder. After the two releases that follow, the script still holds the
    // record, so the pool below keeps its single reference until the object is released too.
    EXPECT_EQ(told.size(), 2u) << "a held asset completes inside the call";
    AssetLoadPools::Release(id);
    AssetLoadPools::Release(id);
    EXPECT_EQ(Texts().GetRefCount("cloth", "red"), 1);
    Run("assert(AssetLoadPools.ReleaseInObj(text))");
    EXPECT_EQ(Texts().GetRefCount("cloth", "red"), 0);
    EXPECT_EQ(AssetLoadPools::GetAssetCount(), 0);

    EXPECT_TRUE(AssetLoadPools::TryGetAsset("cloth", "blue", ClassOf<TextAsset>())) << "its bundle is open";
    EXPECT_FALSE(AssetLoadPools::TryGetAsset("dye", "green.txt", ClassOf<TextAsset>()));
    EXPECT_EQ(logs.Count("TryGetAsset 失败"), 1);
}

/// Other names of one asset make records of their own, which all hold the one object.
TEST_F(AssetLoadPoolsTest, EachRecordOfAnAssetAskedForByOtherNamesIsReleasedByTheObject) {
    Load("cloth", "red");
    StepUntil([&] { return !told.empty(); });
    // Taken at once from the open bundle, without a step. The different spelling makes a second
    // record, and "red.txt" then makes a third.
    const Handle<Object> red = AssetLoadPools::TryGetAsset("cloth", "RED", ClassOf<TextAsset>());
    ASSERT_TRUE(red);
    EXPECT_EQ(AssetLoadPools::TryGetAsset("cloth", "red.txt", ClassOf<TextAsset>()), red);
    EXPECT_EQ(AssetLoadPools::GetAssetCount(), 3);

    // Each call finds one of the three records by the object they share and releases it, so a
    // fourth call has nothing left to find.
    for (int holder = 0; holder < 3; ++holder) {
        EXPECT_TRUE(AssetLoadPools::ReleaseInObj(red)) << holder;
    }
    EXPECT_EQ(Texts().GetRefCount("cloth", "red") + Texts().GetRefCount("cloth", "red.txt"), 0);
    EXPECT_EQ(AssetLoadPools::GetAssetCount(), 0);
    EXPECT_FALSE(AssetLoadPools::ReleaseInObj(red)) << "no holder is left";
    EXPECT_EQ(logs.Count("assetItem未在使用中"), 1);
    logs.Clear();
}

TEST_F(AssetLoadPoolsTest, ARefusalReportsZeroAndAFailureItsId) {
    EXPECT_EQ(Load("unlisted", "one"), 0);
    EXPECT_EQ(Load("odd", ""), 0);
    // This name is accepted and gets an id, so its failure is reported under that id, whereas the
    // two requests above were turned down with 0.
    const int id = Load("odd", "two");
    StepUntil([&] { return told.size() == 3; });
    AssetLoadPools::Release(id);
    // Releasing the failed record lets the asset be asked for again. It fails once more, under the
    // same id.
    EXPECT_EQ(Load("odd", "two"), id);
    StepUntil([&] { return told.size() == 4; });
    EXPECT_THAT(told, ElementsAre(Told(0, false), Told(0, false), Told(id, false), Told(id, false)));
}

TEST_F(AssetLoadPoolsTest, ARecordThatAnEarlierCompletionRecyclesIsNotDelivered) {
    ASSERT_TRUE(LoadBundle("notes"));
    int second = 0;
    // Runs as the completion of the first request, when the second is already waiting. Exchanging
    // the id for 0 makes sure that it is released only once.
    const auto replaceSecond = [&](int, const Handle<Object>&) {
        AssetLoadPools::Release(std::exchange(second, 0));
        Load("dye", "green.txt");
    };
    AssetLoadPools::LoadAsset("notes", "0", ClassOf<TextAsset>(), replaceSecond, Normal);
    second = Load("notes", "1");
    StepUntil([&] { return !told.empty(); });
    // The first request records nothing and the second was released in time, so the only entry is
    // the third load with its id of 3.
    EXPECT_THAT(told, ElementsAre(Told(3, true)));
}

TEST_F(AssetLoadPoolsTest, AttachedAssetsComeFirstAndAReleaseMeanwhileCancels) {
    const auto load = [&] {
        return AssetLoadPools::LoadAssetAttachInId(Id("toys"), Id("top"), ClassOf<GameObject>(), Record(), High, false);
    };
    Hold("dye");
    const int cancelled = load();
    StepUntil([&] { return server.GetHeldCount() == 1; });
    // The prefab is referenced while the bundle it waits for is still held back, and the release
    // must undo that before any answer has come.
    EXPECT_EQ(PrefabPools::pools.GetRefCount("toys", "top"), 1);
    AssetLoadPools::Release(cancelled);
    Step();
    EXPECT_EQ(PrefabPools::pools.GetRefCount("toys", "top"), 0);

    const int id = load();
    Step(3);
    // A second request for a load under way joins its record, and both completions wait for the
    // held bundle.
    EXPECT_EQ(load(), id);
    EXPECT_TRUE(told.empty());
    server.ClearFaults();
    StepUntil([&] { return !told.empty(); });
    // Three requests were made but only two report: the cancelled one stays silent even after the
    // server answers.
    EXPECT_THAT(told, ElementsAre(Told(id, true), Told(id, true)));
    EXPECT_TRUE(Texts().IsExistsAsset("dye", "green.txt"));
    PassSeconds(2);
    EXPECT_EQ(Texts().GetRefCount("dye", "green.txt"), 0);
}

TEST_F(AssetLoadPoolsTest, APreloadHoldsItsAssetsForTheKeepAliveTime) {
    bool isDone = false;
    WebGLPreLoad::LoadAsset("toys", "top", ClassOf<GameObject>(), [&] { isDone = true; }, High, 30, true);
    StepUntil([&] { return isDone; });
    // The seconds add up: after 20 the 30 of the keep-alive time have not passed, after 31 they
    // have. The attached text is held and let go together with the prefab.
    for (const auto& [seconds, count] : {std::pair{20, 1}, {11, 0}}) {
        PassSeconds(seconds);
        EXPECT_EQ(PrefabPools::pools.GetRefCount("toys", "top"), count);
        EXPECT_EQ(Texts().GetRefCount("dye", "green.txt"), count);
    }
}

}  // namespace
}  // namespace Lightfoot
