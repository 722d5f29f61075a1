/*
 * Runs the profiler's window: Open finds the scene objects, builds a button for each table row and
 * connects the registry to the host, and StartGame then hands over the scripts and starts the
 * automatic profiles. Each item carries a state that decides what a click does, and StartProfile
 * and StopProfile change that state and the label together. Uploads end later through callbacks,
 * which find their item again by its index in profileDic. Until Open has succeeded, isOpen keeps
 * StartGame, Update and OnGameStop from doing anything.
 */
#include "client/devtools/profiling/profile_window.h"

#include "base/format.h"
#include "client/devtools/profiling/profile_controls.h"
#include "client/devtools/profiling/profile_table.h"
#include "client/devtools/profiling/webgl_generate_reports.h"
#include "client/host/webgl_channel_agent.h"
#include "client/host/webgl_device.h"
#include "client/shell/profiling/webgl_automated_profile.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/events/execute_events.h"
#include "engine/ui/widgets/canvas_update_registry.h"
#include "engine/ui/widgets/selectable.h"
#include "engine/ui/widgets/text.h"

namespace Lightfoot {
namespace {

constexpr std::string_view kReportGameId = "pk42_tb_dev";

// Kept outside the window object, so that set-ups can be registered before a window exists. A
// type's number is its slot, and a type without a set-up keeps empty functions, which the loops
// over this array skip.
std::array<ProfileSetup, ToUnderlying(WebGLProfileType::MaxCount)> profileSetups;

// Reports a missing child with its path and its parent's name, so that a changed window layout
// fails here and not later at an empty handle.
Handle<GameObject> FindChild(const Handle<GameObject>& parent, std::string_view path) {
    const Handle<Transform> child = parent->GetTransform()->Find(path);
    if (!child) {
        ThrowContractError(Format("The profile window has no \"{0}\" under \"{1}\"", path, parent->GetName()).c_str());
    }
    return child->GetGameObject();
}

}  // namespace

ProfileWindow::ProfileWindow(const Handle<GameObject>& root) : root(root) {}

void ProfileWindow::SetProfileSetup(WebGLProfileType type, ProfileSetup setup) {
    // The checked access throws for MaxCount or anything beyond it instead of writing past the
    // array.
    profileSetups.at(ToUnderlying(type)) = std::move(setup);
}

const ProfileWindow::ProfileItem* ProfileWindow::FindItem(std::string_view name) const {
    const auto found = std::ranges::find(profileDic, name, &ProfileItem::name);
    return found == profileDic.end() ? nullptr : &*found;
}

void ProfileWindow::Open(WebGLProfiles::LuaCollectgarbageAction collectgarbage) {
    // Returning before isOpen is set leaves the other entry points idle as well.
    if (!root) {
        return;
    }
    WebGLProfiles::OpenProfile();
    isOpen = true;
    root->SetActive(true);
    // Has to come before the steps below, which use the handles that it fills.
    FindObjects();
    background->SetActive(false);
    ListenToToggle();
    WebGLGenerateReports::SetView(generateReportsBtn, consoleText);
    BuildItems();
    const bool hasSetting = WebGLChannelAgent::HasPlatSetting();
    WebGLProfiles::SetReportUrl(hasSetting ? WebGLChannelAgent::GetPlatSetting().reportUrl : "",
                                std::string(kReportGameId));
    InstallHostActions(std::move(collectgarbage));
    for (size_t type = 0; type < profileSetups.size(); ++type) {
        if (const ProfileSetup& setup = profileSetups[type]; setup.onOpen) {
            setup.onOpen(WebGLProfiles::GetProfile(static_cast<WebGLProfileType>(type)));
        }
    }
    ExecuteEvents::SetTrackClickActoin(WebGLAutomatedProfile::TrackClick);
    // Hidden only now, because BuildItems copies commonBtn1 and the copies should start shown.
    // ProfilePanel shows its own template again while it copies.
    commonBtn1->SetActive(false);
    commonBtn2->SetActive(false);
}

void ProfileWindow::FindObjects() {
    background = FindChild(root, "BackGround");
    consoleText = FindChild(background, "bg/ConsoleTxt")->GetComponent<Text>();
    panel = FindChild(background, "Panel");
    commonBtn1 = FindChild(panel, "CommonBtn1");
    commonBtn2 = FindChild(panel, "CommonBtn2");
    generateReportsBtn = FindChild(panel, "GenerateReportsBtn")->GetComponent<Button>();
    toggle = FindChild(root, "Toggle");
}

void ProfileWindow::ListenToToggle() {
    // The callback holds its own handle to the background and no pointer to the window, so a
    // toggle that fires after the window is gone does no harm to it.
    ListenToggleValueChange(toggle, [background = background](bool isOn) {
        // While RGUI is in use the engine-UI canvases rebuild only while someone asks them to.
        CanvasUpdateRegistry::SetForceUpdateFlagInRGUI(isOn, ForceUpdateFlag::ProfileWindow);
        if (background) {
            background->SetActive(isOn);
        }
    });
}

void ProfileWindow::BuildItems() {
    profileDic.clear();
    for (const ProfileRow& row : GetProfileTable()) {
        profileDic.push_back({.profileType = row.profileType,
                              .name = std::string(row.name),
                              .isAutoOpen = row.isAutoOpen,
                              .isSubView = row.isSubView});
    }
    // A second loop, so that the list has its final size before any button refers to an item by
    // index.
    for (size_t index = 0; index < profileDic.size(); ++index) {
        AddButton(profileDic[index], index);
    }
}

void ProfileWindow::AddButton(ProfileItem& item, size_t index) {
    item.button = CopyButton(commonBtn1, panel)->GetComponent<Button>();
    item.text = FindLabel(item.button->GetGameObject());
    item.startLable = Format("开始{0}", item.name);
    item.stopLabel = Format("结束{0}", item.name);
    // Captures the index and a handle, not the item's address, which would dangle once profileDic
    // is rebuilt. The handle is tested because a button may be clicked after the window has been
    // destroyed.
    ListenButtonClick(item.button, [window = Handle<ProfileWindow>(this), index] {
        if (window) {
            window->OnClickProfileBtn(window->profileDic[index]);
        }
    });
    // Replaces the start and stop words with open and close: Skin keeps \"开始Skin\" and \"结束Skin\",
    // while Power gets \"打开Power\" and \"关闭Power\". The labels must be final before the start
    // label is shown below.
    if (item.isSubView) {
        item.startLable = Format("打开{0}", item.name);
        item.stopLabel = Format("关闭{0}", item.name);
        WebGLProfiles::GetProfile(item.profileType).SetView(commonBtn2, consoleText, item.button);
    }
    SetLabel(item.text, item.startLable);
}

void ProfileWindow::InstallHostActions(WebGLProfiles::LuaCollectgarbageAction collectgarbage) {
    WebGLProfiles::SetSystemBatteryAsyncAction(
        [](std::function<void(int level)> callback) { WebGLDevice::GetSystemBatteryAsync(callback); });
    WebGLProfiles::SetPixelRatioAction(WebGLChannelAgent::GetDevicePixelRatio, WebGLChannelAgent::SetDevicePixelRatio);
    WebGLProfiles::SetLuaCollectgarbageAction(std::move(collectgarbage));
}

void ProfileWindow::StartGame(ScriptState& luaState) {
    if (!isOpen) {
        return;
    }
    // All set-ups run before the first automatic start, so a profile already has its script
    // functions when Start is called.
    for (size_t type = 0; type < profileSetups.size(); ++type) {
        if (const ProfileSetup& setup = profileSetups[type]; setup.onStartGame) {
            setup.onStartGame(WebGLProfiles::GetProfile(static_cast<WebGLProfileType>(type)), luaState);
        }
    }
    for (ProfileItem& item : profileDic) {
        if (item.isAutoOpen) {
            StartProfile(item);
            // A profile with a panel is started and closed again at once. Its item ends in None
            // with the open label, so the tester's first click opens the panel.
            if (item.isSubView) {
                StopProfile(item);
            }
        }
    }
}

void ProfileWindow::Update() {
    if (isOpen) {
        WebGLProfiles::Update();
    }
}

void ProfileWindow::OnGameStop() {
    if (isOpen) {
        WebGLProfiles::OnGameStop();
    }
}

void ProfileWindow::OnClickProfileBtn(ProfileItem& item) {
    switch (item.state) {
        case ProfileState::None:
        case ProfileState::UploadFail:
            StartProfile(item);
            break;
        case ProfileState::Collect:
            StopProfile(item);
            break;
        // Clicks during an upload are dropped, so Stop is not called a second time for the same
        // run.
        case ProfileState::Uploading:
        case ProfileState::UploadSucc:
            break;
    }
}

void ProfileWindow::StartProfile(ProfileItem& item) {
    item.state = ProfileState::Collect;
    SetLabel(item.text, item.stopLabel);
    WebGLProfiles::GetProfile(item.profileType).Start();
}

void ProfileWindow::StopProfile(ProfileItem& item) {
    // For a panel, Stop means closing it: the item goes straight back to None, skips the upload
    // states, and ignores the outcome that Stop reports.
    if (item.isSubView) {
        item.state = ProfileState::None;
        SetLabel(item.text, item.startLable);
        WebGLProfiles::GetProfile(item.profileType).Stop([](bool, const std::string&) {});
        return;
    }
    SetLabel(item.text, "上传中");
    // Set before Stop is called, because a completion may arrive within that call, as UploadInTurn
    // shows for an empty list. Set afterwards, Uploading would overwrite the final state and the
    // button would stay blocked.
    item.state = ProfileState::Uploading;
    SetConsole("正在上传，请稍候...");
    // Works out the position from the address, so the item must be an element of profileDic and
    // not a copy. For the third item the difference is 2.
    const size_t index = static_cast<size_t>(&item - profileDic.data());
    WebGLProfiles::GetProfile(item.profileType)
        .Stop([window = Handle<ProfileWindow>(this), index](bool success, const std::string& info) {
            if (!window) {
                return;
            }
            ProfileItem& done = window->profileDic[index];
            // Both outcomes leave a state from which the next click starts a new run.
            done.state = success ? ProfileState::None : ProfileState::UploadFail;
            window->SetConsole(success ? Format("{0}上传成功", done.name)
                                       : Format("{0}上传失败，原因：{1}", done.name, info));
            SetLabel(done.text, Format("开始{0}", done.name));
        });
}

void ProfileWindow::SetConsole(const std::string& text) const {
    SetLabel(consoleText, text);
}

}  // namespace Lightfoot
