#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/graphics/resources/texture.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/platform/key_code.h"
#include "engine/text/font.h"
#include "engine/text/text_settings.h"

namespace Vellum {

/// How one kind of control looks. A zero fixed size means that the control takes the size it is given.
struct GuiStyle {
    Handle<Font> font;
    int fontSize = 0;
    float fixedWidth = 0.0f;
    float fixedHeight = 0.0f;
    Color textColor = Color::kWhite;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Handle<Texture> normal;
    Handle<Texture> hover;
    Handle<Texture> focused;
    Handle<Texture> active;
    Handle<Texture> onNormal;
    Handle<Texture> onHover;
    Handle<Texture> onFocused;
    Handle<Texture> onActive;
};

/// The styles that controls take when the caller names none. A copy of a style is a plain value.
struct GuiSkin {
    /// Null for the interface's own font.
    Handle<Font> font;
    GuiStyle box;
    GuiStyle window;
    GuiStyle button;
    GuiStyle label;
    GuiStyle textField;
    GuiStyle toggle;
    GuiStyle verticalScrollbar;
    GuiStyle verticalScrollbarThumb;
    GuiStyle horizontalScrollbar;
    GuiStyle horizontalScrollbarThumb;
};

/// The size that a caller asks of one control in a layout. A style's fixed size wins over these.
struct GuiSize {
    std::optional<float> width;
    std::optional<float> height;
};

/// What draws the calls of a pass. The device's back end is the default; tests put a recording one in its place.
class GuiBackend {
public:
    virtual ~GuiBackend() = default;

    virtual void BeginPass() = 0;
    /// Also after a pass whose callbacks threw, once every scope that it began has been ended.
    virtual void EndPass() = 0;

    virtual Rect BeginWindow(int id, const Rect& rect, std::string_view title, const GuiStyle& style) = 0;
    virtual void DragWindow(const Rect& region) = 0;
    /// Returns the rectangle that the window has after a drag.
    virtual Rect EndWindow() = 0;

    virtual void Box(const Rect& rect, std::string_view text, const GuiStyle& style) = 0;
    virtual void BeginArea(const Rect& rect) = 0;
    virtual void EndArea() = 0;
    virtual void BeginHorizontal() = 0;
    virtual void EndHorizontal() = 0;
    virtual void Space(float pixels) = 0;
    virtual Vector2 BeginScrollView(Vector2 position) = 0;
    virtual void EndScrollView() = 0;

    virtual bool Button(std::string_view text, const GuiStyle& style, const GuiSize& size) = 0;
    virtual void Label(std::string_view text, const GuiStyle& style, const GuiSize& size) = 0;
    virtual bool Toggle(bool value, std::string_view text, const GuiStyle& style, const GuiSize& size) = 0;
    virtual std::string TextField(std::string_view text, const GuiStyle& style, const GuiSize& size) = 0;

    /// The key that went up in this pass's event, if it is one that the controls steer by.
    virtual std::optional<KeyCode> GetKeyUp() const = 0;
    virtual void UseEvent() = 0;
};

/// The engine's immediate-mode interface for developer tools. Once a frame, after the pipeline and the canvases, one
/// pass calls OnGUI of every enabled behaviour; every call draws and reports at once (a button is true in the pass of
/// its click), and the pass draws over everything. Main thread only.
///
/// Every call pushes an id of its own, so a label is never an id and every text is drawn as it stands. A call that
/// begins a scope must be matched by its end; should a callback throw, the pass ends every scope that it left open.
class DebugGui {
public:
    /// The skin in use; callers change it and put it back.
    static GuiSkin& GetSkin();

    static Rect Window(int id, const Rect& rect, std::string_view title, const GuiStyle& style,
                       const std::function<void(int)>& content);
    /// Only inside a window's content; the region is in the window's coordinates.
    static void DragWindow(const Rect& region);

    static void Box(const Rect& rect, std::string_view text, const GuiStyle& style);
    static void BeginArea(const Rect& rect);
    static void EndArea();
    static void BeginHorizontal();
    static void EndHorizontal();
    static void Space(float pixels);
    static Vector2 BeginScrollView(Vector2 position);
    static void EndScrollView();

    static bool Button(std::string_view text, const GuiSize& size = {});
    static bool Button(std::string_view text, const GuiStyle& style, const GuiSize& size = {});
    static void Label(std::string_view text, const GuiSize& size = {});
    static void Label(std::string_view text, const GuiStyle& style, const GuiSize& size = {});
    static bool Toggle(bool value, std::string_view text, const GuiStyle& style, const GuiSize& size = {});
    static std::string TextField(std::string_view text, const GuiSize& size = {});
    static std::string TextField(std::string_view text, const GuiStyle& style, const GuiSize& size = {});

    static std::optional<KeyCode> GetKeyUp();
    /// Marks the pass's event as handled, so that later controls of the pass do not act on it.
    static void UseEvent();

    /// Runs one pass over the behaviours now. The engine calls it once a frame; tests call it to step a pass.
    static void RunPass();

    /// Null puts the device's back end back.
    static void SetBackend(std::unique_ptr<GuiBackend> backend);
    static GuiBackend& GetBackend();

    /// How many scopes the pass has open now.
    static size_t GetOpenScopeCount();
    /// Ends the open scopes, latest first, until only `count` are left.
    static void EndScopesDownTo(size_t count);

    /// For the engine's start and stop.
    static void Start();
    static void Stop();
};

/// Ends, as it goes, every scope of the pass that was begun after it was made: a guard around drawing that may throw
/// leaves the pass balanced, so the next pass draws as usual.
class GuiScopeGuard {
public:
    GuiScopeGuard() : count(DebugGui::GetOpenScopeCount()) {}
    GuiScopeGuard(const GuiScopeGuard&) = delete;
    GuiScopeGuard& operator=(const GuiScopeGuard&) = delete;
    ~GuiScopeGuard() { DebugGui::EndScopesDownTo(count); }

private:
    size_t count;
};

}  // namespace Vellum
