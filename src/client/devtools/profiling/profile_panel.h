#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/handle.h"

namespace Vellum {
class Button;
class GameObject;
class Text;
}  // namespace Vellum

namespace Lightfoot {

/// The buttons of a profile's own panel. They are copies of the window's panel template and stand right after the
/// window's button of that profile, in the order in which they are added. Owned by its profile. Main thread only.
class ProfilePanel {
public:
    /// The template for the buttons, the window's console line and the window's button that opens the panel.
    void SetView(const Handle<GameObject>& buttonTemplate, const Handle<Text>& consoleText,
                 const Handle<Button>& parentBtn);

    bool IsCreated() const { return isViewCreated; }

    /// Shows the template until Finish, so that the copies start shown.
    void Begin();
    /// Returns the new button's label.
    Handle<Text> AddButton(const std::string& label, std::function<void()> onClick);
    void Finish();

    /// Shows or hides every button of the panel. Buttons destroyed with the window are passed over.
    void SetVisible(bool isVisible) const;

    void SetConsole(const std::string& text) const;

private:
    Handle<GameObject> btnPrefab;
    Handle<Text> consoleText;
    Handle<Button> parentBtn;
    std::vector<Handle<GameObject>> viewList;
    int parentIndex = 0;
    bool isViewCreated = false;
};

}  // namespace Lightfoot
