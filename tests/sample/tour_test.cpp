// Plays all of the sample. With LIGHTFOOT_TOUR set to a folder it plays at full size, and saves a picture of each stop.

#include <algorithm>
#include <functional>
#include <iostream>
#include <regex>

#include "app/game_root.h"
#include "base/format.h"
#include "base/strings.h"
#include "base/utf.h"
#include "client/actors/cameras/ui_camera_snapshot_f4.h"
#include "client/actors/interface/rgui_ui_3d_model.h"
#include "client/assets/pools/webgl_asset_pools.h"
#include "client/assets/requests/asset_load_pools.h"
#include "client/devtools/inspector/rgui_runtime_debug_window.h"
#include "client/devtools/inspector/rgui_runtime_inspector.h"
#include "client/devtools/profiling/profile_window.h"
#include "client/devtools/tools/show_fps.h"
#include "client/host/webgl_channel_agent.h"
#include "client/korbelt/audio/audio_manager.h"
#include "client/korbelt/list_view.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/core/rgui_core.h"
#include "client/rgui/graphics/images/rgui_raw_image.h"
#include "client/rgui/graphics/text/emoji/rgui_emoji_text.h"
#include "client/rgui/graphics/text/rgui_text.h"
#include "client/shell/objects/game_layers.h"
#include "engine/animation/skinning/skinned_mesh_renderer.h"
#include "engine/audio/audio_source.h"
#include "engine/debuggui/recording_gui_backend.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/shading/material.h"
#include "engine/graphics/view/camera.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics.h"
#include "engine/platform/http_request.h"
#include "engine/platform/screen.h"
#include "engine/platform/stored_settings.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/time.h"
#include "engine/text/text_generator.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/rect_transform_utility.h"
#include "engine/ui/fields/dropdown.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/selectable.h"
#include "engine/ui/widgets/text.h"
#include "tests/sample/sample_test.h"
#include "tests/support/http_wait.h"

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
        WebGLChannelAgent::reportUrlOverride.clear();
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
            const std::string file = Format("{0}-{1}.png", ++stopCount, name);
            EXPECT_TRUE(Graphics::SaveScreenshot(Path(folder) / file));
            // Waiting for downloads takes frames, so a picture of the same stop may be taken a little later in game
            // time, and what moves has moved on: the log says when, so that two tours can be compared.
            std::cout << Format("{0}: {1} ms of game time, frame {2}\n", file, clock.Now() / 1ms,
                                Time::GetFrameCount());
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

    /// The settings view lies over a still, blurred picture of the scene, for which the scene camera rests until the
    /// view closes; then the picture's texture goes back.
    void CloseAndReopenTheSettings() {
        const Handle<Camera> eye = GameObject::Find("Camera")->GetComponent<Camera>();
        const Handle<UICameraSnapshotF4> snapshot = eye->GetGameObject()->GetComponent<UICameraSnapshotF4>();
        const auto& backdrop =
            *ComAs<RGUIRawImage>(RGUINodeTree::GetNodeInGo(GameObject::Find("GameRoot/UILayer/settings/Backdrop"))
                                     ->GetCom(ComType::RawImage));
        EXPECT_FALSE(eye->IsEnabled());
        ASSERT_TRUE(snapshot->GetBlurTexture());
        EXPECT_EQ(backdrop.GetTexture(), snapshot->GetBlurTexture());

        Tap("settings/Panel/Close");
        Step(2);
        EXPECT_TRUE(eye->IsEnabled());
        EXPECT_FALSE(snapshot->GetBlurTexture());
        EXPECT_FALSE(backdrop.GetTexture());

        Tap("hud/Settings");
        WaitFor("settings");
        Settle();
        EXPECT_FALSE(eye->IsEnabled());
        EXPECT_EQ(backdrop.GetTexture(), snapshot->GetBlurTexture());

        // Closed before the picture is done, it leaves the camera awake, and the texture goes back once it is.
        Run(R"(local view = require('game/views/view').Wrap(Vellum.GameObject.Find('GameRoot/UILayer/settings'))
               local snapshot = require('game/views/scene_snapshot')
               snapshot.Give(view)
               snapshot.Take(view)
               snapshot.Give(view))");
        EXPECT_TRUE(snapshot->GetBlurTexture());
        Step(3);
        EXPECT_TRUE(eye->IsEnabled());
        EXPECT_FALSE(snapshot->GetBlurTexture());
        // The view stays open for the restart; it shows the scene itself now.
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

    /// The townsfolk stand in the street, each under a plate that keeps over its head as the camera moves.
    void MeetTheTownsfolk(std::string_view name, bool checksLabels) {
        WaitUntilPlatesSettle();
        if (checksLabels) {
            EXPECT_THAT(FindBlankLabels("plates"), IsEmpty()) << name;
        }
        TakePicture(name);
        const Handle<Camera> camera = Camera::GetMain();
        ASSERT_TRUE(camera);
        constexpr float kLeastPixels = 2.0f;
        for (const char* who : kTownsfolk) {
            const Vector3 head = GameObject::Find(Format("{0}/Head", who))->GetTransform()->GetPosition();
            const Vector2 over = camera->WorldToScreenPoint(head).XY();
            EXPECT_LT(Vector2::Distance(GetPlace(Format("plates/{0}", who)), over), kLeastPixels) << who;
        }
    }

    void WaitUntilPlatesSettle() {
        StepUntil([&] { return IsShown("plates"); });
        Settle();
        // Each plate measures its distance in turn, a frame apart, and then grows or shrinks to its scale over a
        // fifth of a second: a second covers both.
        constexpr int kFramesToFadeIn = 20;
        Step(kFramesToFadeIn, 50ms);
    }

    /// Out of the village the townsfolk wait far below the ground, where no camera sees them.
    void ExpectTheTownsfolkAway() {
        constexpr float kLeastDepth = 100.0f;
        const float ground = GetHeroPosition().y;
        for (const char* who : kTownsfolk) {
            EXPECT_LT(GameObject::Find(who)->GetTransform()->GetPosition().y, ground - kLeastDepth) << who;
        }
    }

    /// Entering the summit plays its scene, in which the hero bows between two bands; the button skips it, and the
    /// hero stands upright again.
    void WatchAndSkipTheCutscene(std::string_view name, bool checksLabels) {
        constexpr int kFramesIntoTheBow = 16;
        constexpr float kLeastBow = 20.0f;
        StepUntil([&] { return IsShown("cutscene/Skip") && Eval<bool>("require('game/cutscene').actor ~= nil"); });
        Step(kFramesIntoTheBow, 50ms);
        if (checksLabels) {
            EXPECT_THAT(FindBlankLabels("cutscene"), IsEmpty()) << name;
        }
        TakePicture(name);
        const std::string bend =
            "(function() local hips = require('game/cutscene').actor.transform:Find('Hips') "
            "local x = hips.localEulerAngles.x return x > 180 and x - 360 or x end)()";
        EXPECT_GT(Eval<float>(bend), kLeastBow);
        Tap("cutscene/Skip");
        StepUntil([&] { return !IsShown("cutscene"); });
        EXPECT_TRUE(Eval<bool>("require('game/cutscene').actor == nil and Vellum.GameObject.Find('Hero') ~= nil"));
    }

    static constexpr const char* kTownsfolk[] = {"Elder", "Smith", "Herbalist"};

    /// With RGUI off the views are engine templates, whose labels the RGUI check cannot read.
    void StopOnEngineViews(std::string_view name) {
        Settle();
        TakePicture(name);
    }

    static Handle<GameObject> FindEngineView(std::string_view path) {
        return GameObject::Find(Format("GameRoot/UILayer/{0}", path));
    }

    /// Opens the inspector's closed headers one at a time, since an opened one moves every call after it.
    void OpenClosedHeaders(RecordingGuiBackend& recorder) {
        // A closed header's toggle shows the right-pointing triangle, whose picture is 25 pixels wide.
        constexpr float kClosedHeaderWidth = 25.0f;
        constexpr int kMostHeaders = 50;
        for (int opened = 0; opened < kMostHeaders; ++opened) {
            const auto closed = std::ranges::find_if(recorder.GetRecords(), [&](const GuiRecord& call) {
                return call.kind == "Toggle" && call.value == "False" && call.rect.width == kClosedHeaderWidth;
            });
            if (closed == recorder.GetRecords().end()) {
                return;
            }
            recorder.Click(closed->id);
            Step(2);
        }
        ADD_FAILURE() << "a header does not open";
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
    MeetTheTownsfolk("townsfolk", true);
    WalkToTheLake();
    Chat();
    BrowseTheBag();

    FollowTheLinkInTheChat();
    WaitForPlace("summit");
    WatchAndSkipTheCutscene("cutscene", true);
    Stop("summit");
    ExpectTheTownsfolkAway();
    EXPECT_FALSE(IsShown("hud/Minimap")) << "the summit has no map";
    Leap();
    ChangeSettings();
    CloseAndReopenTheSettings();
    Restart();
    EXPECT_EQ(GetText("login/Panel/Enter/Label"), "Set out");

    Write("login/Panel/Name", "燕子");
    Tap("login/Panel/Enter");
    StepUntil([&] { return GetText("login/Panel/Notice") == "That is not the password"; });
    Stop("english", "login");
    ExpectMusicAt(0.5f);

    // Every reason that the login view gives fits its line: a label that is too narrow leaves the last words out.
    for (const std::string_view reason : {"needsName", "connecting", "unreachable", "refused", "sceneMissing"}) {
        Run(Format("require('game/views/login_view').GiveUp(require('game/texts').{0})", reason));
        Settle();
        const RGUIText& notice = GetLabel("login/Panel/Notice");
        const auto glyphs = static_cast<int>(ToUtf16(notice.GetText()).size());
        EXPECT_EQ(notice.GetMesh()->GetVertexCount(), glyphs * TextGenerator::kVerticesPerQuad) << notice.GetText();
    }
}

TEST_F(TourTest, TheCutscenesSkipEndsItAlsoWhenTappedBeforeItsTimelineHasArrived) {
    ASSERT_TRUE(Boot());
    StepUntil([&] { return IsLoginReady(); });
    LogIn();
    Tap("hud/Travel");
    StepUntil([&] { return TakesTaps("cutscene/Skip"); });
    ASSERT_TRUE(Eval<bool>("require('game/cutscene').actor == nil")) << "the scene already plays";
    input.Tap(GetPlace("cutscene/Skip"));
    Play();
    constexpr int kFramesOfATap = 3;
    Step(kFramesOfATap);
    EXPECT_FALSE(IsShown("cutscene")) << "the tap was not taken";
    // Long enough for the timeline and the hero's double to arrive, and shorter than the scene: neither may bring it
    // back.
    constexpr int kFramesOfTwoSeconds = 40;
    Step(kFramesOfTwoSeconds, 50ms);
    EXPECT_FALSE(IsShown("cutscene"));
    EXPECT_TRUE(Eval<bool>("require('game/cutscene').actor == nil"));
    Stop("skipped-early");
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
    // Each of the settings' rows and buttons can be seen and tapped whole.
    const auto area = [&](std::string_view control) {
        const RectTransform::Corners corners = FindEngineView(control)->GetRectTransform()->GetWorldCorners();
        return Rect::FromMinMax(corners[0].XY(), corners[2].XY());
    };
    const std::vector<std::string_view> controls = {"settings/Panel/Quality", "settings/Panel/Volume",
                                                    "settings/Panel/Language", "settings/Panel/Hat",
                                                    "settings/Panel/Restart"};
    for (size_t first = 0; first < controls.size(); ++first) {
        for (size_t second = first + 1; second < controls.size(); ++second) {
            EXPECT_FALSE(area(controls[first]).Overlaps(area(controls[second])))
                << controls[first] << " and " << controls[second];
        }
    }
    Choose("settings/Panel/Quality", 2);
    Tap("settings/Panel/Volume");
    StopOnEngineViews("engine-settings");
    EXPECT_EQ(Eval<int>("Korbelt.QualityConfig.QualityLevel"), 2);
    ExpectMusicAt(0.5f);
}

TEST_F(TourTest, WithRGUIOffTheSettingsViewLiesOverTheSameBlurredSnapshot) {
    StoredSettings::SetInt("open_rgui", 0);
    ASSERT_TRUE(Boot());
    StepUntil([&] { return FindEngineView("login") && !IsShown("LoadingView"); });
    Run(R"(local place = require('game/places').Get(1)
           require('game/world').Enter(place, function()
               require('game/views/hud_view').Show('李白', place, require('game/views/login_view').Close)
           end))");
    StepUntil([&] { return FindEngineView("hud") && !FindEngineView("login"); });
    WaitUntilPlatesSettle();
    Run("require('game/views/settings_view')()");
    StepUntil([&] { return static_cast<bool>(FindEngineView("settings")); });
    Settle();
    // Each plate raises its own canvas by its size, so that nearer ones draw over farther ones, but never over a
    // window.
    const int windowOrder = FindEngineView("settings")->GetComponent<Canvas>()->GetSortingOrder();
    for (const char* who : kTownsfolk) {
        EXPECT_LT(FindEngineView(Format("plates/{0}", who))->GetComponent<Canvas>()->GetSortingOrder(), windowOrder)
            << who;
    }
    const Handle<Camera> eye = GameObject::Find("Camera")->GetComponent<Camera>();
    const Handle<UICameraSnapshotF4> snapshot = eye->GetGameObject()->GetComponent<UICameraSnapshotF4>();
    const Handle<RawImage> backdrop = FindEngineView("settings/Backdrop")->GetComponent<RawImage>();
    EXPECT_FALSE(eye->IsEnabled());
    ASSERT_TRUE(snapshot->GetBlurTexture());
    EXPECT_EQ(backdrop->GetTexture(), snapshot->GetBlurTexture());
    // Its lists open over the picture.
    FindEngineView("settings/Panel/Quality")->GetComponent<Dropdown>()->Show();
    Step(20);
    StopOnEngineViews("engine-settings");
    FindEngineView("settings/Panel/Quality")->GetComponent<Dropdown>()->Hide();

    FindEngineView("settings/Panel/Close")->GetComponent<Button>()->onClick.Invoke();
    Step(2);
    EXPECT_TRUE(eye->IsEnabled());
    EXPECT_FALSE(snapshot->GetBlurTexture());
    EXPECT_FALSE(backdrop->GetTexture());
}

TEST_F(TourTest, WithRGUIOffTheTownsfolkWearEnginePlatesAndStayInTheVillage) {
    StoredSettings::SetInt("open_rgui", 0);
    ASSERT_TRUE(Boot());
    StepUntil([&] { return IsLoginReady(); });
    LogIn();
    MeetTheTownsfolk("engine-townsfolk", false);
    // However far away, a plate keeps half its size, as the RGUI ones do, rather than shrinking to a smudge.
    constexpr float kFarScale = 0.5f;
    constexpr float kScaleTolerance = 0.01f;
    const Handle<Transform> plates = FindEngineView("plates")->GetTransform();
    for (int index = 0; index < plates->GetChildCount(); ++index) {
        const Handle<Transform> plate = plates->GetChild(index);
        EXPECT_GE(plate->GetLocalScale().x, kFarScale - kScaleTolerance) << plate->GetGameObject()->GetName();
    }

    Tap("hud/Travel");
    WaitForPlace("summit");
    WatchAndSkipTheCutscene("engine-cutscene", false);
    Settle();
    EXPECT_FALSE(IsShown("plates"));
    ExpectTheTownsfolkAway();
}

/// Where the middle of an engine-interface control is on the screen, as its canvas's camera sees it.
Vector2 GetEnginePlace(const Handle<GameObject>& control) {
    const RectTransform& rect = *control->GetRectTransform();
    const Handle<Canvas> canvas = control->GetComponentInParent<Canvas>();
    const Vector3 middle = rect.TransformPoint(ToVector3(rect.GetRect().Center(), 0.0f));
    return RectTransformUtility::WorldToScreenPoint(canvas ? canvas->GetEventCamera() : nullptr, middle);
}

/// The lines of a text that ends each line with a line feed.
std::vector<std::string> GetLines(std::string_view text) {
    std::vector<std::string> lines;
    for (const std::string_view line : Split(text, '\n', EmptyPieces::Drop)) {
        lines.emplace_back(line);
    }
    return lines;
}

TEST_F(TourTest, TheProfileWindowUploadsAnFpsReportThatTheServerGivesBack) {
    WebGLChannelAgent::reportUrlOverride = server.GetProfileReportUrl();
    StoredSettings::SetInt("openprofile_v2", 1);
    ASSERT_TRUE(Boot());
    StepUntil([&] { return IsLoginReady(); });
    ASSERT_TRUE(IsShown("ProfileWindow")) << "profile mode shows its window";
    LogIn();
    Settle();
    // Steady play, a journey whose scene load the report marks, and steady play again.
    constexpr int kFramesOfTwoSeconds = 40;
    Step(kFramesOfTwoSeconds, 50ms);
    Tap("hud/Travel");
    WaitForPlace("summit");
    StepUntil([&] { return IsShown("cutscene/Skip") && Eval<bool>("require('game/cutscene').actor ~= nil"); });
    Tap("cutscene/Skip");
    StepUntil([&] { return !IsShown("cutscene"); });
    Step(kFramesOfTwoSeconds, 50ms);

    const Handle<GameObject> window = GameObject::Find("GameRoot/UILayer/ProfileWindow");
    input.Tap(GetEnginePlace(window->GetTransform()->Find("Toggle")->GetGameObject()));
    Play();
    ASSERT_TRUE(window->GetTransform()->Find("BackGround")->GetGameObject()->IsActiveInHierarchy());
    const ProfileWindow::ProfileItem& fps = *GameRoot::GetInstance()->GetProfileWindow().FindItem("FpsProfile");
    EXPECT_EQ(fps.text->GetText(), "结束FpsProfile") << "it collects from the start";
    input.Tap(GetEnginePlace(fps.button->GetGameObject()));
    Play();
    const Handle<Text> console =
        window->GetTransform()->Find("BackGround/bg/ConsoleTxt")->GetGameObject()->GetComponent<Text>();
    StepUntil([&] { return console->GetText() != "正在上传，请稍候..."; });
    EXPECT_EQ(console->GetText(), "FpsProfile上传成功");
    EXPECT_EQ(fps.text->GetText(), "开始FpsProfile");
    Settle();
    TakePicture("profile-window");

    // The report as the server gives it to anyone who asks: a second a row, the frames at 20 a second for the
    // seconds of steady play, the summary in the first row, and the village's load among the events.
    const std::string report = Fetch(HttpRequest::Get(server.GetUrl("/json/sample_fps_graph.csv"))).GetText();
    const std::vector<std::string> lines = GetLines(report);
    ASSERT_GT(lines.size(), 3u) << report;
    EXPECT_EQ(lines[0], "AvgFPS, FrameTime(ms), LuaTime(ms), Event");
    EXPECT_THAT(lines[1], testing::HasSubstr("Show{AvgFps:"));
    EXPECT_THAT(report, testing::HasSubstr("OnLoadScene"));
    const auto isSteady = [](const std::string& line) { return line.starts_with("20.0,50,"); };
    EXPECT_GE(std::ranges::count_if(lines, isSteady), 2) << report;
}

TEST_F(TourTest, TheStatisticsOverlayCountsWhatTheVillageHolds) {
    ASSERT_TRUE(Boot());
    StepUntil([&] { return IsLoginReady(); });
    LogIn();
    Settle();
    Run("ScriptCall.ShowFps(true)");
    constexpr int kFramesOfTwoSeconds = 42;
    Step(kFramesOfTwoSeconds, 50ms);
    TakePicture("statistics");

    const Handle<GameObject> overlay = GameObject::Find("GameRoot/UILayer/FPSControl");
    EXPECT_TRUE(overlay->GetComponent<Canvas>()->IsEnabled());
    const std::string text = overlay->GetComponent<ShowFPS>()->text->GetText();
    EXPECT_EQ(std::ranges::count(text, '\n'), 6) << text;
    std::smatch figures;
    ASSERT_TRUE(std::regex_search(text, figures, std::regex(R"(^\[0\.\d+\] (\d+), bl:)"))) << text;
    EXPECT_NEAR(std::stoi(figures[1]), 20, 1) << "frames of 50 ms";
    // Counters of the services that the village has certainly used.
    for (const char* figure : {R"(download:\d+m/\d+m/\d+/([1-9]\d*))", R"(\ngo:\d+/([1-9]\d*)/)",
                               R"(rNode:([1-9]\d*)/)", R"(\nanim:([1-9]\d*)/)"}) {
        EXPECT_TRUE(std::regex_search(text, std::regex(figure))) << figure << " in " << text;
    }
    // The overlay's lines run across the top of the screen, over the scene but clear of the HUD's labels.
    const Handle<Text> lines = overlay->GetComponent<ShowFPS>()->text;
    const Handle<RectTransform> linesPlace = lines->GetGameObject()->GetRectTransform();
    const float linesBottom =
        linesPlace->GetWorldCorners()[1].y - lines->GetPreferredHeight() * linesPlace->GetLossyScale().y;
    for (const char* control : {"hud/Plate", "hud/Settings", "hud/Bag", "hud/Travel"}) {
        EXPECT_LT(GetPlace(control, {0.5f, 1}).y, linesBottom) << control;
    }

    Run("ScriptCall.ShowFps(false)");
    Step(2);
    EXPECT_FALSE(overlay->GetComponent<Canvas>()->IsEnabled());
}

TEST_F(TourTest, TheInspectorOpensFromItsIconOnTheHeroAndShowsItsPanels) {
    StoredSettings::SetInt("open_debugrgui", 1);
    ASSERT_TRUE(Boot());
    StepUntil([&] { return IsLoginReady(); });
    LogIn();
    Settle();
    RGUIRuntimeDebugWindow* window = RGUIRuntimeDebugWindow::GetInstance();
    ASSERT_NE(window, nullptr) << "debug mode makes the inspector";

    // Rows are found by their calls, so a recorder draws while the tool is checked and driven; the device draws the
    // pictures and takes the tap.
    RecordingGuiBackend* recorder = nullptr;
    const auto record = [&] {
        auto owned = std::make_unique<RecordingGuiBackend>();
        recorder = owned.get();
        DebugGui::SetBackend(std::move(owned));
        Step();
    };
    const auto draw = [&] {
        recorder = nullptr;
        DebugGui::SetBackend(nullptr);
        Step(2);
    };
    record();
    const GuiRecord* icon = recorder->Find("Window", "RGUI调试");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->font, RGUICore::defaultFont) << "the title is drawn in the game's font, which has its glyphs";
    draw();
    TakePicture("inspector-icon");

    // The icon's button stands below the strip by which the icon is dragged.
    constexpr float kOpenButtonMiddle = 50.0f;
    const Rect iconRect = window->GetIconRect();
    input.Tap(
        {iconRect.x + iconRect.width / 2, static_cast<float>(Screen::GetHeight()) - (iconRect.y + kOpenButtonMiddle)});
    Play();
    ASSERT_TRUE(window->IsWindowShow()) << "a tap on the icon opens the window";
    EXPECT_TRUE(window->IsHierarchyShow());

    record();
    const Handle<GameObject> hero = GameObject::Find("Hero");
    ASSERT_TRUE(hero);
    const std::string sceneName = hero->GetScene()->GetName();
    const GuiRecord* sceneRow = recorder->Find("Button", sceneName);
    ASSERT_NE(sceneRow, nullptr) << sceneName;
    recorder->Click(recorder->FindBefore(sceneRow->id, "Toggle")->id);
    Step(2);
    const GuiRecord* heroRow = recorder->Find("Button", "Hero");
    ASSERT_NE(heroRow, nullptr) << "the hero's row under " << sceneName;
    recorder->Click(heroRow->id);
    Step(2);
    EXPECT_FALSE(window->IsHierarchyShow());
    EXPECT_EQ(window->GetInspector().GetSelected(), hero);
    OpenClosedHeaders(*recorder);
    const GuiRecord* name = recorder->Find("Label", "name");
    ASSERT_NE(name, nullptr) << "the transform's panel is open";
    EXPECT_EQ(recorder->FindAfter(name->id, "Label")->label, "Hero");
    draw();
    TakePicture("inspector-hero");

    // Back in the hierarchy, down the hero's rows to the first of his skinned parts, whose renderer and material
    // panels open too.
    record();
    recorder->Click(recorder->Find("Button", "返回Hierarchy")->id);
    Step(2);
    ASSERT_TRUE(window->IsHierarchyShow());
    const Handle<SkinnedMeshRenderer> part = hero->GetComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_TRUE(part);
    std::vector<Handle<Transform>> path;
    for (Handle<Transform> step = part->GetTransform(); step != hero->GetTransform(); step = step->GetParent()) {
        path.insert(path.begin(), step);
    }
    // The rows of an unfolded object's children follow its own, and the townsfolk's parts share the hero's names.
    const auto findRowAfter = [&](int id, std::string_view label) -> const GuiRecord* {
        for (const GuiRecord& call : recorder->GetRecords()) {
            if (call.id > id && call.kind == "Button" && call.label == label) {
                return &call;
            }
        }
        return nullptr;
    };
    int rowId = recorder->Find("Button", "Hero")->id;
    for (const Handle<Transform>& step : path) {
        recorder->Click(recorder->FindBefore(rowId, "Toggle")->id);
        Step(2);
        const GuiRecord* row = findRowAfter(rowId, step->GetGameObject()->GetName());
        ASSERT_NE(row, nullptr) << step->GetGameObject()->GetName();
        rowId = row->id;
    }
    recorder->Click(rowId);
    Step(2);
    EXPECT_EQ(window->GetInspector().GetSelected(), part->GetGameObject());
    OpenClosedHeaders(*recorder);
    EXPECT_NE(recorder->Find("Label", "SkinnedMeshRenderer"), nullptr);
    EXPECT_NE(recorder->Find("Label", "Material"), nullptr);
    EXPECT_EQ(logs.Count("RGUIDebugGUI异常"), 0);
    draw();
    TakePicture("inspector-hero-part");

    window->Close();
    Step();
    Tap("hud/Bag");
    WaitFor("bag");
}

/// The hero in the village at the tour's size: walked by a tap on the ground, and throwing at the practice post.
class VillageTourTest : public TourTest {
protected:
    static Vector2 ToScreen(Vector3 point) { return Camera::GetMain()->WorldToScreenPoint(point).XY(); }

    /// Where a tap there meets the ground, as the client's own ray finds it.
    static std::optional<Vector3> FindGround(Vector2 screen) {
        Physics::SyncTransforms();
        const auto hit =
            Physics::Raycast(Camera::GetMain()->ScreenPointToRay(screen), kInfinity, 1 << GameLayers::Walkable);
        return hit ? std::optional(hit->point) : std::nullopt;
    }

    /// Steps until the hero has stood still for a few frames.
    void WaitUntilTheHeroStands() {
        constexpr int kMostFrames = 400;
        constexpr int kStillFrames = 3;
        for (int frame = 0, still = 0; frame < kMostFrames && still < kStillFrames; ++frame) {
            const Vector3 before = GetHeroPosition();
            Step(1, 50ms);
            still = GetHeroPosition() == before ? still + 1 : 0;
        }
    }

    /// A tap on the ground ahead on the left, past the post: the hero runs the corners that the path finder gives,
    /// and stops on the tapped point.
    void TapToWalk(std::string_view name) {
        const Vector3 start = GetHeroPosition();
        const Vector2 screen = ToScreen(start + Vector3{-3.0f, 0.0f, 9.0f});
        const std::optional<Vector3> ground = FindGround(screen);
        ASSERT_TRUE(ground) << "the tap misses the ground";
        input.Tap(screen);
        Play();
        Step(6, 50ms);
        EXPECT_TRUE(Eval<bool>("Vellum.GameObject.Find('Hero'):GetComponent(Vellum.Animator):GetBool('isRunning')"));
        WaitUntilTheHeroStands();
        const Vector3 end = GetHeroPosition();
        EXPECT_NEAR(end.x, ground->x, 1e-3f);
        EXPECT_NEAR(end.z, ground->z, 1e-3f);
        EXPECT_GT(Vector3::Distance(end, start), 8.0f);
        Settle();
        TakePicture(name);
    }

    /// How far the camera's view stands from where its transform puts it: more than nothing only while it shakes.
    static float MeasureShake() {
        const Handle<Camera> camera = Camera::GetMain();
        const Vector3 seen = camera->GetCameraToWorldMatrix().MultiplyPoint(Vector3{});
        return Vector3::Distance(seen, camera->GetTransform()->GetPosition());
    }

    /// The pixels around the point that pass the test.
    static int CountPixels(Vector2 around, const std::function<bool(Color32)>& test) {
        const PixelImage screen = Graphics::ReadScreen();
        const int reach = screen.height / 12;
        int count = 0;
        for (int y = int(around.y) - reach; y <= int(around.y) + reach; ++y) {
            for (int x = int(around.x) - reach; x <= int(around.x) + reach; ++x) {
                if (x >= 0 && y >= 0 && x < screen.width && y < screen.height) {
                    count += test(screen.pixels[size_t(y) * screen.width + x]) ? 1 : 0;
                }
            }
        }
        return count;
    }

    /// Red and green both near full: the hit's glow, which nothing else around the post has.
    static int CountGlowingPixels(Vector2 around) {
        constexpr uint8_t kBright = 235;
        return CountPixels(around, [](Color32 pixel) { return pixel.r >= kBright && pixel.g >= kBright; });
    }

    /// The objects of that name in every scene, shown or not, made from a template ("Dart(Clone)") or not. The practice
    /// post's effects, the dart and the hit's flash ("Spark"), are made under no parent, or the flash under the dart.
    static std::vector<Handle<GameObject>> FindAll(std::string_view name) {
        std::vector<Handle<Scene>> scenes{SceneManager::GetKeptScene()};
        for (int index = 0; index < SceneManager::GetSceneCount(); ++index) {
            scenes.push_back(SceneManager::GetSceneAt(index));
        }
        const std::string copyName = Format("{0}(Clone)", name);
        std::vector<Handle<GameObject>> found;
        for (const Handle<Scene>& scene : scenes) {
            for (const Handle<GameObject>& root : scene->GetRootGameObjects()) {
                for (const Handle<Transform>& each :
                     root->GetComponentsInChildren<Transform>(/*includeInactive=*/true)) {
                    const std::string& own = each->GetGameObject()->GetName();
                    if (own == name || own == copyName) {
                        found.push_back(each->GetGameObject());
                    }
                }
            }
        }
        return found;
    }

    /// The particles out in the effects of that name, counting only systems that are shown.
    static int CountShownParticles(std::string_view name) {
        int count = 0;
        for (const Handle<GameObject>& object : FindAll(name)) {
            for (const Handle<ParticleSystem>& system :
                 object->GetComponentsInChildren<ParticleSystem>(/*includeInactive=*/true)) {
                count += system->IsActiveAndEnabled() ? system->GetParticleCount() : 0;
            }
        }
        return count;
    }

    static int CountShownPracticeParticles() { return CountShownParticles("Dart") + CountShownParticles("Spark"); }

    static bool IsAnyShown(std::string_view name) {
        return std::ranges::any_of(FindAll(name),
                                   [](const Handle<GameObject>& object) { return object->IsActiveInHierarchy(); });
    }

    /// A tap on the post throws a dart from the hero's hand. The hit flashes, shakes the camera and rocks the post
    /// in three hits, whose shares of the hurt make one whole.
    void HitThePost(std::string_view name) {
        const Vector3 mark = GameObject::Find("Post/Mark")->GetTransform()->GetPosition();
        EXPECT_LT(MeasureShake(), 1e-4f) << "the view is the camera's own";
        EXPECT_EQ(CountShownPracticeParticles(), 0) << "nothing glows before the throw";
        EXPECT_FALSE(IsAnyShown("Dart")) << "the dart waits out of sight";
        input.Tap(ToScreen(mark));
        Play();
        int dartGlow = 0;
        StepUntil([&] {
            dartGlow = std::max(dartGlow, CountShownParticles("Dart"));
            return Eval<int>("require('game/practice').hits") == 1;
        });
        EXPECT_GT(dartGlow, 0) << "the dart glows in its flight";
        float shake = 0.0f;
        int flashGlow = 0;
        constexpr int kFramesIntoTheFlash = 2;
        for (int frame = 0; frame < kFramesIntoTheFlash; ++frame) {
            Step(1, 30ms);
            shake = std::max(shake, MeasureShake());
            flashGlow = std::max(flashGlow, CountShownParticles("Spark"));
        }
        EXPECT_GT(CountGlowingPixels(ToScreen(mark)), 20) << "the flash shows at the mark";
        TakePicture(name);
        EXPECT_TRUE(
            Eval<bool>("Vellum.GameObject.Find('Post'):GetComponent(Vellum.Animator)"
                       ":GetCurrentAnimatorStateInfo(0):IsName('hurt')"));
        const float tilt = GameObject::Find("Post/Body")->GetTransform()->GetLocalEulerAngles().x;
        EXPECT_GT(std::min(tilt, 360.0f - tilt), 2.0f) << "the post rocks";
        // Three swings at the shake's speed take well under a second.
        constexpr int kFramesOfTheShake = 40;
        for (int frame = 0; frame < kFramesOfTheShake; ++frame) {
            Step(1, 30ms);
            shake = std::max(shake, MeasureShake());
            flashGlow = std::max(flashGlow, CountShownParticles("Spark"));
        }
        EXPECT_GT(shake, 0.02f) << "the camera shook";
        EXPECT_GT(flashGlow, 0) << "the flash played";
        EXPECT_LT(MeasureShake(), 1e-4f) << "and the view went back to the camera";
        EXPECT_EQ(CountShownPracticeParticles(), 0) << "nothing glows once the flash is over";
        // The glow loops until the dart lands, but its effect ends only its own length after the throw.
        constexpr int kFramesToTheGlowsEnd = 200;
        for (int frame = 0; frame < kFramesToTheGlowsEnd && IsAnyShown("Dart"); ++frame) {
            Step(1, 30ms);
        }
        EXPECT_FALSE(IsAnyShown("Dart")) << "the dart went back out of sight once its effect had ended";
        EXPECT_EQ(Eval<int>("#require('game/practice').shares"), 3);
        EXPECT_NEAR(Eval<float>("(function() local sum = 0 for _, share in ipairs(require('game/practice').shares) "
                                "do sum = sum + share end return sum end)()"),
                    1.0f, 1e-5f);
    }

    /// The settings' hat button puts the hat part on the smith and, tapped again, his plain hair back: his own
    /// renderer draws the part's mesh once the mesh attachment has loaded it, on his bones, in the part's materials.
    void ChangeTheSmithsHat(std::string_view name) {
        const Handle<SkinnedMeshRenderer> hair = GameObject::Find("Smith/Hair")->GetComponent<SkinnedMeshRenderer>();
        const auto wears = [&](std::string_view mesh) {
            return hair->GetSharedMesh() && hair->GetSharedMesh()->GetName() == mesh && !hair->IsForceRenderingOff();
        };
        ASSERT_TRUE(wears("hair"));
        const auto colour = [&] { return hair->GetSharedMaterial()->GetColor("_Color"); };
        const Color plain = colour();
        const Handle<Transform> hips = GameObject::Find("Smith/Hips")->GetTransform();
        for (const bool isHatted : {true, false}) {
            Tap("hud/Settings");
            StepUntil([&] { return IsShown("settings") || FindEngineView("settings/Panel/Hat"); });
            Settle();
            Tap("settings/Panel/Hat");
            Tap("settings/Panel/Close");
            StepUntil([&] { return wears(isHatted ? "hat" : "hair"); });
            ASSERT_FALSE(hair->GetBones().empty());
            EXPECT_EQ(hair->GetBones()[0], hips) << "the part's bones are the smith's own";
            EXPECT_EQ(colour() == plain, !isHatted) << "the part's materials come with it";
            EXPECT_EQ(Eval<bool>("require('game/townsfolk').isHatted"), isHatted);
            if (isHatted) {
                Settle();
                // The scene camera rested under the settings' snapshot; back, it measures the plates again, which
                // take turns and then fade, and the far fisherman's is no longer whole.
                constexpr int kFramesToRescaleThePlates = 40;
                Step(kFramesToRescaleThePlates);
                EXPECT_LT(GameObject::Find("GameRoot/UILayer/plates/Fisher")->GetTransform()->GetLocalScale().x, 0.9f);
                TakePicture(name);
            }
        }
        // Once the smith wears a part, its template is held by nobody, however often the button is tapped.
        const WebGLAssetPools& templates = AssetLoadPools::GetAssetPoolsInType(ClassOf<GameObject>());
        for (const std::string_view part : {"hair_hat.prefab", "hair_plain.prefab"}) {
            EXPECT_EQ(templates.GetRefCount("actors/parts", part), 0) << part;
        }
    }
};

TEST_F(VillageTourTest, ATapOnTheGroundWalksTheHeroAndATapOnThePostHitsIt) {
    BeginBoot();
    WaitFor("login");
    LogIn();
    Settle();
    HitThePost("projectile-hit");
    TapToWalk("tap-to-walk");
}

TEST_F(VillageTourTest, WithRGUIOffTheDartTheFlashAndTheShakeAreTheEngines) {
    StoredSettings::SetInt("open_rgui", 0);
    ASSERT_TRUE(Boot());
    StepUntil([&] { return IsLoginReady(); });
    LogIn();
    Settle();
    HitThePost("engine-projectile-hit");
}

TEST_F(VillageTourTest, WithRGUIOffTheSettingsPutAHatOnTheSmithAndTakeItOff) {
    StoredSettings::SetInt("open_rgui", 0);
    ASSERT_TRUE(Boot());
    StepUntil([&] { return IsLoginReady(); });
    LogIn();
    Settle();
    ChangeTheSmithsHat("engine-hat");
}

TEST_F(VillageTourTest, WithRGUIOnTheSettingsPutAHatOnTheSmithAndTakeItOff) {
    BeginBoot();
    WaitFor("login");
    LogIn();
    Settle();
    ChangeTheSmithsHat("hat");
}

TEST_F(VillageTourTest, WithRGUIOnTheLakeStaysInTheVillage) {
    BeginBoot();
    WaitFor("login");
    LogIn();
    const Handle<Transform> lake = GameObject::Find("Lake")->GetTransform();
    const Vector3 home = lake->GetPosition();
    Tap("hud/Travel");
    WaitForPlace("summit");
    constexpr float kLeastDepth = 100.0f;
    EXPECT_LT(lake->GetPosition().y, GetHeroPosition().y - kLeastDepth) << "the summit has no lake";
    Tap("hud/Travel");
    WaitForPlace("village");
    EXPECT_EQ(lake->GetPosition(), home);
}

}  // namespace
}  // namespace Lightfoot
