/*
 * Forwards immediate-mode interface calls to a replaceable back end and keeps the stack of scopes
 * that they open. Start hooks the pass into the overlay drawing; RunPass then runs the behaviours'
 * callbacks, whose calls reach the back end through GetBackend. That function also makes a missing
 * back end and begins its pass at the first call that needs it. All of this works on one shared
 * State with no locking.
 */
#include "engine/debuggui/debug_gui.h"

#include <vector>

#include "base/errors.h"
#include "engine/debuggui/device_gui_backend.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/update_lists.h"

namespace Vellum {
namespace {

enum class Scope : uint8_t { Window, Area, Horizontal, ScrollView };

constexpr int kDefaultFontSize = 16;

// The text controls need a font size and the scrollbars a thickness. Textures stay null, which
// leaves the back end to choose plain colours.
GuiSkin MakeDefaultSkin() {
    GuiSkin skin;
    for (GuiStyle* style : {&skin.box, &skin.window, &skin.button, &skin.label, &skin.textField, &skin.toggle}) {
        style->fontSize = kDefaultFontSize;
    }
    skin.button.alignment = TextAnchor::MiddleCenter;
    skin.box.alignment = TextAnchor::UpperCenter;
    skin.window.alignment = TextAnchor::UpperCenter;
    skin.textField.alignment = TextAnchor::MiddleLeft;
    skin.toggle.fixedWidth = 20.0f;
    skin.toggle.fixedHeight = 20.0f;
    skin.verticalScrollbar.fixedWidth = 15.0f;
    skin.verticalScrollbarThumb.fixedWidth = 15.0f;
    skin.horizontalScrollbar.fixedHeight = 15.0f;
    skin.horizontalScrollbarThumb.fixedHeight = 15.0f;
    return skin;
}

struct State {
    GuiSkin skin = MakeDefaultSkin();
    std::unique_ptr<GuiBackend> backend;
    std::vector<Scope> scopes;
    bool isStarted = false;
    // A pass begins the back end only once a behaviour really draws: every behaviour is asked once, and a back end
    // that makes its device and font for a frame in which nobody draws would cost them for nothing.
    bool isInPass = false;
    // Set by the first GetBackend of a pass and cleared by RunPass, which calls EndPass only if it
    // was set.
    bool isPassBegun = false;
};

State& GetState() {
    static State state;
    return state;
}

void Open(Scope scope) {
    GetState().scopes.push_back(scope);
}

/// The innermost scope must be of that kind; a call that ends another is a broken contract.
void Close(Scope scope) {
    std::vector<Scope>& scopes = GetState().scopes;
    // Scopes must close in the reverse order of opening: after an area and then a row inside it,
    // the row has to end first.
    Require(!scopes.empty() && scopes.back() == scope, "A scope of the interface is ended that is not the innermost");
    scopes.pop_back();
}

void DrawOverlays(RenderContext&) {
    DebugGui::RunPass();
}

}  // namespace

GuiSkin& DebugGui::GetSkin() {
    return GetState().skin;
}

Rect DebugGui::Window(int id, const Rect& rect, std::string_view title, const GuiStyle& style,
                      const std::function<void(int)>& content) {
    GetBackend().BeginWindow(id, rect, title, style);
    // The scope is recorded once the back end has begun the window, so a begin that throws leaves
    // nothing to end. If the content throws, the scope stays on the stack for EndScopesDownTo to
    // end.
    Open(Scope::Window);
    content(id);
    Close(Scope::Window);
    return GetBackend().EndWindow();
}

void DebugGui::DragWindow(const Rect& region) {
    GetBackend().DragWindow(region);
}

void DebugGui::Box(const Rect& rect, std::string_view text, const GuiStyle& style) {
    GetBackend().Box(rect, text, style);
}

void DebugGui::BeginArea(const Rect& rect) {
    GetBackend().BeginArea(rect);
    Open(Scope::Area);
}

void DebugGui::EndArea() {
    // The check comes before the back end's call, so a mismatched end doesn't reach the back end.
    Close(Scope::Area);
    GetBackend().EndArea();
}

void DebugGui::BeginHorizontal() {
    GetBackend().BeginHorizontal();
    Open(Scope::Horizontal);
}

void DebugGui::EndHorizontal() {
    Close(Scope::Horizontal);
    GetBackend().EndHorizontal();
}

void DebugGui::Space(float pixels) {
    GetBackend().Space(pixels);
}

Vector2 DebugGui::BeginScrollView(Vector2 position) {
    const Vector2 result = GetBackend().BeginScrollView(position);
    Open(Scope::ScrollView);
    return result;
}

void DebugGui::EndScrollView() {
    Close(Scope::ScrollView);
    GetBackend().EndScrollView();
}

bool DebugGui::Button(std::string_view text, const GuiSize& size) {
    return Button(text, GetSkin().button, size);
}

bool DebugGui::Button(std::string_view text, const GuiStyle& style, const GuiSize& size) {
    return GetBackend().Button(text, style, size);
}

void DebugGui::Label(std::string_view text, const GuiSize& size) {
    Label(text, GetSkin().label, size);
}

void DebugGui::Label(std::string_view text, const GuiStyle& style, const GuiSize& size) {
    GetBackend().Label(text, style, size);
}

bool DebugGui::Toggle(bool value, std::string_view text, const GuiStyle& style, const GuiSize& size) {
    return GetBackend().Toggle(value, text, style, size);
}

std::string DebugGui::TextField(std::string_view text, const GuiSize& size) {
    return TextField(text, GetSkin().textField, size);
}

std::string DebugGui::TextField(std::string_view text, const GuiStyle& style, const GuiSize& size) {
    return GetBackend().TextField(text, style, size);
}

std::optional<KeyCode> DebugGui::GetKeyUp() {
    return GetBackend().GetKeyUp();
}

void DebugGui::UseEvent() {
    GetBackend().UseEvent();
}

size_t DebugGui::GetOpenScopeCount() {
    return GetState().scopes.size();
}

void DebugGui::EndScopesDownTo(size_t count) {
    State& state = GetState();
    // Returning before GetBackend matters: RunPass comes here after behaviours that may have drawn
    // nothing, and asking for the back end would begin a pass for them.
    if (state.scopes.size() <= count) {
        return;
    }
    GuiBackend& backend = GetBackend();
    while (state.scopes.size() > count) {
        const Scope scope = state.scopes.back();
        // The scope leaves the stack before its end call, so it isn't ended a second time should
        // that call throw.
        state.scopes.pop_back();
        switch (scope) {
            case Scope::Window:
                backend.EndWindow();
                break;
            case Scope::Area:
                backend.EndArea();
                break;
            case Scope::Horizontal:
                backend.EndHorizontal();
                break;
            case Scope::ScrollView:
                backend.EndScrollView();
                break;
        }
    }
}

void DebugGui::RunPass() {
    if (!UpdateLists::HasGUI()) {
        return;
    }
    State& state = GetState();
    state.isInPass = true;
    // A behaviour that threw leaves its scopes open; the next one must not draw inside them.
    UpdateLists::RunGUI([] { EndScopesDownTo(0); });
    // Cleared before EndPass, so a later GetBackend outside a pass doesn't begin one.
    state.isInPass = false;
    if (std::exchange(state.isPassBegun, false)) {
        state.backend->EndPass();
    }
}

void DebugGui::SetBackend(std::unique_ptr<GuiBackend> backend) {
    State& state = GetState();
    // Open scopes belong to the back end being replaced, so they are forgotten rather than ended
    // on the new one.
    state.scopes.clear();
    state.backend = backend ? std::move(backend) : MakeDeviceGuiBackend();
}

GuiBackend& DebugGui::GetBackend() {
    State& state = GetState();
    if (!state.backend) {
        state.backend = MakeDeviceGuiBackend();
    }
    // Outside a pass the first test fails and the flag stays untouched. Inside one, the exchange
    // lets just the first call through to BeginPass.
    if (state.isInPass && !std::exchange(state.isPassBegun, true)) {
        state.backend->BeginPass();
    }
    return *state.backend;
}

void DebugGui::Start() {
    State& state = GetState();
    // A repeated Start returns here, so the overlay callback isn't added twice.
    if (std::exchange(state.isStarted, true)) {
        return;
    }
    Graphics::OnDrawOverlays().Add(DrawOverlays);
}

void DebugGui::Stop() {
    State& state = GetState();
    if (!std::exchange(state.isStarted, false)) {
        return;
    }
    Graphics::OnDrawOverlays().Remove(DrawOverlays);
    // Scopes, back end and skin go back to their first state, so changes to the skin don't survive
    // into the next Start. GetBackend makes a new back end when one is next needed.
    state.scopes.clear();
    state.backend.reset();
    state.skin = MakeDefaultSkin();
}

}  // namespace Vellum
