#pragma once

#include <optional>

#include "base/routine.h"
#include "client/rgui/controls/fields/wrapped_input_field.h"

// Text entry through the host of a web page or a mini-game. Where the bridge's slots are empty these do nothing.

namespace Lightfoot {

/// Mirrors the input field of its node in a text element of the host page, which exists while the field has the focus.
/// It switches itself off as it wakes: it follows the field from frame to frame only once something enables it.
class RGUIWebGLInput final : public RGUICom {
public:
    /// Creates the element.
    void OnSelect();

    /// Removes the element, and ends the field's editing.
    void DeactivateInputField();

    void OnAwakeInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnDestroyInNodeTree() override { DeactivateInputField(); }
    void OnUpdate() override;

    /// Shows the element over the field, instead of hiding it along the lower edge.
    bool showHtmlElement = false;

private:
    using RGUICom::OnSelect;

    static Routine DeactivateAfterBlur(Ref<RGUIWebGLInput> self, int elementId);

    /// A host callback that reaches the method only while its element is this component's.
    template <class... Args>
    auto Callback(void (RGUIWebGLInput::*method)(Args...));

    RectInt GetElemetRect() const;
    void ListenToElement();
    void CheckOutFocus() const;
    bool KeepElementFocused();
    void SynchroniseSelection();

    void OnFocus() {}
    void OnBlur();
    void OnValueChange(std::string_view text);
    void OnEditEnd(std::string_view text) { input->SetText(text); }
    void OnTab(int direction);

    WrappedInputField input;
    std::optional<int> id;

    /// The whole window has lost the focus, so the element's blur that follows is not the player's doing.
    bool blurBlock = false;
    DelegateId windowBlurListener;
    std::pair<int, int> oldSelection{-1, -1};
};

/// The two operations that a mobile page adds to those of the bridge.
struct RGUIWebGLInputMobilePlugin {
    using Callback = std::function<void(int id)>;

    static inline std::function<int(Callback onTouchEnd)> WebGLInputMobileRegister;
    static inline std::function<void(int id, Callback onFocusOut)> WebGLInputMobileOnFocusOut;
};

/// Creates the element on a mobile page, whose browser opens its keyboard only from the end of a touch.
class RGUIWebGLInputMobile final : public RGUICom {
public:
    EventKinds GetHandledEvents() const override { return {EventTriggerType::PointerDown}; }
    void OnPointerDown(PointerEventData& pointer) override;

private:
    static Routine ListenForFocusOut(Ref<RGUIWebGLInputMobile> self);
    static Routine DeactivateAfterFocusOut(Ref<RGUIWebGLInputMobile> self);

    bool Owns(int registrationId) const { return id == registrationId && IsNodeActive(); }
    RGUIWebGLInput* FindInput() const { return ComAs<RGUIWebGLInput>(GetCom(ComType::WebGLInput)); }
    void OnTouchEnd();

    std::optional<int> id;
};

/// Has a mini-game host show and hide its keyboard for the input field of its node.
class RGUIWXInputField final : public RGUICom {
public:
    void OnAwakeInNodeTree() override;
    void OnEnableInNodeTree() override { input = ComAs<RGUIInputField>(GetCom(ComType::InputField)); }
    void OnDestroyInNodeTree() override { HideKeyboard(); }

    EventKinds GetHandledEvents() const override;
    void OnPointerClick(PointerEventData& pointer) override;
    void OnPointerExit(PointerEventData& pointer) override;

private:
    void HideKeyboard();

    Ref<RGUIInputField> input;
};

}  // namespace Lightfoot
