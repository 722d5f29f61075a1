/*
 * Draws the debug interface with Dear ImGui, feeding it the engine's input and screen size.
 * BeginPass rebuilds the font atlas if needed, passes on input and opens a full-screen root
 * window; the controls then lay themselves out, and EndPass hands the finished draw data to the
 * renderer. A stack of rows decides whether the next item goes beside or below the last, and a
 * counter gives calls their ids. Fonts and characters found missing while drawing are noted and
 * enter the atlas at the start of a later pass.
 */
#include "engine/debuggui/device_gui_backend.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <map>
#include <set>
#include <vector>

#include "base/utf.h"
#include "engine/debuggui/gui_renderer.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/scene/time.h"

namespace Vellum {
namespace {

/// The atlas holds every glyph at this size; other sizes are scaled from it.
constexpr float kAtlasPixelSize = 32.0f;
constexpr int kAtlasWidth = 2048;
constexpr float kDefaultFontSize = 16.0f;
// Left free on both the left and the right of a text, so a natural width is the text's width plus
// 8.
constexpr float kTextPadding = 4.0f;
constexpr ImU32 kDefaultBoxColor = IM_COL32(40, 40, 40, 200);
constexpr ImU32 kDefaultButtonColor = IM_COL32(70, 70, 70, 255);
constexpr ImU32 kDefaultButtonHoverColor = IM_COL32(95, 95, 95, 255);
constexpr ImU32 kDefaultButtonActiveColor = IM_COL32(120, 120, 120, 255);
constexpr ImU32 kDefaultToggleColor = IM_COL32(200, 200, 200, 255);

ImU32 ToImColor(const Color& color) {
    return ImGui::ColorConvertFloat4ToU32({color.r, color.g, color.b, color.a});
}

/// The library keeps no queue of input, so a tap that begins and ends within one frame would never be seen down.
class PointerState {
public:
    /// Returns whether the pointer counts as down in this frame, and sets its position in the interface's space.
    bool Update(ImVec2& position) {
        // Input counts y upwards from the bottom and the interface downwards from the top. On a
        // screen 1080 high, a pointer at y 1000 lands at 80.
        const float height = static_cast<float>(Screen::GetHeight());
        bool isDown = false;
        if (Input::GetTouchCount() > 0) {
            const Touch touch = Input::GetTouch(0);
            position = {touch.position.x, height - touch.position.y};
            // A touch that has already lifted still counts as down in the frame in which it began.
            isDown = !touch.IsLifted() || touch.phase == TouchPhase::Began;
            if (touch.IsLifted() && !wasDown) {
                // Began and ended between two frames: down now, up in the next.
                isDown = true;
            }
        } else {
            const Vector2 mouse = Input::GetMousePosition();
            position = {mouse.x, height - mouse.y};
            isDown = Input::GetMouseButton(MouseButton::Left) || Input::GetMouseButtonDown(MouseButton::Left);
            // The same for the mouse: a release whose press was not seen is shown as one frame of
            // being down.
            if (!isDown && !wasDown && Input::GetMouseButtonUp(MouseButton::Left)) {
                isDown = true;
            }
        }
        // The reported state is kept, not the real one. After a made-up press wasDown is true, so
        // the next frame can report the release that completes the click.
        wasDown = isDown;
        return isDown;
    }

private:
    bool wasDown = false;
};

// Holds one ImGui context with its atlas, and the state that ImGui doesn't keep for this
// interface: rows, window rectangles, scroll positions and the used-event flag.
class DeviceGuiBackend final : public GuiBackend {
public:
    DeviceGuiBackend() {
        IMGUI_CHECKVERSION();
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // No settings file: the tools place their windows themselves.
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        // Tells ImGui that draw commands may carry a vertex offset, which lets one list hold more
        // vertices than 16-bit indices can reach. The renderer has to add that offset.
        io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
        // Gives the index in KeysDown at which ImGui looks for each of its keys. FeedInput writes
        // to the same indices, so a code added to the map must fit that array.
        for (const auto& [key, code] : kKeyMap) {
            io.KeyMap[key] = ToUnderlying(code);
        }
        ImGuiStyle& style = ImGui::GetStyle();
        // Without padding, a window's or area's content starts exactly at the corner of the
        // rectangle that the caller gave.
        style.WindowPadding = {0.0f, 0.0f};
        style.ItemSpacing = {2.0f, 2.0f};
        style.WindowBorderSize = 0.0f;
        style.ChildBorderSize = 0.0f;
        style.WindowRounding = 0.0f;
    }

    // Members are destroyed after this body, so the font bytes and the atlas texture outlive the
    // context that points to them.
    ~DeviceGuiBackend() override { ImGui::DestroyContext(context); }

    void BeginPass() override {
        ImGui::SetCurrentContext(context);
        // Must come before NewFrame, which locks the atlas and needs it built.
        RebuildFontIfNeeded();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = {static_cast<float>(Screen::GetWidth()), static_cast<float>(Screen::GetHeight())};
        // ImGui expects time to advance between frames, so a delta of zero is raised to a
        // millisecond.
        io.DeltaTime = std::max(Time::GetUnscaledDeltaTime(), 1.0f / 1000.0f);
        FeedInput(io);
        ImGui::NewFrame();
        isEventUsed = false;
        // Ids are the order of calls within a pass. A control keeps its identity from pass to pass
        // as long as the same number of id-taking calls comes before it.
        callId = 0;
        rows.clear();
        ImGui::SetNextWindowPos({0.0f, 0.0f});
        ImGui::SetNextWindowSize(io.DisplaySize);
        // Catches whatever is drawn outside a tool window. It stays behind the others even when
        // clicked, as it covers the whole screen and would hide them.
        ImGui::Begin("##root", nullptr, kPlainWindow | ImGuiWindowFlags_NoBringToFrontOnFocus);
    }

    void EndPass() override {
        // Closes the root window, so the scopes begun inside it must have ended by now.
        ImGui::End();
        ImGui::Render();
        renderer.Draw(*ImGui::GetDrawData());
    }

    Rect BeginWindow(int id, const Rect& rect, std::string_view title, const GuiStyle& style) override {
        NoteFont(style.font);
        WindowState& window = windows.emplace_back();
        window.rect = rect;
        // Position and size are set anew in each pass from the caller's rectangle. ImGui's own
        // idea of where the window was has no say.
        ImGui::SetNextWindowPos({window.rect.x, window.rect.y});
        ImGui::SetNextWindowSize({window.rect.width, window.rect.height});
        // The id alone names the window, so a changed title keeps it the same window. The ## keeps
        // the name from being shown.
        ImGui::Begin(fmt::format("##window{}", id).c_str(), nullptr, kPlainWindow);
        const ImVec2 origin = ImGui::GetWindowPos();
        DrawBackground(ImGui::GetWindowDrawList(), origin, {origin.x + rect.width, origin.y + rect.height},
                       style.normal, kDefaultBoxColor);
        // The title sits at the top centre whatever alignment the style names.
        DrawText(ImGui::GetWindowDrawList(), title, style, origin, {origin.x + rect.width, origin.y + rect.height},
                 TextAnchor::UpperCenter);
        // A fresh column: without it, the window's controls would join a row left open outside.
        rows.emplace_back();
        return window.rect;
    }

    void DragWindow(const Rect& region) override {
        if (windows.empty()) {
            return;
        }
        WindowState& window = windows.back();
        // The cursor is put back after the strip, so the drag region takes no room in the layout.
        const ImVec2 cursor = ImGui::GetCursorPos();
        ImGui::SetCursorPos({region.x, region.y});
        ImGui::PushID(NextId());
        // ImGui refuses an invisible button with a zero side, hence the minimum of one pixel.
        ImGui::InvisibleButton("##drag", {std::max(region.width, 1.0f), std::max(region.height, 1.0f)});
        // The window's own controls, drawn later over the strip, still take their clicks.
        ImGui::SetItemAllowOverlap();
        // The press itself moves nothing: the pointer's jump to the strip is no drag.
        const bool isDragging = ImGui::IsItemActive() && !ImGui::IsItemActivated();
        ImGui::PopID();
        ImGui::SetCursorPos(cursor);
        if (isDragging) {
            const ImVec2 delta = ImGui::GetIO().MouseDelta;
            // Only the stored rectangle moves now. With x at 100 and a delta of 5, EndWindow
            // returns 105, and the window is drawn there once the caller passes that rectangle
            // back.
            window.rect.x += delta.x;
            window.rect.y += delta.y;
        }
    }

    Rect EndWindow() override {
        ImGui::End();
        rows.pop_back();
        // Copied before the pop, which destroys the stored state.
        const Rect rect = windows.empty() ? Rect{} : windows.back().rect;
        if (!windows.empty()) {
            windows.pop_back();
        }
        return rect;
    }

    void Box(const Rect& rect, std::string_view text, const GuiStyle& style) override {
        NoteFont(style.font);
        ImDrawList* drawList = ImGui::GetWindowDrawList();
        // Used as screen coordinates and drawn straight into the list, so a box neither moves the
        // layout cursor nor counts as an item of a row.
        const ImVec2 min{rect.x, rect.y};
        const ImVec2 max{rect.x + rect.width, rect.y + rect.height};
        DrawBackground(drawList, min, max, style.normal, kDefaultBoxColor);
        DrawText(drawList, text, style, min, max, style.alignment);
    }

    void BeginArea(const Rect& rect) override {
        ImGui::SetCursorScreenPos({rect.x, rect.y});
        // The pushed id tells this "##area" from others under the same parent. EndArea pops it
        // after closing the child.
        ImGui::PushID(NextId());
        ImGui::BeginChild("##area", {rect.width, rect.height}, false, kPlainWindow);
        rows.emplace_back();
    }

    void EndArea() override {
        rows.pop_back();
        ImGui::EndChild();
        ImGui::PopID();
    }

    void BeginHorizontal() override {
        // Counts the whole group as one item of the enclosing row, so this has to run before the
        // group's own row is pushed.
        BeforeItem();
        ImGui::BeginGroup();
        rows.push_back({.isHorizontal = true});
    }

    void EndHorizontal() override {
        rows.pop_back();
        ImGui::EndGroup();
    }

    void Space(float pixels) override {
        const bool isHorizontal = !rows.empty() && rows.back().isHorizontal;
        BeforeItem();
        // The gap runs along the current direction: 10 pixels are a width in a row and a height in
        // a column. A negative gap counts as none.
        ImGui::Dummy(isHorizontal ? ImVec2{std::max(pixels, 0.0f), 0.0f} : ImVec2{0.0f, std::max(pixels, 0.0f)});
    }

    Vector2 BeginScrollView(Vector2 position) override {
        BeforeItem();
        ImGui::PushID(NextId());
        const GuiSkin& skin = DebugGui::GetSkin();
        ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, std::max(skin.verticalScrollbar.fixedWidth, 1.0f));
        // A zero size makes the child fill the space that is left. The scrollbar width is needed
        // only while the child begins, so it is popped right after.
        ImGui::BeginChild("##scroll", {0.0f, 0.0f}, false, ImGuiWindowFlags_NoBackground);
        ImGui::PopStyleVar();
        ScrollState& kept = scrolls[ImGui::GetID("##scroll")];
        // The caller's position is applied only if it differs from the one last reported. If 40
        // was reported, the user wheels to 60 and the caller hands back 40, nothing is set and 60
        // is returned; setting it regardless would undo the user's scrolling.
        if (position.x != kept.reported.x || position.y != kept.reported.y) {
            ImGui::SetScrollX(position.x);
            ImGui::SetScrollY(position.y);
        }
        // A position set just above takes effect when the child next begins, so this pass still
        // reports the old one.
        kept.reported = {ImGui::GetScrollX(), ImGui::GetScrollY()};
        rows.emplace_back();
        return {kept.reported.x, kept.reported.y};
    }

    void EndScrollView() override {
        rows.pop_back();
        ImGui::EndChild();
        ImGui::PopID();
    }

    bool Button(std::string_view text, const GuiStyle& style, const GuiSize& size) override {
        const ImVec2 itemSize = SizeOf(text, style, size, true);
        BeforeItem();
        ImGui::PushID(NextId());
        // The button is evaluated before the flag, so the item exists for the queries below even
        // when the event is used up. ImGui reports the click on release.
        const bool isClicked = ImGui::InvisibleButton("##button", itemSize) && !isEventUsed;
        // A held button is usually hovered too, so the active state is tested first.
        const Handle<Texture>& background = ImGui::IsItemActive()    ? style.active
                                            : ImGui::IsItemHovered() ? style.hover
                                                                     : style.normal;
        const ImU32 fallback = ImGui::IsItemActive()    ? kDefaultButtonActiveColor
                               : ImGui::IsItemHovered() ? kDefaultButtonHoverColor
                                                        : kDefaultButtonColor;
        // A style without a texture for this state shows its normal one; the flat colour appears
        // only if that is missing as well.
        DrawItem(text, style, background ? background : style.normal, fallback);
        ImGui::PopID();
        return isClicked;
    }

    void Label(std::string_view text, const GuiStyle& style, const GuiSize& size) override {
        const ImVec2 itemSize = SizeOf(text, style, size, false);
        BeforeItem();
        ImGui::PushID(NextId());
        // Takes up room in the layout without reacting to the pointer. The zero colour below means
        // no background unless the style has a texture.
        ImGui::Dummy(itemSize);
        DrawItem(text, style, style.normal, 0);
        ImGui::PopID();
    }

    bool Toggle(bool value, std::string_view text, const GuiStyle& style, const GuiSize& size) override {
        const float box = style.fixedHeight > 0.0f ? style.fixedHeight : size.height.value_or(FontSizeOf(style));
        ImVec2 itemSize = SizeOf(text, style, size, false);
        // Room for the box is added only to a natural width. At font size 16 with no sizes given,
        // a text 40 wide takes 48 with padding and 64 with its box.
        if (style.fixedWidth <= 0.0f && !size.width) {
            itemSize.x += box;
        }
        BeforeItem();
        ImGui::PushID(NextId());
        if (ImGui::InvisibleButton("##toggle", itemSize) && !isEventUsed) {
            // Flipped before the look is chosen, so the new state shows in the pass of the click.
            value = !value;
        }
        const bool isHovered = ImGui::IsItemHovered();
        const Handle<Texture>& background = value ? (isHovered && style.onHover ? style.onHover : style.onNormal)
                                                  : (isHovered && style.hover ? style.hover : style.normal);
        ImDrawList* drawList = ImGui::GetWindowDrawList();
        const ImVec2 min = ImGui::GetItemRectMin();
        const ImVec2 max = ImGui::GetItemRectMax();
        if (background) {
            DrawBackground(drawList, min, max, background, 0);
        } else {
            const ImVec2 boxMax{min.x + box, min.y + box};
            drawList->AddRect(min, boxMax, kDefaultToggleColor);
            if (value) {
                // The mark is inset by 4 pixels on each side: a box of 20 gets a filled square of
                // 12.
                drawList->AddRectFilled({min.x + 4.0f, min.y + 4.0f}, {boxMax.x - 4.0f, boxMax.y - 4.0f},
                                        kDefaultToggleColor);
            }
        }
        // A texture covers the whole item and the text starts at its left edge; beside a drawn box
        // the text is moved right by the box's width.
        DrawText(drawList, text, style, {min.x + (background ? 0.0f : box), min.y}, max, TextAnchor::MiddleLeft);
        ImGui::PopID();
        return value;
    }

    std::string TextField(std::string_view text, const GuiStyle& style, const GuiSize& size) override {
        const ImVec2 itemSize = SizeOf(text, style, size, false);
        BeforeItem();
        ImGui::PushID(NextId());
        NoteMissingGlyphs(text);
        const float fontSize = FontSizeOf(style);
        // The input field takes its size from the window's font scale, not from a parameter: size
        // 16 from an atlas font of 32 gives 0.5. It is set back to 1 below, so later items aren't
        // scaled.
        ImGui::SetWindowFontScale(fontSize / ImGui::GetFont()->FontSize);
        // ImGui makes a field as tall as its font plus twice this padding. For a height of 24 and
        // a font of 16, a padding of 4 gives the height asked for.
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {kTextPadding, std::max((itemSize.y - fontSize) / 2.0f, 0.0f)});
        ImGui::PushStyleColor(ImGuiCol_Text, ToImColor(style.textColor));
        ImGui::SetNextItemWidth(itemSize.x);
        // While the field is focused the library edits a buffer of its own, so typed text outlives a caller that
        // hands the old value back; while it is not, the field shows what it is given.
        std::string edited(text);
        ImGui::InputText("##field", &edited);
        // Checked again after the edit, so a character typed just now gets its glyph through the
        // next rebuild.
        NoteMissingGlyphs(edited);
        ImGui::PopStyleColor();
        ImGui::PopStyleVar();
        ImGui::SetWindowFontScale(1.0f);
        ImGui::PopID();
        return edited;
    }

    std::optional<KeyCode> GetKeyUp() const override {
        if (isEventUsed) {
            return std::nullopt;
        }
        // If several of these keys went up in the same frame, the first in this order is reported.
        for (const KeyCode key : {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::Return}) {
            if (Input::GetKeyUp(key)) {
                return key;
            }
        }
        return std::nullopt;
    }

    // Buttons, toggles and GetKeyUp heed this flag until BeginPass clears it.
    void UseEvent() override { isEventUsed = true; }

private:
    static constexpr ImGuiWindowFlags kPlainWindow = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove;
    static constexpr std::pair<ImGuiKey, KeyCode> kKeyMap[] = {
        {ImGuiKey_Tab, KeyCode::Tab},
        {ImGuiKey_LeftArrow, KeyCode::LeftArrow},
        {ImGuiKey_RightArrow, KeyCode::RightArrow},
        {ImGuiKey_UpArrow, KeyCode::UpArrow},
        {ImGuiKey_DownArrow, KeyCode::DownArrow},
        {ImGuiKey_Home, KeyCode::Home},
        {ImGuiKey_End, KeyCode::End},
        {ImGuiKey_Delete, KeyCode::Delete},
        {ImGuiKey_Backspace, KeyCode::Backspace},
        {ImGuiKey_Enter, KeyCode::Return},
        {ImGuiKey_Escape, KeyCode::Escape},
        {ImGuiKey_A, KeyCode::A},
        {ImGuiKey_C, KeyCode::C},
        {ImGuiKey_V, KeyCode::V},
        {ImGuiKey_X, KeyCode::X},
        {ImGuiKey_Z, KeyCode::Z},
    };

    // One level of layout, a column unless isHorizontal is set. Windows, areas, rows and scroll
    // views each push one and pop it at their end.
    struct Row {
        bool isHorizontal = false;
        bool hasItems = false;
    };

    struct WindowState {
        Rect rect;
    };

    // The position last returned to the caller, kept between passes to tell a caller's change from
    // the user's scrolling.
    struct ScrollState {
        ImVec2 reported;
    };

    int NextId() { return ++callId; }

    void BeforeItem() {
        if (rows.empty()) {
            return;
        }
        Row& row = rows.back();
        // ImGui puts each item on a new line by default. From the second item of a row on, this
        // keeps it on the same line with no gap.
        if (row.isHorizontal && row.hasItems) {
            ImGui::SameLine(0.0f, 0.0f);
        }
        row.hasItems = true;
    }

    float FontSizeOf(const GuiStyle& style) const {
        return style.fontSize > 0 ? static_cast<float>(style.fontSize) : kDefaultFontSize;
    }

    /// A fixed size wins, then the caller's; a control without either takes its text's width in a row and the whole
    /// width of its column otherwise, and the height of a line.
    ImVec2 SizeOf(std::string_view text, const GuiStyle& style, const GuiSize& size, bool isStretching) {
        NoteFont(style.font);
        const bool isHorizontal = !rows.empty() && rows.back().isHorizontal;
        const float fontSize = FontSizeOf(style);
        // A negative width stands for none given, so the natural size is used.
        float width = style.fixedWidth > 0.0f ? style.fixedWidth : size.width.value_or(-1.0f);
        if (width < 0.0f) {
            const float natural = MeasureText(text, fontSize) + 2.0f * kTextPadding;
            // Only a stretching control in a column fills the available width, and it still
            // doesn't shrink below its text.
            width = isHorizontal || !isStretching ? natural : std::max(ImGui::GetContentRegionAvail().x, natural);
        }
        float height = style.fixedHeight > 0.0f ? style.fixedHeight : size.height.value_or(-1.0f);
        if (height < 0.0f) {
            height = fontSize + 2.0f * kTextPadding;
        }
        // At least one pixel each way, because callers pass the result to InvisibleButton.
        return {std::max(width, 1.0f), std::max(height, 1.0f)};
    }

    float MeasureText(std::string_view text, float fontSize) const {
        ImFont* font = ImGui::GetFont();
        // The end is passed explicitly because a string_view need not end in a zero. FLT_MAX turns
        // off the width limit and so the measured text isn't cut short.
        return font->CalcTextSizeA(fontSize, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
    }

    void DrawItem(std::string_view text, const GuiStyle& style, const Handle<Texture>& background, ImU32 fallback) {
        ImDrawList* drawList = ImGui::GetWindowDrawList();
        const ImVec2 min = ImGui::GetItemRectMin();
        const ImVec2 max = ImGui::GetItemRectMax();
        DrawBackground(drawList, min, max, background, fallback);
        DrawText(drawList, text, style, min, max, style.alignment);
    }

    void DrawBackground(ImDrawList* drawList, ImVec2 min, ImVec2 max, const Handle<Texture>& texture, ImU32 fallback) {
        if (texture) {
            // The draw list keeps a bare pointer, so the texture must stay alive until EndPass has
            // drawn the list.
            drawList->AddImage(static_cast<ImTextureID>(texture.Get()), min, max);
        } else if (fallback != 0) {
            drawList->AddRectFilled(min, max, fallback);
        }
    }

    void DrawText(ImDrawList* drawList, std::string_view text, const GuiStyle& style, ImVec2 min, ImVec2 max,
                  TextAnchor anchor) {
        if (text.empty()) {
            return;
        }
        NoteMissingGlyphs(text);
        const float fontSize = FontSizeOf(style);
        ImFont* font = ImGui::GetFont();
        const ImVec2 extent = font->CalcTextSizeA(fontSize, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
        // Relies on the anchors being numbered from zero, left to right and then top to bottom: 5
        // gives column 2, row 1, which is the middle right.
        const int column = ToUnderlying(anchor) % 3;
        const int row = ToUnderlying(anchor) / 3;
        const float spareX = max.x - min.x - extent.x - 2.0f * kTextPadding;
        const float spareY = max.y - min.y - extent.y;
        // Column 0, 1 or 2 takes none, half or all of the spare width. In an item 100 wide, a text
        // of 40 leaves 52 spare, so centred text starts 4 + 26 = 30 from the left.
        const ImVec2 position{min.x + kTextPadding + spareX * static_cast<float>(column) / 2.0f,
                              min.y + std::max(spareY, 0.0f) * static_cast<float>(row) / 2.0f};
        // Text larger than its item is cut at the item's edges instead of running over its
        // neighbours.
        const ImVec4 clip{min.x, min.y, max.x, max.y};
        drawList->AddText(font, fontSize, position, ToImColor(style.textColor), text.data(), text.data() + text.size(),
                          0.0f, &clip);
    }

    /// The atlas follows the last dynamic font that a style or the skin has named.
    void NoteFont(const Handle<Font>& styleFont) {
        const Handle<Font>& font = styleFont ? styleFont : DebugGui::GetSkin().font;
        if (font && font->IsDynamic() && font != atlasFont) {
            // Just a wish for now: the atlas is in use during the pass, so the change waits for
            // RebuildFontIfNeeded.
            wantedFont = font;
        }
    }

    /// A character is asked for once: one that the font lacks stays missing, and must not rebuild every frame.
    void NoteMissingGlyphs(std::string_view text) {
        // The built-in font has no file to take further glyphs from, so noting them would only
        // cause rebuilds.
        if (!hasFontBytes) {
            return;
        }
        ImFont* font = ImGui::GetFont();
        for (const char16_t character : ToUtf16(text)) {
            // Control characters have no glyph, and half of a surrogate pair is no character by
            // itself.
            const bool isDrawable = character >= 0x20 && !IsHighSurrogate(character) && !IsLowSurrogate(character);
            if (isDrawable && !font->FindGlyphNoFallback(character) && !extraCharacters.contains(character)) {
                missing.insert(character);
            }
        }
    }

    /// Between frames only: the library reads the atlas while a frame is open.
    void RebuildFontIfNeeded() {
        ImGuiIO& io = ImGui::GetIO();
        const bool hasNewFont = wantedFont && wantedFont != atlasFont;
        // An atlas that is built, has the wanted font and lacks no noted character is left alone,
        // as a rebuild rasterises thousands of glyphs.
        if (io.Fonts->IsBuilt() && !hasNewFont && missing.empty()) {
            return;
        }
        if (hasNewFont) {
            atlasFont = wantedFont;
            fontBytes = atlasFont->GetFileBytes();
            // These were asked of the old font. The new one starts afresh, and whatever it lacks
            // is noted again when drawn.
            extraCharacters.clear();
        }
        // Moving the characters here marks them as asked for, even those that the font turns out
        // to lack.
        extraCharacters.insert(missing.begin(), missing.end());
        missing.clear();
        io.Fonts->Clear();
        io.Fonts->TexDesiredWidth = kAtlasWidth;
        if (fontBytes.empty()) {
            hasFontBytes = false;
            io.Fonts->AddFontDefault();
        } else {
            hasFontBytes = true;
            ImFontGlyphRangesBuilder builder;
            builder.AddRanges(io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
            for (const char16_t character : extraCharacters) {
                builder.AddChar(character);
            }
            // BuildRanges appends to the vector, so the old ranges are cleared first. It is a
            // member because the atlas keeps a pointer to its data until it is built.
            ranges.clear();
            builder.BuildRanges(&ranges);
            ImFontConfig config;
            // The engine's font keeps the bytes; the atlas only reads them.
            config.FontDataOwnedByAtlas = false;
            io.Fonts->AddFontFromMemoryTTF(const_cast<uint8_t*>(fontBytes.data()), static_cast<int>(fontBytes.size()),
                                           kAtlasPixelSize, &config, ranges.Data);
        }
        io.Fonts->Build();
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        // The atlas gets only a bare pointer as its texture id; the member handle keeps the
        // texture alive between passes.
        atlasTexture = renderer.MakeAtlasTexture(pixels, width, height);
        io.Fonts->SetTexID(static_cast<ImTextureID>(atlasTexture.Get()));
        // The atlas lives in the engine's texture now.
        io.Fonts->ClearTexData();
    }

    void FeedInput(ImGuiIO& io) {
        ImVec2 position;
        io.MouseDown[0] = pointer.Update(position);
        io.MousePos = position;
        io.MouseWheel = Input::GetMouseScrollDelta().y;
        for (const auto& [key, code] : kKeyMap) {
            io.KeysDown[ToUnderlying(code)] = Input::GetKey(code);
        }
        io.KeyCtrl = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
        io.KeyShift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
        // Typed text goes to a field of ours only while one is being edited; otherwise the game's fields keep it.
        if (io.WantTextInput) {
            // Takes every waiting event off the queue. Those below 0x20, such as Return or
            // Backspace, add no text; the editing keys reach ImGui through KeysDown.
            while (const std::optional<KeyEvent> event = Input::PopKeyEvent()) {
                if (event->character >= 0x20) {
                    // Takes UTF-16 units one by one and joins the two halves of a surrogate pair
                    // itself.
                    io.AddInputCharacterUTF16(event->character);
                }
            }
        }
    }

    ImGuiContext* context = nullptr;
    GuiRenderer renderer;
    PointerState pointer;
    // The font last asked for, while atlasFont is the one that the atlas was built from. When they
    // differ, the next pass rebuilds.
    Handle<Font> wantedFont;
    Handle<Font> atlasFont;
    SharedBytes fontBytes;
    bool hasFontBytes = false;
    // Characters noted since the last rebuild; the rebuild moves them to extraCharacters, which
    // are baked in beside the common ranges.
    std::set<char16_t> missing;
    std::set<char16_t> extraCharacters;
    ImVector<ImWchar> ranges;
    Handle<Texture2D> atlasTexture;
    std::vector<Row> rows;
    std::vector<WindowState> windows;
    std::map<ImGuiID, ScrollState> scrolls;
    int callId = 0;
    bool isEventUsed = false;
};

}  // namespace

std::unique_ptr<GuiBackend> MakeDeviceGuiBackend() {
    return std::make_unique<DeviceGuiBackend>();
}

}  // namespace Vellum
