#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/enum_names.h"

namespace Vellum {

LIGHTFOOT_ENUM(KeyboardType, int, Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, NamePhonePad,
               EmailAddress);

/// How a keyboard is to be opened.
struct KeyboardRequest {
    std::u16string text;
    KeyboardType type = KeyboardType::Default;
    bool autocorrection = true;
    bool multiline = false;
    bool secure = false;
    bool alert = false;
    /// Hides the keyboard's own input line.
    bool hideInput = false;
    std::u16string placeholder;
    /// 0 for none.
    int characterLimit = 0;
};

/// One opening of a touch device's keyboard. It raises no events: whoever opened it looks at it each frame.
class OnScreenKeyboard {
public:
    LIGHTFOOT_MEMBER_ENUM(Status, int, Visible, Done, Canceled, LostFocus);

    /// In UTF-16 units.
    struct Selection {
        int start = 0;
        int length = 0;
    };

    /// What a device that has such a keyboard installs.
    class Provider {
    public:
        virtual ~Provider() = default;
        virtual std::unique_ptr<OnScreenKeyboard> Open(const KeyboardRequest& request) = 0;
        virtual bool IsInPlaceEditingAllowed() const = 0;
    };

    /// Lasts until the engine stops. Null removes it.
    static void SetProvider(std::unique_ptr<Provider> provider);
    static bool IsSupported();

    /// Whether the caret and the selection may be shown in the field while the keyboard is open.
    static bool IsInPlaceEditingAllowed();

    /// Null when there is no such keyboard. Destroying the result closes the keyboard.
    static std::unique_ptr<OnScreenKeyboard> Open(const KeyboardRequest& request);

    virtual ~OnScreenKeyboard() = default;

    virtual Status GetStatus() const = 0;
    virtual std::u16string GetText() const = 0;
    virtual void SetText(const std::u16string& text) = 0;
    virtual bool IsActive() const = 0;
    virtual void SetActive(bool value) = 0;

    /// Nothing when the keyboard cannot tell.
    virtual std::optional<Selection> GetSelection() const = 0;
};

}  // namespace Vellum
