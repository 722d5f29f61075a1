/*
 * Feeds the asset, bundle, download, load and view profiles by hand and compares their text
 * reports row by row. Each test owns its profiles, while the update addresses, the role level and
 * the clock are shared state that the fixture sets up. Start opens a profile for recording, Pass
 * moves the time between calls, and BuildReport turns the records into the lines that Lines
 * splits. Expected times therefore follow from the sum of the Pass calls before an event.
 */
#include "client/devtools/profiling/webgl_resource_profiles.h"

#include <gmock/gmock.h>

#include "base/strings.h"
#include "client/devtools/profiling/webgl_ui_profile.h"
#include "client/loading/download/webgl_update_url.h"
#include "client/shell/timing/srp_time.h"
#include "client/shell/webgl_game_engine_event.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/resources/texture.h"
#include "tests/support/engine_test.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;

// Empty pieces are dropped, so a closing line break adds no entry and index 0 is the header.
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    for (const std::string_view line : Split(text, "\n")) {
        if (!line.empty()) {
            lines.emplace_back(line);
        }
    }
    return lines;
}

/// The profiles on their own, fed as their services feed them, with a frame clock that the test moves.
class ResourceProfilesTest : public EngineTest {
protected:
    // The first half second makes later stamps differ from zero: an event straight after
    // construction reports 0.500. Level 12 is what the rows show as Lv.12.
    ResourceProfilesTest() {
        WebGLUpdateUrl::Init("http://cdn.test/res", "http://backup.test/res");
        WebGLGameEngineEvent::roleLevel = 12;
        Pass(0.5f);
    }

    // Both values are static and would otherwise carry over into the next test.
    ~ResourceProfilesTest() override {
        WebGLUpdateUrl::OnGameStop();
        WebGLGameEngineEvent::roleLevel = WebGLGameEngineEvent::kUnknown;
    }

    /// One frame of that many seconds, as the client's loop takes it.
    void Pass(float seconds) {
        // Step moves the engine clock first and SRPTime takes it over afterwards; in the other
        // order the profiles would stamp with the time of the frame before. The cast is explicit
        // because float seconds do not convert to whole nanoseconds by themselves.
        Step(1, std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<float>(seconds)));
        SRPTime::Update();
    }
};

TEST_F(ResourceProfilesTest, StaysAverageOverLoadsAndAStayBegunWhileClosedAddsNothing) {
    WebGLAssetProfile assets;
    WebGLABProfile bundles;
    // Loaded before the start: no record, so the later unload is not counted.
    assets.OnLoadAsset("ui", "early", nullptr, 1);
    assets.Start();
    bundles.Start();
    assets.OnUnloadAsset("ui", "early");
    EXPECT_EQ(assets.FindItem("ui", "early"), nullptr);

    // Two stays of 2 s are ended and a third is left running, so the first report shows a row that
    // is still active with an average of 2.0.
    for (int stay = 0; stay < 3; ++stay) {
        assets.OnLoadAsset("ui", "icon", nullptr, 4096);
        bundles.OnCacheAssetBundle("ui", 3 * 1024);
        Pass(2);
        if (stay < 2) {
            assets.OnUnloadAsset("ui", "icon");
            bundles.OnUnloadAssetBundle("ui");
            Pass(1);
        }
    }
    assets.OnUseAsset("ui", "icon");
    bundles.OnUseBundle("ui");
    EXPECT_THAT(Lines(assets.BuildReport()),
                ElementsAre("Name, AssetBundle, Mem(kb), Format, Triangle, LoadCount, ExistTime(s), UseCount, Active",
                            "icon, ui, -, -, -, 3, 2.0, 1, True"));

    // A second unload finds no stamp, and must not book the time since start-up as a stay.
    Pass(1);
    assets.OnUnloadAsset("ui", "icon");
    // The third stay lasted 2 + 1 = 3 s, so the average is (2 + 2 + 3) / 3 = 2.3. The repeated
    // unload must leave both that and the load count of 3 as they are.
    assets.OnUnloadAsset("ui", "icon");
    EXPECT_EQ(Lines(assets.BuildReport())[1], "icon, ui, -, -, -, 3, 2.3, 1, False");
    bundles.OnUnloadAssetBundle("ui");
    bundles.OnUnloadAssetBundle("ui");
    EXPECT_THAT(Lines(bundles.BuildReport()),
                ElementsAre("Name, LoadCount, UseCount, Mem(kb), ExistTime(s), Active", "ui, 3, 1, 3.0, 2.3, False"));
}

TEST_F(ResourceProfilesTest, TexturesGiveTheirFormatMeshesTheirTrianglesAndAnythingElseDashes) {
    const Handle<Texture2D> texture = Texture2D::Create(4, 4, TextureFormat::ETC2_RGBA8);
    const Handle<Mesh> mesh = Object::Create<Mesh>();
    const std::vector<Vector3> corners(6);
    mesh->SetVertices(corners);
    // Six indices make the two triangles of the body row.
    mesh->SetIndices(std::vector<int>{0, 1, 2, 3, 4, 5});

    WebGLAssetProfile profile;
    profile.Start();
    profile.OnLoadAsset("hero", "skin", texture.Get(), 2048);
    profile.OnLoadAsset("hero", "body", mesh.Get(), 512);
    profile.OnLoadAsset("misc", "note", nullptr, 100);
    // A repeated load raises the count to 2 but keeps the format and the size of the first: 2048
    // bytes stay 2.0 kb although this call brings no object and a size of 1.
    profile.OnLoadAsset("hero", "skin", nullptr, 1);
    EXPECT_EQ(profile.FindItem("hero", "skin")->param1, ToUnderlying(TextureFormat::ETC2_RGBA8));
    EXPECT_THAT(Lines(profile.BuildReport()),
                ElementsAre(testing::_, "skin, hero, 2.0, ETC2_RGBA8, -, 2, 0.0, 0, True",
                            "body, hero, 0.5, -, 2, 1, 0.0, 0, True", "note, misc, -, -, -, 1, 0.0, 0, True"));
}

TEST_F(ResourceProfilesTest, ADownloadIsOneRowFromItsFirstRequestAndLocalOrUnseenOnesAreLeftOut) {
    WebGLDownloadProfile profile;
    profile.OnDownloadStart("http://cdn.test/res/before_1.ab", 0, 7);
    profile.Start();
    // The start came while the profile was closed, so this completion finds no record and must not
    // make one.
    profile.OnDownloadComplete("http://cdn.test/res/before_1.ab", 10);
    profile.OnDownloadStart("file:///data/cache/ui_2.ab", 0, 7);
    profile.OnDownloadComplete("file:///data/cache/ui_2.ab", 10);
    profile.OnDownloadStart("http://cdn.test/res/ui_3.ab", 4, ToUnderlying(LoadPriority::UISprite));
    Pass(0.25f);
    // A second request for a running download keeps the first one's start time, its 4 frames of
    // waiting and its priority.
    profile.OnDownloadStart("http://cdn.test/res/ui_3.ab", 9, ToUnderlying(LoadPriority::Sync));
    profile.OnDownloadComplete("http://cdn.test/res/ui_3.ab", 2560);
    Pass(1);
    // This raises the count to 2, while the cost stays 0.250 s and the size 2560 / 1024 = 2.5 kb
    // from the first completion.
    profile.OnDownloadComplete("http://cdn.test/res/ui_3.ab", 99);
    // The backup address is cut from the name just as the first one is. With no completion, cost,
    // size and count stay zero; the start is 0.5 + 0.25 + 1 = 1.750 s.
    profile.OnDownloadStart("http://backup.test/res/scene_4.ab", 0, ToUnderlying(LoadPriority::Steal));
    EXPECT_THAT(Lines(profile.BuildReport()),
                ElementsAre("Index, Name, Time(s), CostTime(s), WaitFrameInQueue, Size(kb), Priority, RoleLevel, Count",
                            "0, ui_3.ab, 0.500, 0.250, 4, 2.5, UISprite, Lv.12, 2",
                            "1, scene_4.ab, 1.750, 0.000, 0, 0.0, Steal, Lv.12, 0"));
}

TEST_F(ResourceProfilesTest, LoadsKeepTheirFirstRecordAndEventsComeOnceWhileOpen) {
    WebGLLoadProfile profile;
    profile.AddEventName("OnLoadScene closed");
    profile.Start();
    profile.OnLoadStart("ui", "icon", ToUnderlying(LoadPriority::Low), true);
    // The priority may still change while the load runs, so the row ends up with High and not Low.
    profile.ChangeLoadPriority("ui", "icon", ToUnderlying(LoadPriority::High));
    profile.AddEventName("OnLoadScene city");
    Pass(1);
    // Loading the same asset again adds no row: time, the async flag and the priority stay those
    // of the first record, and the second completion raises only the count.
    profile.OnLoadStart("ui", "icon", ToUnderlying(LoadPriority::Sync), false);
    profile.OnLoadComplete("ui", "icon", 3, 5);
    profile.OnLoadComplete("ui", "icon", 30, 50);
    // Raised after its completion: the row keeps the priority it completed at.
    profile.ChangeLoadPriority("ui", "icon", ToUnderlying(LoadPriority::Sync));
    // An event name already recorded gets no second row, even a second later.
    profile.AddEventName("OnLoadScene city");
    profile.OnLoadStart("ui", "frame", ToUnderlying(LoadPriority::Normal), false);
    // A completion without a start is dropped, so the report ends with the frame row, whose count
    // is 0 because it did not complete.
    profile.OnLoadComplete("ui", "unseen", 1, 1);
    EXPECT_THAT(
        Lines(profile.BuildReport()),
        ElementsAre(
            "Index, Name, AssetBundle, Time(s), WaitDownloadFrame, WaitLoadFrame, Async, Priority, RoleLevel, Count",
            "0, icon, ui, 0.500, 3, 5, True, High, Lv.12, 2",
            "1, 【Event】OnLoadScene city, -, 0.500, -, -, -, -, Lv.12, -",
            "2, frame, ui, 1.500, 0, 0, False, Normal, Lv.12, 0"));
}

TEST_F(ResourceProfilesTest, ViewsCountWhileClosedButDrawCallsOnlyWhileOpenAndGoToTheLastOpened) {
    WebGLUIProfile profile;
    // With no space after OpenView this names no view, and the report has no row for it.
    profile.AddEventName("OpenViewShop");
    profile.AddEventName("OpenView Bag");
    Pass(1);
    profile.RecordGLRenderInfo(900, 0);
    profile.AddEventName("CloseView Bag");

    profile.Start();
    profile.AddEventName("OpenView A");
    profile.AddEventName("OpenView B");
    // A is open already: its count stays 1 and it does not move above B, which is why the 50 draw
    // calls below go to B.
    profile.AddEventName("OpenView A");
    profile.RecordGLRenderInfo(30, 0);
    profile.RecordGLRenderInfo(50, 0);
    Pass(1.45f);
    profile.AddEventName("CloseView B");
    // With B closed, A is the last opened view still open and takes the 40.
    profile.RecordGLRenderInfo(40, 0);
    Pass(1.45f);
    profile.AddEventName("CloseView A");
    profile.AddEventName("CloseView A");
    // Rows come in the order of closing, so B precedes A, and a view still open has none. Times
    // are cut to whole seconds: B's 1.45 gives 1 and A's 2.9 gives 2.
    profile.AddEventName("OpenView StillOpen");
    EXPECT_THAT(Lines(profile.BuildReport()),
                ElementsAre("name, openCount, totalTime(s), dc", "Bag,1,1,0", "B,1,1,50", "A,1,2,40"));
    profile.AddEventName("CloseView StillOpen");
}

}  // namespace
}  // namespace Lightfoot
