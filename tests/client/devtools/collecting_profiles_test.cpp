/*
 * Runs the client with profiling on, causes known activity and compares the tables that the
 * profiles build or upload with it. Every test calls StartProfiling first, which points the
 * uploads at the test server. Stopping a profile uploads its tables, and the stored copies are
 * read back by name, with the prefix "sample" that the startup script supplies. Some tests also
 * build a report directly, to see rows that the upload did not contain.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "base/strings.h"
#include "client/devtools/profiling/webgl_resource_profiles.h"
#include "client/devtools/profiling/webgl_socket_profile.h"
#include "client/devtools/profiling/webgl_ui_profile.h"
#include "client/host/page/js_to_vellum.h"
#include "client/loading/memory/webgl_memory.h"
#include "client/net/net_client.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "tests/client/net/raw_peer.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

// Empty lines are dropped, so the newline at the end of a report adds no row.
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    for (const std::string_view line : Split(text, "\n")) {
        if (!line.empty()) {
            lines.emplace_back(line);
        }
    }
    return lines;
}

// Stands in for the game's own scripts. The calls table records the order in which the script
// profile is started and stopped, and the stop function returns the text to be uploaded.
constexpr std::string_view kStartup = R"(
    callbacks = {}
    function ScriptUtil_InvokeFun_Param_Number_Object(id, number, object) callbacks[id](number, object) end
    function GetLuaProfileName() return "sample" end
    calls = {}
    function StartScriptWrapProfile() table.insert(calls, "start") end
    function StopScriptWrapProfile() table.insert(calls, "stop") return "Name,Count\nGameObject.Find,3\n" end
)";

/// The client in profile mode, its window started as at every game start, against a report service on loopback.
class CollectingProfilesTest : public ClientTest {
protected:
    CollectingProfilesTest() { addsProjectContent = true; }

    void StartProfiling(const SourceFiles& content = {}) {
        usesRGUI = false;
        SourceFiles files = content;
        // The doubled braces come out of Format as single ones, and {0} takes the address of the
        // report service.
        files["resources/WebGLPlatSetting.asset"] = Format(
            R"({{"class": "WebGLPlatSetting", "platType": "Android", "isUseRGUI": false, "useProfile": true,
                 "reportUrl": "{0}"}})",
            server.GetProfileReportUrl());
        // Written after the copy of the caller's content, so these two files win over entries of
        // the same name.
        files["lua/lib/startup.lua"] = startup;
        StartClient(files);
    }

    template <class Profile>
    static Profile& GetProfile(WebGLProfileType type) {
        // A type that does not match the profile throws here, so a wrong pairing cannot go on
        // unnoticed.
        return dynamic_cast<Profile&>(WebGLProfiles::GetProfile(type));
    }

    /// Stops the profile as its button does, and gives the outcome once its uploads have ended.
    std::pair<bool, std::string> StopAndWait(WebGLProfileType type) {
        std::optional<std::pair<bool, std::string>> outcome;
        // The callback writes to a local variable, so the function must not return before it has
        // run. The wait below ensures that.
        WebGLProfiles::GetProfile(type).Stop([&](bool success, const std::string& info) { outcome = {success, info}; });
        StepUntil([&] { return outcome.has_value(); });
        return *outcome;
    }

    // The placeholder tells a report that never arrived from one that arrived empty.
    std::string Stored(std::string_view name) const { return server.GetStoredReport(name).value_or("(none)"); }

    std::string startup{kStartup};
};

TEST_F(CollectingProfilesTest, ATemplateMadeThreeTimesAndLetGoShowsInEveryResourceTable) {
    StartProfiling({{"toys/top.prefab", R"({"components": [{"class": "Transform"}]})"}});
    for (const WebGLProfileType type :
         {WebGLProfileType::WebGLABProfile, WebGLProfileType::WebGLAssetProfile, WebGLProfileType::WebGLDownloadProfile,
          WebGLProfileType::WebGLLoadProfile, WebGLProfileType::WebGLGoProfile}) {
        ASSERT_TRUE(WebGLProfiles::GetProfile(type).IsOpen()) << EnumName(type);
    }
    Run(R"(
        local Priority = WebGLLoadUtility.LoadPriority
        made = {}
        local function note(id, object) table.insert(made, object) end
        ids = {}
        for i = 1, 3 do table.insert(ids, GameObjects.Create("toys", "top", true, note, Priority.Normal)) end)");
    // Stops here if the script failed, as the wait for three objects could not be met.
    ASSERT_FALSE(HasFailure());
    StepUntilLua("#made == 3");
    Run("for _, id in ipairs(ids) do GameObjects.Release(id) end");

    // Idle things go once 70% of their life has passed.
    WebGLMemory::SetMemoryThreshold(0, -1000, 1'000'000, 2'000'000);
    auto& assets = GetProfile<WebGLAssetProfile>(WebGLProfileType::WebGLAssetProfile);
    // Waits first for the asset to show as active and then for it to go. With the second loop
    // alone, a row that is not active yet would look like one already unloaded. Each loop gives up
    // after 1200 simulated seconds, and the assertion below reports an asset that stayed.
    for (int second = 0; second < 1200 && !assets.FindItem("toys", "top")->active; ++second) {
        Step(1, 1s);
    }
    for (int second = 0; second < 1200 && assets.FindItem("toys", "top")->active; ++second) {
        Step(1, 1s);
    }
    ASSERT_FALSE(assets.FindItem("toys", "top")->active);
    StepUntil([] {
        const auto& bundles = GetProfile<WebGLABProfile>(WebGLProfileType::WebGLABProfile).GetItems();
        const auto* toys = bundles.Find("toys");
        // The row is looked up on each check, and a missing one counts as not finished.
        return toys && !toys->active;
    });

    const std::string served = FindServedFile("toys_");
    const std::vector<std::string> downloads =
        Lines(GetProfile<WebGLDownloadProfile>(WebGLProfileType::WebGLDownloadProfile).BuildReport());
    const auto toysRow =
        std::ranges::find_if(downloads, [](const std::string& row) { return row.find("toys_") != row.npos; });
    ASSERT_NE(toysRow, downloads.end());
    const std::vector<std::string_view> fields = Split(*toysRow, ", ");
    ASSERT_EQ(fields.size(), 9u);
    // The size is in units of 1024 bytes with one decimal, so a file of 1536 bytes would show as
    // 1.5.
    EXPECT_EQ(fields[5],
              Format("{0:0.0}", static_cast<float>(std::filesystem::file_size(cooked / "server" / served)) / 1024.0f));
    EXPECT_EQ(fields[6], "Normal");
    EXPECT_EQ(fields[8], "1");

    // Three objects of one template share a single row with a count of 3. The frame at its end
    // varies and is left open.
    EXPECT_THAT(Lines(GetProfile<WebGLGoProfile>(WebGLProfileType::WebGLGoProfile).BuildReport()),
                ElementsAre("Name, AssetBundle, InstantCount, Priority, ParticleCount, frame",
                            StartsWith("top, toys, 3, Normal, 0, ")));
    const std::vector<std::string> assetRows = Lines(assets.BuildReport());
    EXPECT_THAT(assetRows.back(), StartsWith("top, toys, -, -, -, 1, "));
    EXPECT_THAT(assetRows.back(), testing::EndsWith(", 3, False"));
    const std::vector<std::string> loads =
        Lines(GetProfile<WebGLLoadProfile>(WebGLProfileType::WebGLLoadProfile).BuildReport());
    EXPECT_TRUE(
        std::ranges::any_of(loads, [](const std::string& row) { return row.find(", top, toys, ") != row.npos; }));
    const std::vector<std::string> bundles =
        Lines(GetProfile<WebGLABProfile>(WebGLProfileType::WebGLABProfile).BuildReport());
    // The bundle's row stays in the table after unloading, with False at its end.
    EXPECT_TRUE(std::ranges::any_of(
        bundles, [](const std::string& row) { return row.starts_with("toys, 1, ") && row.ends_with(", False"); }));

    // The button's stop uploads the same table.
    EXPECT_TRUE(StopAndWait(WebGLProfileType::WebGLGoProfile).first);
    EXPECT_THAT(Lines(Stored("sample_go.csv")), ElementsAre(testing::_, StartsWith("top, toys, 3, Normal, 0, ")));
}

TEST_F(CollectingProfilesTest, MessagesOverALoopbackSocketAreCountedByCodeAfterTheConnectionsSteps) {
    StartProfiling();
    RawPeer peer;
    const std::shared_ptr<NetClient> client = NetClient::Create();
    std::optional<bool> connected;
    client->Connect("127.0.0.1", peer.GetPort(), false, [&](bool isCompleted) { connected = isCompleted; });
    StepUntil([&] { return connected.has_value(); });
    ASSERT_TRUE(*connected);
    // The connection is accepted before anything is sent, so that the peer can read the frames
    // later.
    peer.Accept();
    client->StartReceive();
    constexpr int kFramePrefix = 4;
    std::string sent;
    int count = 0;
    // These are the sizes on the wire. The payloads are four bytes shorter, at 6, 36 and 16 bytes,
    // and the prefix makes up the rest.
    for (const int size : {10, 40, 20}) {
        std::string payload(size - kFramePrefix, '.');
        // The message code takes two bytes, low byte first: 120 + 0 * 256 = 120.
        payload[0] = 120;
        payload[1] = 0;
        client->SendMsg(AsBytes(payload));
        sent += payload;
        // Each goes out on a frame of its own.
        StepUntil([&] {
            // The row must show the new count before the next message is sent, so for the first
            // one this looks for "120, Send, 1,".
            return WebGLSocketProfile::BuildMsgReport().find(Format("120, Send, {0},", count + 1)) != std::string::npos;
        });
        ++count;
    }
    // 10 + 40 + 20 = 70 bytes, prefixes included.
    EXPECT_EQ(peer.Read(70).size(), 70u);
    client->Disconnect();
    Step();

    ASSERT_TRUE(StopAndWait(WebGLProfileType::WebGLSocketProfiles).first);
    EXPECT_EQ(Stored("sample_socket.csv"), "Index, Type, Code, Time(s), Size(Kb)\n");
    // The sizes are divided by 1024. The largest message gives 40 / 1024 = 0.04 and all three
    // together give 70 / 1024 = 0.07. The rows with codes from 65000 up come from the connection's
    // own steps.
    EXPECT_THAT(Lines(Stored("sample_socketMsg.csv")),
                ElementsAre("MsgCode, Type, Count, Size(kb), TotalSize(kb)", "65000, Send, 1, 0.00, 0.00",
                            "65001, R, 1, 0.00, 0.00", "120, Send, 3, 0.04, 0.07", "65002, Send, 1, 0.00, 0.00"));

    // Stopped, nothing more is counted; a game stop leaves both tables with their headers.
    client->Connect("127.0.0.1", peer.GetPort(), false, nullptr);
    // The header and the same four rows as before, although another connection has been started.
    EXPECT_EQ(Lines(WebGLSocketProfile::BuildMsgReport()).size(), 5u);
    WebGLProfiles::OnGameStop();
    EXPECT_THAT(Lines(WebGLSocketProfile::BuildMsgReport()), ElementsAre(StartsWith("MsgCode")));
}

TEST_F(CollectingProfilesTest, AFailedTimelineUploadIsReportedAlthoughTheTableIsStillSent) {
    StartProfiling();
    // Only the first report request fails. That is the timeline, so the table sent after it still
    // arrives, while the outcome as a whole is a failure.
    server.AddFault({.kind = Serve::FaultKind::Refuse, .path = "/profile/report", .nth = 1, .status = 500});
    const auto [success, info] = StopAndWait(WebGLProfileType::WebGLSocketProfiles);
    EXPECT_FALSE(success);
    EXPECT_FALSE(info.empty());
    EXPECT_EQ(Stored("sample_socket.csv"), "(none)");
    EXPECT_THAT(Stored("sample_socketMsg.csv"), StartsWith("MsgCode"));
}

/// A host page's render statistics over one interval, with that many draw calls of the interface's shaders.
void SendInterfaceDrawCalls(int dc) {
    constexpr int kFieldCount = 17;
    constexpr int kInterfaceDrawCallField = 14;
    // The fields other than the draw calls stay "0", and the host's format separates them with a
    // bar.
    std::vector<std::string> fields(kFieldCount, "0");
    fields[kInterfaceDrawCallField] = std::to_string(dc);
    JsToVellum::Instance()->GetGameObject()->SendMessage("SetWebGLRenderInfo", Join(fields, "|"));
}

TEST_F(CollectingProfilesTest, TheViewsThatAScriptAnnouncesAreTimedAndTheLastOpenedTakesTheDrawCalls) {
    StartProfiling();
    Run("WebGLGameEngineEvent.OnOtherEvent('OpenView Bag')");
    // The first record after the start only marks the frame from which the next one counts.
    SendInterfaceDrawCalls(0);
    // Bag stays open for about two and a half seconds, which the table shows as 2.
    Step(1, 2500ms);
    // Bag is the only open view, so it takes the 60.
    SendInterfaceDrawCalls(60);
    Run("WebGLGameEngineEvent.OnOtherEvent('OpenView Shop')");
    Step();
    // Bag is still open, but Shop was opened later and takes the 90. Bag keeps its 60.
    SendInterfaceDrawCalls(90);
    Run("WebGLGameEngineEvent.OnOtherEvent('CloseView Bag'); WebGLGameEngineEvent.OnOtherEvent('OpenView Note')");
    ASSERT_TRUE(StopAndWait(WebGLProfileType::WebGLUIProfile).first);
    // Shop and Note are still open at the stop, and only a view that has been closed has a row.
    EXPECT_EQ(Stored("sample_ui.csv"), "name, openCount, totalTime(s), dc\nBag,1,2,60\n");
    // Closing a view after the stop still adds its row. Shop was open for less than a second,
    // hence the time of 0.
    Run("WebGLGameEngineEvent.OnOtherEvent('CloseView Shop')");
    EXPECT_THAT(Lines(GetProfile<WebGLUIProfile>(WebGLProfileType::WebGLUIProfile).BuildReport()),
                ElementsAre(testing::_, "Bag,1,2,60", "Shop,1,0,90"));
}

TEST_F(CollectingProfilesTest, TheScriptsOwnTableIsUploadedAsItStandsAndMissingFunctionsDoNothing) {
    StartProfiling();
    // Starting the client has already started this profile once, so the explicit start below is
    // the second call and the stop is the third.
    Run("assert(#calls == 1 and calls[1] == 'start')");
    auto& profile = WebGLProfiles::GetProfile(WebGLProfileType::WebGLScriptWrapProfiles);
    profile.Start();
    ASSERT_TRUE(StopAndWait(WebGLProfileType::WebGLScriptWrapProfiles).first);
    Run("assert(#calls == 3 and calls[2] == 'start' and calls[3] == 'stop')");
    EXPECT_EQ(Stored("sample_scriptWrap.csv"), "Name,Count\nGameObject.Find,3\n");

    // With both functions gone, starting and stopping must still succeed.
    Run("StartScriptWrapProfile, StopScriptWrapProfile = nil, nil");
    profile.Start();
    ASSERT_TRUE(StopAndWait(WebGLProfileType::WebGLScriptWrapProfiles).first);
    // An empty table was uploaded over the earlier one. Had nothing been sent, the old rows would
    // still be there.
    EXPECT_EQ(Stored("sample_scriptWrap.csv"), "");
}

}  // namespace
}  // namespace Lightfoot
