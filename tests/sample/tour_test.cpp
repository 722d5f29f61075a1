// Plays all of the sample. With LIGHTFOOT_TOUR set to a folder it plays at full size, and saves a picture of each stop.

#include "base/format.h"
#include "client/actors/interface/rgui_ui_3d_model.h"
#include "client/korbelt/audio/audio_manager.h"
#include "client/korbelt/list_view.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/graphics/text/emoji/rgui_emoji_text.h"
#include "client/rgui/graphics/text/rgui_text.h"
#include "client/shell/objects/game_layers.h"
#include "engine/animation/skinning/skinned_mesh_renderer.h"
#include "engine/audio/audio_source.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/shading/material.h"
#include "engine/platform/stored_settings.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/rect_transform_utility.h"
#include "tests/sample/sample_test.h"

namespace Lightfoot {
namespace {

using testing::IsEmpty;

const char* GetPictureFolder() {
    return std::getenv("LIGHTFOOT_TOUR");
}

class TourTest : public SampleTest {
protected:
    TourTest() : SampleTest(GetPictureFolder() ? PixelSize{1280, 720} : PixelSize{480, 270}) {}

    void TearDown() override {
        if (HasFailure()) {
            TakePicture("failure");
        }
        SampleTest::TearDown();
    }

    /// Waits until the client has all that it asked for, checks that the view's labels show, and takes the picture.
    void Stop(std::string_view name, std::string_view view = "hud") {
        Settle();
        EXPECT_THAT(FindBlankLabels(view), IsEmpty()) << name;
        TakePicture(name);
    }

    /// The loading view is pictured while the client downloads, so it waits only a while for what is built in.
    void StopWhileLoading() {
        constexpr int kFramesForBuiltInAssets = 10;
        Step(kFramesForBuiltInAssets);
        TakePicture("loading");
    }

    void TakePicture(std::string_view name) {
        constexpr size_t kLeastColours = 100;
        std::set<std::array<uint8_t, 3>> colours;
        for (const Color32 pixel : Graphics::ReadScreen().pixels) {
            colours.insert({pixel.r, pixel.g, pixel.b});
        }
        EXPECT_GT(colours.size(), kLeastColours) << name;
        if (const char* folder = GetPictureFolder()) {
            EXPECT_TRUE(Graphics::SaveScreenshot(Path(folder) / Format("{0}-{1}.png", ++stopCount, name)));
        }
    }

    /// The sources that the audio manager is playing, by the names of their clips.
    static std::vector<Handle<AudioSource>> FindSounds(std::string_view clipName) {
        std::vector<Handle<AudioSource>> found;
        if (!Korbelt::AudioManager::InstanceExisted()) {
            return found;
        }
        const Handle<GameObject> manager = Korbelt::AudioManager::Instance()->GetGameObject();
        for (const Handle<AudioSource>& source : manager->GetComponentsInChildren<AudioSource>()) {
            if (source->IsPlaying() && source->GetClip() && source->GetClip()->GetName() == clipName) {
                found.push_back(source);
            }
        }
        return found;
    }

    /// The music loops through the audio manager, at the player's volume.
    void ExpectMusicAt(float volume) {
        const std::vector<Handle<AudioSource>> music = FindSounds("valley");
        ASSERT_EQ(music.size(), 1u) << "one tune, also after a restart";
        EXPECT_TRUE(music[0]->loop);
        ASSERT_TRUE(music[0]->outputAudioMixerGroup);
        EXPECT_NEAR(music[0]->outputAudioMixerGroup->volume, volume, 0.05f);
    }

    /// A button's click plays through the audio manager.
    void TapAndHear(std::string_view path) {
        Tap(path);
        StepUntil([&] { return !FindSounds("click").empty(); });
    }

    Vector3 GetHeroPosition() { return Eval<Vector3>("require('game/hero').transform.position"); }

    void WalkToTheLake() {
        const Vector3 start = GetHeroPosition();
        const Vector2 markAtStart = GetPlace("hud/Minimap/Map/Hero");
        input.Add(KeyInput{KeyCode::W, true}).NextFrame(60).Add(KeyInput{KeyCode::W, false}).NextFrame();
        Play();
        const Vector3 atGate = GetHeroPosition();
        EXPECT_NEAR(atGate.z - start.z, 18, 1);

        const Vector2 pushed = GetPlace("hud/Joystick", {0.55f, 0.9f});
        input.Add(TouchInput{0, TouchPhase::Began, GetPlace("hud/Joystick")}).NextFrame();
        input.Add(TouchInput{0, TouchPhase::Moved, pushed}).NextFrame(18);
        Play();
        Stop("lake");
        ExpectTheMinimapToFollowTheHeroNorth(markAtStart);
        input.Add(TouchInput{0, TouchPhase::Ended, pushed}).NextFrame();
        Play();
        EXPECT_GT(GetHeroPosition().z, atGate.z + 3);
    }

    /// The minimap shows the village's picture, and the hero's mark has gone up it as he walked ahead, staying on it.
    void ExpectTheMinimapToFollowTheHeroNorth(Vector2 markAtStart) {
        EXPECT_TRUE(
            Eval<bool>("not IsNil(Vellum.GameObject.Find('GameRoot/UILayer/hud/Minimap/Map')"
                       ":GetComponent(Vellum.RawImage).texture)"));
        const Vector2 mark = GetPlace("hud/Minimap/Map/Hero");
        EXPECT_GT(mark.y, markAtStart.y + 5) << "the mark goes up with the hero";
        EXPECT_NEAR(mark.x, markAtStart.x, 3) << "he walked straight ahead";
        EXPECT_LT(mark.y, GetPlace("hud/Minimap/Map", {0.5f, 1}).y);
        EXPECT_GT(mark.y, GetPlace("hud/Minimap/Map", {0.5f, 0}).y);
    }

    void Chat() {
        Write("hud/Chat/Line", "好山好水 [smile]");
        Tap("hud/Chat/Send");
        StepUntil([&] { return GetText("hud/Chat/Lines/Log").find("好山好水") != std::string::npos; });
        Stop("chat");
    }

    /// Taps the middle of the chat's link, found pixel by pixel where the log's own layout puts a button.
    void FollowTheLinkInTheChat() {
        const Handle<GameObject> log = GameObject::Find("GameRoot/UILayer/hud/Chat/Lines/Log");
        const auto& text = *ComAs<RGUIEmojiText>(RGUINodeTree::GetNodeInGo(log)->GetCom(ComType::EmojiText));
        const Vector2 low = GetPlace("hud/Chat/Lines/Log", {0, 0});
        const Vector2 high = GetPlace("hud/Chat/Lines/Log", {1, 1});
        Vector2 sum;
        int count = 0;
        for (float y = low.y; y < high.y; ++y) {
            for (float x = low.x; x < high.x; ++x) {
                if (text.FindButton({x, y})) {
                    sum += Vector2(x, y);
                    ++count;
                }
            }
        }
        ASSERT_GT(count, 0) << "the chat shows no link";
        input.Tap(sum / float(count));
        Play();
    }

    void BrowseTheBag() {
        TapAndHear("hud/Bag");
        WaitFor("bag");
        input.Drag(GetPlace("bag/Panel/List", {0.5f, 0.1f}), GetPlace("bag/Panel/List", {0.5f, 0.9f}), 3).NextFrame(10);
        Play();
        Stop("bag", "bag");
        Run(R"(local list = Vellum.GameObject.Find("GameRoot/UILayer/bag/Panel/List")
               assert(list:GetComponent(RecyclingScroller).ScrollPosition > 300)
               assert(#list:GetComponentsInChildren(Vellum.Text) < 40))");
        SeeTheHeroTurnInTheBag();
        Tap("bag/Panel/Close");
    }

    /// The hero's own actor stands in the bag's portrait, drawn among the interface's layers and cut by the panel
    /// as it is dragged up: his head leaves the panel's top, and the clip stays where the panel is.
    void SeeTheHeroTurnInTheBag() {
        const Handle<GameObject> figure = GameObject::Find("GameRoot/UILayer/bag/Panel/Portrait/Content/Figure");
        ASSERT_TRUE(figure);
        const Handle<Transform> turntable = figure->GetTransform()->Find("Turntable");
        std::vector<Handle<SkinnedMeshRenderer>> parts;
        StepUntil([&] {
            parts = turntable->GetGameObject()->GetComponentsInChildren<SkinnedMeshRenderer>();
            return parts.size() == kHeroParts && std::ranges::none_of(parts, [](const auto& part) {
                       return !part->GetSharedMesh() || part->IsForceRenderingOff();
                   });
        });
        // With materials that the model has not cloned into the transparent queue, the actor does not show.
        constexpr int kTransparentQueue = 3000;
        for (const Handle<SkinnedMeshRenderer>& part : parts) {
            EXPECT_EQ(part->GetGameObject()->GetLayer(), static_cast<int>(GameLayers::UI3D));
            EXPECT_EQ(part->GetSharedMaterial()->GetRenderQueue(), kTransparentQueue);
        }
        const RGUIUI3DModel& model =
            *ComAs<RGUIUI3DModel>(RGUINodeTree::GetNodeInGo(figure)->GetCom(ComType::UI3DModel));
        const Quaternion turn = turntable->GetLocalRotation();
        input.Drag(GetPlace("bag/Panel/Portrait", {0.5f, 0.35f}), GetPlace("bag/Panel/Portrait", {0.5f, 0.55f}), 3)
            .NextFrame(10);
        Play();
        Stop("bag-model", "bag");
        EXPECT_NE(turntable->GetLocalRotation(), turn) << "the hero turns";
        const Vector4 clip = model.GetCurClipRect();
        const Vector2 top = GetPlace("bag/Panel/Portrait", {0.5f, 1});
        EXPECT_NEAR(clip.w, top.y, 1) << "clipped at the panel's top";
        EXPECT_GT(GetPlace("bag/Panel/Portrait/Content/Figure", {0.5f, 1}).y, top.y) << "dragged up past it";
    }

    static constexpr size_t kHeroParts = 3;

    void ChangeSettings() {
        Tap("hud/Settings");
        WaitFor("settings");
        Choose("settings/Panel/Quality", 1);
        Choose("settings/Panel/Language", 1);
        Tap("settings/Panel/Volume");
        Stop("settings", "settings");
        EXPECT_EQ(Eval<int>("Korbelt.QualityConfig.QualityLevel"), 1);
        EXPECT_NEAR(Eval<float>("require('game/settings').GetVolume()"), 0.5f, 0.05f);
        ExpectMusicAt(0.5f);
    }

    /// A leap leaves afterimages behind the hero, pictured while they fade.
    void Leap() {
        constexpr int kFramesIntoTheLeap = 4;
        input.Add(KeyInput{KeyCode::Space, true}).NextFrame().Add(KeyInput{KeyCode::Space, false}).NextFrame();
        Play();
        Step(kFramesIntoTheLeap, 50ms);
        TakePicture("leap");
        EXPECT_TRUE(Eval<bool>("not Vellum.GameObject.Find('Hero'):GetComponent(MoveableObject).IsOnGround"));
    }

    /// With RGUI off the views are engine templates, whose labels the RGUI check cannot read.
    void StopOnEngineViews(std::string_view name) {
        Settle();
        TakePicture(name);
    }

    static Handle<GameObject> FindEngineView(std::string_view path) {
        return GameObject::Find(Format("GameRoot/UILayer/{0}", path));
    }

    int stopCount = 0;
};

TEST_F(TourTest, TheLabelCheckPassesOverALabelThatAToggleTurnedOff) {
    BeginBoot();
    WaitFor("login");
    Settle();
    ASSERT_THAT(FindBlankLabels("login"), IsEmpty());

    // As an unchecked toggle does to its mark: the label keeps its text, and nothing of it is drawn.
    RGUIText& label = GetLabel("login/Panel/Enter");
    label.SetIsForceRenderingOff(true, ForceRenderingOffType::Toggle);
    label.SetText("进入");
    Step(2);
    EXPECT_THAT(FindBlankLabels("login"), IsEmpty());
}

TEST_F(TourTest, FromTheLoadingViewThroughBothScenesToARestartInEnglish) {
    BeginBoot();
    StopWhileLoading();
    WaitFor("login");
    Choose("login/Panel/Server", 1);
    Stop("login", "login");
    LogIn();
    Stop("village");
    WalkToTheLake();
    Chat();
    BrowseTheBag();

    FollowTheLinkInTheChat();
    WaitForPlace("summit");
    Stop("summit");
    EXPECT_FALSE(IsShown("hud/Minimap")) << "the summit has no map";
    Leap();
    ChangeSettings();
    Restart();
    EXPECT_EQ(GetText("login/Panel/Enter/Label"), "Set out");

    Write("login/Panel/Name", "燕子");
    Tap("login/Panel/Enter");
    StepUntil([&] { return GetText("login/Panel/Notice") == "That is not the password"; });
    Stop("english", "login");
    ExpectMusicAt(0.5f);
}

TEST_F(TourTest, WithRGUIOffTheLoginTheHudTheBagAndTheSettingsAreMadeOfEngineWidgets) {
    StoredSettings::SetInt("open_rgui", 0);
    ASSERT_TRUE(Boot());
    StepUntil([&] { return FindEngineView("login") && !IsShown("LoadingView"); });
    Step(120);
    StopOnEngineViews("engine-login");

    Run("require('game/views/hud_view').Show('李白', require('game/places').Get(1), "
        "require('game/views/login_view').Close)");
    StepUntil([&] { return FindEngineView("hud") && !FindEngineView("login"); });
    TapAndHear("hud/Bag");
    StepUntil([&] { return static_cast<bool>(FindEngineView("bag/Panel/List")); });
    const Handle<Korbelt::GridView> bag = FindEngineView("bag/Panel/List")->GetComponent<Korbelt::GridView>();
    // The bag's canvas may be seen through the interface's camera.
    const Handle<GameObject> listObject = FindEngineView("bag/Panel/List");
    const Handle<Canvas> canvas = listObject->GetComponentInParent<Canvas>();
    const RectTransform& listRect = *listObject->GetRectTransform();
    const Handle<Camera> eventCamera = canvas ? canvas->GetEventCamera() : nullptr;
    // From a little above the bottom of the list to a little below its top, in the list's own units.
    const auto onScreen = [&](float heightShare) {
        const Rect rect = listRect.GetRect();
        const Vector2 local{rect.Center().x, rect.y + rect.height * heightShare};
        return RectTransformUtility::WorldToScreenPoint(eventCamera, listRect.TransformPoint(ToVector3(local, 0.0f)));
    };
    input.Drag(onScreen(0.1f), onScreen(0.9f), 8).NextFrame(10);
    Play();
    StopOnEngineViews("engine-hud-bag");
    EXPECT_GT(bag->GetActiveRange().start, 0);

    Tap("bag/Panel/Close");
    TapAndHear("hud/Settings");
    StepUntil([&] { return static_cast<bool>(FindEngineView("settings/Panel/Quality")); });
    Settle();
    Choose("settings/Panel/Quality", 2);
    Tap("settings/Panel/Volume");
    StopOnEngineViews("engine-settings");
    EXPECT_EQ(Eval<int>("Korbelt.QualityConfig.QualityLevel"), 2);
    ExpectMusicAt(0.5f);
}

}  // namespace
}  // namespace Lightfoot
