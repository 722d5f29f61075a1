#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_root.h"
#include "base/strings.h"
#include "client/devtools/profiling/profile_window.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/events/execute_events.h"
#include "engine/ui/widgets/selectable.h"
#include "engine/ui/widgets/text.h"
#include "tests/support/client_test.h"

namespace Lightfoot {

/// The whole client in profile mode, with the window of the project's content, against a report service on
/// loopback that starts with no shared file.
class ProfilingTest : public ClientTest {
protected:
    ProfilingTest() { addsProjectContent = true; }

    /// The start-up script names the run "sample"; the files are added to the cooked sources.
    void StartProfiling(std::string_view startup, SourceFiles files = {}) {
        files["resources/WebGLPlatSetting.asset"] = Format(
            R"({{"class": "WebGLPlatSetting", "platType": "Android", "isUseRGUI": true, "useProfile": true,
                 "reportUrl": "{0}"}})",
            server.GetProfileReportUrl());
        files["lua/lib/startup.lua"] = Format("function GetLuaProfileName() return 'sample' end\n{0}", startup);
        StartClient(files);
        // The buttons take clicks only while the panel is shown.
        Click(Child("Toggle"));
    }

    static Handle<GameObject> Child(std::string_view path) {
        const Handle<Transform> found = GameObject::Find("GameRoot/UILayer/ProfileWindow")->GetTransform()->Find(path);
        if (!found) {
            throw std::runtime_error(Format("no {0} in the window", path));
        }
        return found->GetGameObject();
    }

    static std::string Console() { return Child("BackGround/bg/ConsoleTxt")->GetComponent<Text>()->GetText(); }

    static void Click(const Handle<GameObject>& target) {
        PointerEventData pointer;
        ExecuteEvents::Execute(target, EventTriggerType::PointerClick, pointer);
    }

    static const ProfileWindow::ProfileItem& Item(std::string_view name) {
        const ProfileWindow::ProfileItem* item = GameRoot::GetInstance()->GetProfileWindow().FindItem(name);
        if (!item) {
            throw std::runtime_error(Format("no item {0}", name));
        }
        return *item;
    }

    static void Tap(std::string_view itemName) { Click(Item(itemName).button->GetGameObject()); }

    /// The shown button of the window's list whose label reads so, such as a button of a profile's panel.
    static void TapLabel(std::string_view label) {
        const Handle<Transform> panel = Child("BackGround/Panel")->GetTransform();
        for (int index = 0; index < panel->GetChildCount(); ++index) {
            const Handle<GameObject> button = panel->GetChild(index)->GetGameObject();
            const Handle<Text> text = button->GetComponentInChildren<Text>(true);
            if (button->IsActiveSelf() && text && text->GetText() == label) {
                Click(button);
                return;
            }
        }
        throw std::runtime_error(Format("no shown button reads {0}", label));
    }

    /// The labels of the window's list, in their order.
    static std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        const Handle<Transform> panel = Child("BackGround/Panel")->GetTransform();
        for (int index = 0; index < panel->GetChildCount(); ++index) {
            const Handle<GameObject> button = panel->GetChild(index)->GetGameObject();
            if (const Handle<Text> text = button->GetComponentInChildren<Text>(true); text && button->IsActiveSelf()) {
                labels.push_back(text->GetText());
            }
        }
        return labels;
    }

    std::optional<std::string> Stored(std::string_view name) const { return server.GetStoredReport(name); }

    /// The uploads of that file, in order.
    std::vector<Serve::Request> Uploads(std::string_view fileName) const {
        std::vector<Serve::Request> found;
        for (Serve::Request& request : server.GetRequests(Serve::ContentServer::kProfileReportPath)) {
            if (!request.form.empty() && request.form.front().fileName == fileName) {
                found.push_back(std::move(request));
            }
        }
        return found;
    }

    void WaitForConsole(std::string_view text) {
        StepUntil([&] { return Console() == text; });
    }

    struct Outcome {
        bool success = false;
        std::string info;
    };

    /// Runs an operation that calls back, and waits for the call.
    Outcome Await(const std::function<void(ReportCallback)>& operation) {
        std::optional<Outcome> outcome;
        operation([&outcome](bool success, const std::string& info) { outcome = Outcome{success, info}; });
        StepUntil([&] { return outcome.has_value(); });
        return *outcome;
    }

    template <class Profile>
    static Profile& GetProfile(WebGLProfileType type) {
        return dynamic_cast<Profile&>(WebGLProfiles::GetProfile(type));
    }

    static std::vector<std::string> Lines(std::string_view text) {
        std::vector<std::string> lines;
        for (const std::string_view line : Split(text, '\n')) {
            lines.emplace_back(line);
        }
        return lines;
    }
};

}  // namespace Lightfoot
