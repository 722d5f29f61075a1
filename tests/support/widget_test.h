#pragma once

#include <gmock/gmock.h>

#include <string>
#include <string_view>

#include "engine/platform/scripted_input.h"
#include "engine/scene/game_object.h"
#include "tests/support/client_test.h"

namespace Lightfoot {

/// The whole client with RGUI off, on the engine's templates of the bundle "ui", shown on an overlay canvas of one
/// unit to a pixel:
///
///     Start({{"ui/lamp.prefab", R"({"components": [{"class": "RectTransform", "sizeDelta": [40, 40]}]})"}});
///     const Handle<GameObject> lamp = Open("lamp.prefab");
///
/// `Open` also hands the object to the scripts as the global `view`. An error that the test has not taken from `logs`
/// fails it.
class WidgetTest : public ClientTest {
protected:
    WidgetTest();
    void TearDown() override;

    /// Boots the client on the files, and makes the canvas.
    void Start(const SourceFiles& files);

    /// An instance of a template of the bundle "ui", under the canvas.
    Handle<GameObject> Open(std::string_view assetName);

    /// The template itself, which the scripts may instantiate. The fixture keeps the bundle loaded.
    Handle<GameObject> GetTemplate(std::string_view assetName);

    /// The component on the object at the path below `view`.
    template <class T>
    Handle<T> Find(std::string_view path) const {
        const Handle<Transform> found = path.empty() ? view->GetTransform() : view->GetTransform()->Find(path);
        Require(static_cast<bool>(found), "no such object");
        return found->GetGameObject()->GetComponent<T>();
    }

    /// Steps until what was put into `input` has run out.
    void Play();

    Handle<GameObject> canvas;
    Handle<GameObject> view;
    ScriptedInput& input = ScriptedInput::Install();

private:
    BundlePtr bundle;
};

}  // namespace Lightfoot
