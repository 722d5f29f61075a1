#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "client/shell/profiling/webgl_profiles.h"

namespace Vellum {
class Button;
class GameObject;
class Text;
}  // namespace Vellum

namespace Lightfoot {

class ScriptState;

LIGHTFOOT_ENUM(ProfileState, int, None, Collect, Uploading, UploadFail, UploadSucc);

/// What the window does for a profile beyond starting and stopping it. The developer tools fill one entry for each
/// profile that needs the host's or the scripts' actions.
struct ProfileSetup {
    /// When the window opens, after the host actions of the registry are installed.
    std::function<void(WebGLBaseProfile& profile)> onOpen;
    /// Once the start-up script has run, before the automatic starts. The state outlives the profile.
    std::function<void(WebGLBaseProfile& profile, ScriptState& luaState)> onStartGame;
};

/// The in-game control panel of the profiler: a toggle that shows a list of 22 buttons, each of which starts a
/// profile and then stops it and uploads its report, a console line for the outcome, and the summary's button. Owned
/// by the client's root behaviour, made with the window object of the first scene. Main thread only.
class ProfileWindow : public HandleTarget {
public:
    struct ProfileItem {
        ProfileState state = ProfileState::None;
        WebGLProfileType profileType{};
        std::string name;
        bool isAutoOpen = false;
        /// The profile has a panel of its own, which the button opens and closes.
        bool isSubView = false;
        Handle<Button> button;
        Handle<Text> text;
        std::string startLable;
        std::string stopLabel;
    };

    /// Without a window object the window never opens.
    explicit ProfileWindow(const Handle<GameObject>& root = {});

    void Initialize(const Handle<GameObject>& window) { root = window; }

    /// Switches profile mode on and builds the buttons. The collector is the running client's script collector.
    void Open(WebGLProfiles::LuaCollectgarbageAction collectgarbage);

    /// After the start-up script has run, also when it failed: hands the profiles their script actions and starts those
    /// that open by themselves.
    void StartGame(ScriptState& luaState);

    void Update();
    void OnGameStop();

    void OnClickProfileBtn(ProfileItem& item);

    bool IsOpen() const { return isOpen; }
    const std::vector<ProfileItem>& GetItems() const { return profileDic; }
    /// Null for a name that the table lacks.
    const ProfileItem* FindItem(std::string_view name) const;

    /// Replaces the type's entry. The window reads the table as it opens.
    static void SetProfileSetup(WebGLProfileType type, ProfileSetup setup);

private:
    void FindObjects();
    void ListenToToggle();
    void BuildItems();
    void AddButton(ProfileItem& item, size_t index);
    void InstallHostActions(WebGLProfiles::LuaCollectgarbageAction collectgarbage);
    void StartProfile(ProfileItem& item);
    void StopProfile(ProfileItem& item);
    void SetConsole(const std::string& text) const;

    Handle<GameObject> root;
    Handle<GameObject> background;
    Handle<GameObject> panel;
    Handle<GameObject> commonBtn1;
    Handle<GameObject> commonBtn2;
    Handle<GameObject> toggle;
    Handle<Text> consoleText;
    bool isOpen = false;
    Handle<Button> generateReportsBtn;
    /// In the order of the table, which is that of the buttons and of the automatic starts.
    std::vector<ProfileItem> profileDic;
};

}  // namespace Lightfoot
