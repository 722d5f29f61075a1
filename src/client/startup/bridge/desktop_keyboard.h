#pragma once

namespace Lightfoot {

class RGUIInputField;

/// The keyboard of the desktop host for a field that asks the host to edit it (the bridge's ShowKeyboard): the keys
/// typed on the engine's keyboard go into that field, as they go into a selected field of the game, until Return or
/// Escape ends the edit, another field asks, or the player selects something else. The field may be hidden, as the
/// inspector's search field is. Web hosts keep the page's own keyboard. Main thread only.
class DesktopKeyboard {
public:
    static void Show(RGUIInputField& field);
    /// Ends the edit and stops listening to frames.
    static void OnGameStop();
};

}  // namespace Lightfoot
