#pragma once

#include "client/rgui/controls/fields/rgui_input_field.h"

namespace Lightfoot {

/// An input field as the host page's text element sees it. It may wrap none; test it before use.
class WrappedInputField {
public:
    explicit WrappedInputField(RGUIInputField* field = nullptr) : input(field) {}

    explicit operator bool() const { return static_cast<bool>(input); }
    RGUIInputField* operator->() const { return &*input; }

    int GetFontSize() const;
    std::string GetPlaceholder() const;
    Rect GetScreenRect() const;

    /// The anchor and the focus.
    std::pair<int, int> GetSelection() const;

    /// Updates the label if the selection has moved since the last call.
    void Rebuild();

    /// The host has changed the text, so its selection is the true one.
    bool isUseHtml5InputSelect = false;

private:
    Ref<RGUIInputField> input;
    std::pair<int, int> shownSelection;
};

}  // namespace Lightfoot
