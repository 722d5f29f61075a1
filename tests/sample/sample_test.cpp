/*
 * Drives the sample through its interface as a player would and turns every wait into a condition
 * polled between frames. Controls are looked up by path under the interface's root, their screen
 * positions are computed by Lua in the running client, and taps and keys go into the scripted
 * input, which is then played out frame by frame. The larger actions build on the smaller ones:
 * logging in writes into fields, writing taps, and tapping waits until the control is shown and
 * uncovered. Errors collected in the log are judged at the end of the test.
 */
#include "tests/sample/sample_test.h"

#include "app/game_root.h"
#include "base/format.h"
#include "base/random.h"
#include "base/strings.h"
#include "client/assets/pools/webgl_asset_pools.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/rgui/graphics/text/rgui_text.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/platform/stored_settings.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/events/event_system.h"
#include "tests/support/project_paths.h"

namespace Lightfoot {
namespace {

using namespace std::chrono_literals;

constexpr auto kPlayingFrameTime = 50ms;
// At 50 ms a frame, four frames give a view 200 ms of game time to settle.
constexpr int kSettlingFrames = 4;
/// Some services start the downloads asked of them only in their next pass, and what arrives is built a frame later.
constexpr int kQuietFramesToSettle = 3;
/// Seeds the shared generator, from which the effects that seed themselves draw, so that each run plays alike.
constexpr uint64_t kRandomSeed = 1;

/// What the client writes as errors although nothing is wrong.
constexpr std::string_view kNotices[] = {"当前正在使用RGUI", "当前包开启了多语言版本", "SetCDN",
                                         "加载Lua1",         "[Socket] Connect",       "资源版本发生变化"};

// Matches by substring, so a notice may stand anywhere in a longer message. The two mode notices
// count only while their stored setting is 1; with the setting off, the same text fails the test.
bool IsNotice(std::string_view error) {
    const auto isIn = [&](std::span<const std::string_view> notices) {
        return std::ranges::any_of(notices, [&](std::string_view notice) { return Contains(error, notice); });
    };
    // A developer's mode says that it is on, and only then is that a notice.
    const bool isProfileModeNotice =
        StoredSettings::GetInt("openprofile_v2") == 1 && Contains(error, "当前开启了Profile模式");
    const bool isDebugModeNotice =
        StoredSettings::GetInt("open_debugrgui") == 1 && Contains(error, "当前开启了RGUI Debug模式");
    return isIn(kNotices) || isProfileModeNotice || isDebugModeNotice;
}

// A function because the base class needs the options before the constructor's body runs.
EngineOptions WithScreen(PixelSize screen) {
    EngineOptions options;
    options.platform.window.size = screen;
    return options;
}

std::string GetFullPath(std::string_view path) {
    return Format("GameRoot/UILayer/{0}", path);
}

/// Whether the client means to draw the label. One that is switched off, culled by its mask, or turned off by an
/// unchecked toggle or a covering block keeps its text but is not drawn, so that it shows no glyphs is no fault.
bool IsMeantToShow(const RGUIText& text) {
    return text.IsActiveAndEnabled() && !text.GetNode()->HasFlag(RGUINodeFlag::RectMask2DCull) &&
           text.GetCanvasRenderAlpha() > 0;
}

// Only the frontmost hit counts, and it may be a part of the control, such as its label. The
// control must exist, so callers check that it is shown first.
bool IsOnTop(std::string_view path, Vector2 place) {
    PointerEventData pointer;
    pointer.position = place;
    std::vector<RaycastResult> hits;
    EventSystem::RaycastAll(pointer, hits, true);
    const Handle<Transform> control = GameObject::Find(GetFullPath(path))->GetTransform();
    return !hits.empty() && hits.front().gameObject->GetTransform()->IsChildOf(*control);
}

}  // namespace

SampleTest::SampleTest(PixelSize screen) : ClientTest(WithScreen(screen)) {
    showsLoadingView = true;
    preloadsByItself = true;
    Random::Shared().Seed(kRandomSeed);
    // Links rather than copies: a test can remove its link and put another edition in its place
    // without touching the shared cooked sample.
    for (const char* folder : {"server", "package"}) {
        std::filesystem::create_directory_symlink(GetCookedSample() / folder, cooked / folder);
    }
}

// The client stops before the log is read, so errors logged while it shuts down are judged too. A
// test that provokes errors on purpose has to clear the log before it ends.
void SampleTest::TearDown() {
    StopClient();
    for (const std::string& error : logs.GetErrors()) {
        EXPECT_TRUE(IsNotice(error)) << error;
    }
    ClientTest::TearDown();
}

// An object that does not exist yet counts as not shown, so this can be polled while a view is
// still loading.
bool SampleTest::IsShown(std::string_view path) {
    const Handle<GameObject> object = GameObject::Find(GetFullPath(path));
    return object && object->IsActiveInHierarchy();
}

bool SampleTest::TakesTaps(std::string_view path) {
    // The order matters: the place of a control can be asked for only once it is known to exist.
    return IsShown(path) && IsOnTop(path, GetPlace(path));
}

bool SampleTest::IsLoginReady() {
    return !IsShown("LoadingView") && TakesTaps("login/Panel/Enter") && WebGLLoadUtility::downloadingCount == 0;
}

void SampleTest::WaitUntilShown(std::string_view path) {
    StepUntilOr(Format("{0} is not shown", path), [&] { return IsShown(path) && !IsShown("LoadingView"); });
}

// Puts the awaited thing before the original message, as in "hud is not shown: ...". Exceptions
// other than runtime errors pass through unchanged.
void SampleTest::StepUntilOr(std::string_view failure, const std::function<bool()>& condition) {
    try {
        StepUntil(condition);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(Format("{0}: {1}", failure, error.what()));
    }
}

std::string SampleTest::DescribePending() {
    std::vector<std::string> pending;
    if (const std::vector<std::string> bundles = WebGLLoadUtility::GetQueuedBundleNames(); !bundles.empty()) {
        pending.push_back(Format("bundles: {0}", Join(bundles, " ")));
    }
    const std::pair<int, std::string_view> counts[] = {
        {WebGLLoadUtility::GetRequestsUnderWayCount(), "requests under way"},
        {WebGLAssetPools::GetTotalPoolWaitDownloadCount(), "pooled bundles waiting"},
        {WebGLAssetPools::GetTotalPoolWaitLoadCount(), "pooled assets waiting"},
    };
    for (const auto& [count, what] : counts) {
        // Counts of zero are left out, since an empty result is what tells the caller that nothing
        // is pending.
        if (count != 0) {
            pending.push_back(Format("{0}: {1}", what, count));
        }
    }
    return Join(pending, ", ");
}

void SampleTest::Settle() {
    int quietFrames = 0;
    try {
        StepUntil([&] {
            // One busy frame starts the count again. With a limit of 3, the fourth quiet check in
            // a row ends the wait: quiet, quiet, busy gives 1, 2, 0, and four more are needed.
            quietFrames = DescribePending().empty() ? quietFrames + 1 : 0;
            return quietFrames > kQuietFramesToSettle;
        });
    } catch (const std::runtime_error& error) {
        // Described anew after the wait gave up, so the message names what is stuck now.
        throw std::runtime_error(Format("still pending: {0}; {1}", DescribePending(), error.what()));
    }
}

std::vector<std::string> SampleTest::FindBlankLabels(std::string_view path) {
    const RGUINode* view = RGUINodeTree::GetNodeInGo(GameObject::Find(GetFullPath(path)));
    std::vector<RGUICom*> texts;
    for (const ComType type : {ComType::Text, ComType::EmojiText}) {
        view->GetComsInChildrenNodes(type, texts, {.includeSelf = true, .isRecursion = true});
    }
    std::vector<std::string> blank;
    for (RGUICom* com : texts) {
        const auto& text = *ComAs<RGUIText>(com);
        if (!IsMeantToShow(text)) {
            continue;
        }
        // A text that is empty or made of spaces alone rightly has no glyphs.
        const bool hasWords = text.GetText().find_first_not_of(' ') != std::string::npos;
        const Handle<Mesh> mesh = text.GetMesh();
        // Asks only whether anything is drawn; a test that needs every glyph has to compare the
        // vertex count with the text's length.
        const bool showsGlyphs = text.GetFont() && mesh && mesh->GetVertexCount() > 0;
        if (hasWords && !showsGlyphs) {
            blank.emplace_back(text.GetNode()->GetName());
        }
    }
    return blank;
}

// Looks for plain text only, not emoji text. The reference is to the live label, so it must not be
// kept past the view's end.
RGUIText& SampleTest::GetLabel(std::string_view path) {
    const RGUINode* control = RGUINodeTree::GetNodeInGo(GameObject::Find(GetFullPath(path)));
    RGUICom* label = control->GetComInChildrenNodes(ComType::Text, {.includeSelf = true, .isRecursion = true});
    if (!label) {
        throw std::runtime_error(Format("{0} shows no label", path));
    }
    return *ComAs<RGUIText>(label);
}

void SampleTest::WaitFor(std::string_view path) {
    WaitUntilShown(path);
    Step(kSettlingFrames, kPlayingFrameTime);
}

// Turns the shares into a point of the control's own rectangle, then into world and screen
// positions. With x = -50 and a width of 100, a share of 0.9 gives -50 + 90 = 40.
Vector2 SampleTest::GetPlace(std::string_view path, Vector2 shares) {
    return Eval<Vector2>(Format(R"((function()
        local node = Vellum.GameObject.Find("{0}").transform
        local rect = node.rect
        local point = node:TransformPoint(Vellum.Vector3.New(rect.x + rect.width * {1}, rect.y + rect.height * {2}, 0))
        return Vellum.RectTransformUtility.WorldToScreenPoint(Vellum.GameObject.Find("GameRoot/UICamera"):GetComponent(Vellum.Camera), point)
    end)())",
                                GetFullPath(path), shares.x, shares.y));
}

// Falls back to the emoji text when the control has no plain one.
std::string SampleTest::GetText(std::string_view path) {
    return Eval<std::string>(Format(R"((function(node)
        return (node:GetComponent(Vellum.Text) or node:GetComponent(EmojiText)).text
    end)(Vellum.GameObject.Find("{0}")))",
                                    GetFullPath(path)));
}

void SampleTest::Play() {
    while (!input.IsDone()) {
        Step(1, kPlayingFrameTime);
    }
    // One more frame lets the client act on the last input, even when the script was already
    // empty.
    Step(1, kPlayingFrameTime);
}

void SampleTest::Tap(std::string_view path) {
    WaitUntilShown(path);
    // An image takes no touches until its sprite has arrived.
    StepUntilOr(Format("{0} takes no taps", path), [&] { return IsOnTop(path, GetPlace(path)); });
    // The place is asked for again, since the control may have moved during the wait.
    input.Tap(GetPlace(path));
    Play();
}

void SampleTest::Write(std::string_view path, std::string text) {
    const std::string field =
        Format("Vellum.GameObject.Find('{0}'):GetComponent(Vellum.InputField)", GetFullPath(path));
    // A field takes the focus before its font has arrived, but drops what it cannot show yet. A player would see that
    // and type again.
    StepUntil([&] {
        // The whole attempt is the condition, so a field that lost the focus or some characters is
        // tapped and typed into again.
        Tap(path);
        if (!Eval<bool>(field + ".isFocused")) {
            return false;
        }
        // Without this, what an earlier attempt left would stay: "swa" and then "swallow" would
        // never equal the text.
        Run(field + ".text = ''");
        input.Type(text);
        Play();
        return Eval<std::string>(field + ".text") == text;
    });
}

void SampleTest::Choose(std::string_view path, int option) {
    Tap(path);
    Step(kSettlingFrames, kPlayingFrameTime);
    // The open list is the last child, and the first child of its content is the pattern of the items.
    const Handle<Transform> list = GameObject::Find(GetFullPath(path))->GetTransform()->GetChildren().back();
    // The pattern shifts the options by one: option 1 is child 2.
    const Handle<GameObject> item = list->GetChild(0)->GetChild(option + 1)->GetGameObject();
    // The new names give the list and the item a path by which they can be tapped like other
    // controls.
    list->GetGameObject()->SetName("List");
    item->SetName("Chosen");
    Tap(Format("{0}/List/Content/Chosen", path));
    Step(kSettlingFrames, kPlayingFrameTime);
}

void SampleTest::LogIn() {
    Write("login/Panel/Name", "燕子");
    Write("login/Panel/Password", "swallow");
    Tap("login/Panel/Enter");
    WaitForPlace("village");
}

void SampleTest::WaitForPlace(std::string_view name) {
    // Before any place is entered the empty table stands in, so the comparison is false instead of
    // an error. The doubled braces are the format's escape for single ones.
    const std::string arrived = Format("(require('game/world').place or {{}}).name == '{0}'", name);
    StepUntilOr(Format("never came to {0}", name), [&] { return Eval<bool>(arrived); });
    WaitFor("hud");
}

void SampleTest::Restart() {
    // Taken before the tap, this handle stays with the old root and turns false when that is gone.
    // Waiting for that first keeps the wait for the login view from looking at the old run.
    const Handle<GameRoot> root = GameRoot::GetInstance();
    Tap("settings/Panel/Restart");
    StepUntilOr("the root did not stop", [&] { return !root; });
    WaitFor("login");
}

}  // namespace Lightfoot
