#include "app/game_root.h"
#include "client/devtools/profiling/profile_window.h"
#include "engine/platform/stored_settings.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/events/execute_events.h"
#include "engine/ui/widgets/selectable.h"
#include "engine/ui/widgets/text.h"
#include "tests/sample/sample_test.h"

namespace Lightfoot {
namespace {

using testing::StartsWith;

constexpr std::string_view kFailed = "FpsProfile上传失败，原因：";
constexpr std::string_view kReport = "sample_fps_graph.csv";
/// A few of the profile's one-second rows.
constexpr int kCollectingFrames = 80;

/// The sample in profile mode, its reports sent to the test's own server, with the hero in the village.
class ReportUploadTest : public SampleTest {
protected:
    ReportUploadTest() : SampleTest({160, 90}) {
        StoredSettings::SetInt("openprofile_v2", 1);
        BeginBoot();
        WaitFor("login");
        LogIn();
        // The sample names the port of the development server.
        GameRoot::ReportUrl = server.GetProfileReportUrl();
        // The buttons take clicks only while the list is shown.
        Click(WindowChild("Toggle"));
    }

    static Handle<GameObject> WindowChild(std::string_view path) {
        return GameObject::Find("GameRoot/UILayer/ProfileWindow")->GetTransform()->Find(path)->GetGameObject();
    }

    static std::string Console() { return WindowChild("BackGround/bg/ConsoleTxt")->GetComponent<Text>()->GetText(); }

    static void Click(const Handle<GameObject>& target) {
        PointerEventData pointer;
        ExecuteEvents::Execute(target, EventTriggerType::PointerClick, pointer);
    }

    static const ProfileWindow::ProfileItem& Fps() {
        return *GameRoot::GetInstance()->GetProfileWindow().FindItem("FpsProfile");
    }

    /// Starts the frame-rate profile unless it collects already, as it does from the start, lets it collect while the
    /// hero walks, and stops it, which uploads its report.
    void CollectAndUpload() {
        if (Fps().state != ProfileState::Collect) {
            Click(Fps().button->GetGameObject());
        }
        ASSERT_EQ(Fps().state, ProfileState::Collect);
        input.Add(KeyInput{KeyCode::W, true}).NextFrame(kCollectingFrames).Add(KeyInput{KeyCode::W, false}).NextFrame();
        Play();
        Click(Fps().button->GetGameObject());
        StepUntil([] { return Fps().state != ProfileState::Uploading; });
    }

    Vector3 GetHeroPosition() { return Eval<Vector3>("require('game/hero').transform.position"); }
};

TEST_F(ReportUploadTest, AFailedUploadShowsWhyAndKeepsTheStoredReportAndTheGame) {
    CollectAndUpload();
    ASSERT_EQ(Console(), "FpsProfile上传成功");
    const std::optional<std::string> first = server.GetStoredReport(kReport);
    ASSERT_TRUE(first.has_value());
    ASSERT_GT(std::ranges::count(*first, '\n'), 2) << *first;

    server.AddFault({.kind = Serve::FaultKind::Refuse, .path = Serve::ContentServer::kProfileReportPath, .nth = 1});
    const Vector3 before = GetHeroPosition();
    CollectAndUpload();
    EXPECT_EQ(Fps().state, ProfileState::UploadFail);
    EXPECT_THAT(Console(), StartsWith(kFailed));
    EXPECT_GT(Console().size(), kFailed.size()) << "names the cause";
    EXPECT_EQ(server.GetStoredReport(kReport), first) << "the report of before stays as it was";
    EXPECT_GT(GetHeroPosition().z, before.z + 1) << "the hero walked on while the report failed";
    // The failure is the server's, which the client reports in the window: it is no error of the client's.
    logs.Clear();

    CollectAndUpload();
    EXPECT_EQ(Console(), "FpsProfile上传成功");
    EXPECT_NE(server.GetStoredReport(kReport), first) << "the next report replaces it";
}

}  // namespace
}  // namespace Lightfoot
