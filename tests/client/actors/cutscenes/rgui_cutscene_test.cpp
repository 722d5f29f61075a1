#include <gmock/gmock.h>

#include "client/actors/cutscenes/rgui_cg_controller.h"
#include "client/rgui/controls/selectables/rgui_button.h"
#include "client/rgui/core/records/rgui_com_data_pool.h"
#include "client/rgui/scene/utility/rgui_followers.h"
#include "tests/client/rgui/read_item.h"
#include "tests/support/log_capture.h"
#include "tests/support/template_test.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;

TEST(RGUICGControllerRecordTest, ReadsTheSkipButtonThenEachListBehindItsByteCount) {
    // Numbers are 16 bits, low byte first, and each list starts with one byte that counts its
    // entries, not its bytes. After 7 come three entries, the last of them 12, 1 = 12 + 256 = 268,
    // then one entry 2, 1 = 2 + 256 = 258.
    const CGControllerItem item = ReadItem<CGControllerItem>({7, 0, 3, 5, 0, 9, 0, 12, 1, 1, 2, 1});
    EXPECT_EQ(item.skinBtnLinkId, 7);
    EXPECT_THAT(item.operaBtnLinkIds, ElementsAre(5, 9, 12 + 256));
    EXPECT_THAT(item.roleEffctIds, ElementsAre(258));
}

TEST(RGUICGControllerRecordTest, ABlockThatIsLongerThanItsRecordsIsReportedAndKept) {
    // The first four bytes give a record length of 5, so the record ends at 4 + 5 = 9 while the
    // block holds 10 bytes. Both numbers appear in the error, and the record still counts.
    const Bytes block = {5, 0, 0, 0, 7, 0, 0, 0, 0, 9};
    LogCapture log;
    RGUIComDataPool<CGControllerItem> pool;
    pool.ReadBuffer({.count = 1, .bytes = block, .offset = 0}, {}, "RGUICGControllerComDataPool");
    EXPECT_EQ(pool.GetCount(), 1u);
    EXPECT_THAT(
        log.TakeErrors(),
        ElementsAre(testing::HasSubstr("[RGUICGControllerComDataPool] ReadBuffer，反序列化失败! 9, 10, 个数：1")));
}

// The track named Hero is an animation track and Sparks is a control track, so the tests can offer
// an actor to each kind. The puppet's follower has an offset of 2 where the placeholder's has 1,
// which shows whose setting survives.
const SourceFiles kFiles = {
    {"film/walk.anim", R"({"curves": [{"path": "Hand", "keys": [{"time": 0}, {"time": 4, "value": [4, 0, 0]}]}]})"},
    {"film/cut.playable", R"({"tracks": [{"class": "AnimationTrack", "name": "Hero", "clips": [{"duration": 4}]},
        {"class": "ControlTrack", "name": "Sparks", "clips": [{"start": 0.5, "duration": 0.5, "reference": "sparks"}]}]})"},
    {"views/puppet.rgui", R"({"components": [{"class": "AttachTransform", "offset": [0, 2, 0, 0]}],
                              "children": [{"name": "Hand"}]})"},
};

/// A cutscene whose "Hero" walks a hand four units in four seconds, with a skip button, three script buttons of which
/// the middle node has no button, and an effect on the placeholder's hand.
constexpr std::string_view kCutscene = R"({"components": [
        {"class": "PlayableDirector", "playOnAwake": false},
        {"class": "TimelineAssetAttach", "timeline": "film/cut.playable", "bindings": ["Hero"],
         "tracks": [{"clips": ["film/walk.anim"]}]},
        {"class": "CGController", "skinBtn": "UI/Skip", "operaBtns": ["UI/Btn0", "UI/Plain", "UI/Btn1"],
         "roleEffcts": ["Effect"]}],
    "children": [
        {"name": "Hero", "components": [{"class": "Animator"}, {"class": "AttachTransform", "offset": [0, 1, 0, 0]}],
         "children": [{"name": "Hand"}]},
        {"name": "Effect", "components": [{"class": "AttachTransform", "target": "Hero/Hand"}]},
        {"name": "UI", "children": [{"name": "Skip", "components": [{"class": "Button"}]},
                                    {"name": "Btn0", "components": [{"class": "Button"}]}, {"name": "Plain"},
                                    {"name": "Btn1", "components": [{"class": "Button"}]}]}]})";

class RGUICutsceneTest : public TemplateTest {
protected:
    void SetUp() override {
        Show(kCutscene, kFiles);
        cutscene = view;
        cut = &Find<RGUICGController>("", ComType::CGController);
        // The director and its timeline may not be there right after the view is shown, and
        // playing needs both.
        StepUntil([&] { return cut->GetPlayableDirector() && cut->GetPlayableDirector()->GetPlayableAsset(); });
        cut->SetPlayEndCallback([this] { ++endCount; });
        puppet = &Open("views/puppet.rgui");
        // Paths are looked up from the current view, so it goes back to the cutscene once the
        // puppet is open. The script global of the same name has to follow, or scripts would
        // search another view.
        view = cutscene;
        Eval<ScriptFunction>("function(object) view = object end").Call<void>(view->GetGameObject());
    }

    void Press(std::string_view path) const { Find<RGUIButton>(path, ComType::Button).Press(); }
    RGUIAttachTransform* FollowerOf(const RGUINode& node) const {
        return ComAs<RGUIAttachTransform>(node.GetCom(ComType::AttachTransform));
    }

    RGUINode* cutscene = nullptr;
    RGUINode* puppet = nullptr;
    RGUICGController* cut = nullptr;
    int endCount = 0;
};

TEST_F(RGUICutsceneTest, AnRGUIActorWalksInThePlaceholdersStepsAndKeepsItsFollowerDisabledAfterwards) {
    // An object that is no node of a view is refused, and so is a valid puppet for a track that
    // does not animate an actor.
    EXPECT_FALSE(cut->AddActor(GameObject::Create("Plain"), "Hero"));
    EXPECT_FALSE(cut->AddActor(puppet->GetGameObject(), "Sparks"));
    ASSERT_TRUE(cut->AddActor(puppet->GetGameObject(), "Hero"));
    EXPECT_FALSE(Find("Hero").GetGameObject()->IsActiveSelf());
    // Its own follower stays as it was, and the effect now rides its hand.
    EXPECT_EQ(FollowerOf(*puppet)->offset, Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(FollowerOf(Find("Effect"))->target, puppet->transform->Find("Hand"));

    cut->Play();
    Advance(1s);
    // The hand moves one unit a second, so after one second it is near 1. The tolerance of 0.05
    // leaves room for 0.05 s of frame timing.
    EXPECT_NEAR(puppet->transform->Find("Hand")->GetLocalPosition().x, 1.0f, 0.05f);
    Press("UI/Skip");
    Step();
    EXPECT_EQ(endCount, 1);
    EXPECT_TRUE(puppet->GetGameObject()->IsActiveSelf());
    ASSERT_NE(FollowerOf(*puppet), nullptr);
    EXPECT_FALSE(FollowerOf(*puppet)->isEnabled);

    // Taking the same puppet again turns its follower back on, so the disabled state lasts only
    // between uses.
    ASSERT_TRUE(cut->AddActor(puppet->GetGameObject(), "Hero"));
    EXPECT_TRUE(FollowerOf(*puppet)->isEnabled);
}

TEST_F(RGUICutsceneTest, AScriptButtonTakesTheLatestCallbackAndANodeWithoutAButtonKeepsItsPlace) {
    std::vector<std::string> calls;
    cut->SetOperaBtnCallback(1, [&](int) { calls.push_back("plain"); });
    cut->SetOperaBtnCallback(2, [&](int index) { calls.push_back("first " + std::to_string(index)); });
    cut->SetOperaBtnCallback(2, [&](int index) { calls.push_back("second " + std::to_string(index)); });
    Press("UI/Btn1");
    Press("UI/Btn0");
    // Index 1 belongs to the plain node, so its callback never runs, yet Btn1 keeps index 2. Btn0
    // has no callback and adds nothing.
    EXPECT_THAT(calls, ElementsAre("second 2"));
}

TEST_F(RGUICutsceneTest, AReleasedControllerKeepsNothingOfItsCutscene) {
    ASSERT_TRUE(cut->AddActor(puppet->GetGameObject(), "Hero"));
    cut->Play();
    Step();
    cut->Release();
    EXPECT_FALSE(cut->GetPlayableDirector());
    EXPECT_FALSE(cut->AddActor(puppet->GetGameObject(), "Hero"));
    int calls = 0;
    cut->SetOperaBtnCallback(0, [&](int) { ++calls; });
    Press("UI/Btn0");
    // Neither a button press nor a skip may reach a callback after the release, though the
    // button's node still exists.
    cut->Skip();
    Step();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(endCount, 0);
}

TEST_F(RGUICutsceneTest, ScriptsFindTheControllerByItsClassKeyAndHearTheEndOnce) {
    Run(R"(
        ended = 0
        local cut = view:GetComponent(CGController)
        cut:SetPlayEndCallback(function() ended = ended + 1 end)
        cut:Play()
    )");
    // The clips end at 4 s, so 4.1 s passes the end by a small margin.
    Advance(4100ms);
    Run("assert(ended == 1)");
    // Skipping a cutscene that has already ended must not report the end again.
    Run("view:GetComponent(CGController):Skip()");
    Step();
    EXPECT_EQ(Eval<int>("ended"), 1);
    // The script's callback replaced the one set by the fixture, so the fixture's count stays at
    // zero.
    EXPECT_EQ(endCount, 0);
}

}  // namespace
}  // namespace Lightfoot
