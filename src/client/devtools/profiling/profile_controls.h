#pragma once

#include <functional>
#include <string>

#include "base/handle.h"

namespace Vellum {
class Button;
class GameObject;
class Text;
}  // namespace Vellum

namespace Lightfoot {

// The profiler's window is made of engine-UI controls. While RGUI is in use those controls are RGUI copies that keep
// their engine components, and a click reaches the RGUI component first, so the listeners go there.

/// RGUI: adds the listener to the object's RGUI button, which it makes when there is none. Engine UI: the listener
/// becomes the button's only one, so that a template's own listeners never run.
void ListenButtonClick(const Handle<Button>& button, std::function<void()> listener);

/// Adds the listener, keeping the others, to the object's RGUI toggle while RGUI is in use, else to its engine toggle.
void ListenToggleValueChange(const Handle<GameObject>& toggleObject, std::function<void(bool isOn)> listener);

/// The first text label among the object's children, inactive ones too.
Handle<Text> FindLabel(const Handle<GameObject>& object);

/// Does nothing once the label is gone: completions may arrive after a restart has destroyed the window.
void SetLabel(const Handle<Text>& label, const std::string& text);

/// A copy of a button template under the parent. RGUI copies keep the template's engine components, which the
/// window's controls are.
Handle<GameObject> CopyButton(const Handle<GameObject>& buttonTemplate, const Handle<GameObject>& parent);

}  // namespace Lightfoot
