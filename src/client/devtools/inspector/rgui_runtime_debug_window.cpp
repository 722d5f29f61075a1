/*
 * Runs a debug window inside the engine's interface pass: a small draggable icon while closed, a
 * full-screen page while open. Init builds the two views and registers the instance; after that
 * OnGUI calls DrawPass, which draws either the icon or one view between BeginDraw and EndDraw. The
 * skin is shared state: ModityGUISkinValue enlarges it, and RevertGUISkinValue has to put it back
 * before the pass ends, also when the pass fails. Opening and closing switch whether the game's
 * interface takes pointers.
 */
#include "client/devtools/inspector/rgui_runtime_debug_window.h"

#include <execinfo.h>

#include <array>
#include <exception>

#include "base/log.h"
#include "client/devtools/inspector/rgui_runtime_hierarchy.h"
#include "client/devtools/inspector/rgui_runtime_inspector.h"
#include "client/devtools/inspector/rgui_runtime_particle_renderer_gui.h"
#include "client/rgui/core/rgui_core.h"
#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/events/event_system.h"

namespace Lightfoot {
namespace {

constexpr std::string_view kObjectName = "RGUIRuntimeDebug";
constexpr int kIconWindowId = 200;
constexpr Rect kIconRect{20.0f, 200.0f, 180.0f, 110.0f};
// The icon's drag handle, its top 50 units. At 200 wide it reaches past the icon's 180, so the
// strip can be dragged over its whole width.
constexpr Rect kDragRect{0.0f, 0.0f, 200.0f, 50.0f};
constexpr float kTitleHeight = 100.0f;
constexpr int kStackDepth = 32;

// The enlarged skin, for a phone held at arm's length.
constexpr int kEnlargedFontSize = 30;
constexpr int kEnlargedScrollbarSize = 23;

/// The frames that lead to the guard, one a line.
std::string CurrentStackTrace() {
    std::array<void*, kStackDepth> frames{};
    const int count = backtrace(frames.data(), kStackDepth);
    // The names come as one malloc block, so the array is freed but not the strings in it. On
    // failure the pointer is null, the loop does not run and the trace stays empty.
    std::unique_ptr<char*, decltype(&free)> names(backtrace_symbols(frames.data(), count), &free);
    std::string trace;
    for (int index = 0; names && index < count; ++index) {
        trace += names.get()[index];
        trace += '\n';
    }
    return trace;
}

/// One row of the table that the skin is enlarged by: the value of the skin that it changes.
struct SkinValue {
    std::string_view key;
    int enlarged;
    // Plain function pointers, to which lambdas without captures convert, keep the table
    // constexpr. Both functions of a row must use the same skin field, or restoring would write
    // one field's value into another.
    int (*get)(const GuiSkin&);
    void (*set)(GuiSkin&, int);
};

// Fixed sizes are kept as whole numbers, truncated toward zero.
constexpr std::array<SkinValue, 7> kSkinValues{{
    {"buttonFontSize", kEnlargedFontSize, [](const GuiSkin& skin) { return skin.button.fontSize; },
     [](GuiSkin& skin, int value) { skin.button.fontSize = value; }},
    {"textFieldFontSize", kEnlargedFontSize, [](const GuiSkin& skin) { return skin.textField.fontSize; },
     [](GuiSkin& skin, int value) { skin.textField.fontSize = value; }},
    {"labelFontSize", kEnlargedFontSize, [](const GuiSkin& skin) { return skin.label.fontSize; },
     [](GuiSkin& skin, int value) { skin.label.fontSize = value; }},
    {"verticalScrollbarFixedWidth", kEnlargedScrollbarSize,
     [](const GuiSkin& skin) { return static_cast<int>(skin.verticalScrollbar.fixedWidth); },
     [](GuiSkin& skin, int value) { skin.verticalScrollbar.fixedWidth = static_cast<float>(value); }},
    {"horizontalScrollbarFixedHeight", kEnlargedScrollbarSize,
     [](const GuiSkin& skin) { return static_cast<int>(skin.horizontalScrollbar.fixedHeight); },
     [](GuiSkin& skin, int value) { skin.horizontalScrollbar.fixedHeight = static_cast<float>(value); }},
    {"verticalScrollbarThumbFixedWidth", kEnlargedScrollbarSize,
     [](const GuiSkin& skin) { return static_cast<int>(skin.verticalScrollbarThumb.fixedWidth); },
     [](GuiSkin& skin, int value) { skin.verticalScrollbarThumb.fixedWidth = static_cast<float>(value); }},
    {"horizontalScrollbarThumbFixedHeight", kEnlargedScrollbarSize,
     [](const GuiSkin& skin) { return static_cast<int>(skin.horizontalScrollbarThumb.fixedHeight); },
     [](GuiSkin& skin, int value) { skin.horizontalScrollbarThumb.fixedHeight = static_cast<float>(value); }},
}};

}  // namespace

RGUIRuntimeDebugWindow::RGUIRuntimeDebugWindow() = default;

RGUIRuntimeDebugWindow::~RGUIRuntimeDebugWindow() {
    // A window that is not the registered one, such as a copy of the object, must not clear the
    // pointer to the live one.
    if (instance == this) {
        instance = nullptr;
    }
}

// A second call reuses the object and its component but replaces both views, so whatever the old
// views held is dropped.
void RGUIRuntimeDebugWindow::Init() {
    Handle<GameObject> object = GameObject::Find(kObjectName);
    if (!object) {
        object = GameObject::Create(kObjectName);
        SceneManager::DontDestroyOnLoad(*object);
    }
    Handle<RGUIRuntimeDebugWindow> window = object->GetComponent<RGUIRuntimeDebugWindow>();
    if (!window) {
        window = object->AddComponent<RGUIRuntimeDebugWindow>();
    }
    window->runtimeHierarchy = std::make_unique<RGUIRuntimeHierarchy>(object);
    window->runtimeInspector = std::make_unique<RGUIRuntimeInspector>(object);
    instance = window.Get();
}

void RGUIRuntimeDebugWindow::OnGameStop() {
    // Assigned in place, because EditorGUI::indentLevel and the layout's isFoldout, toggleStyle
    // and inputField are references into this object; they stay bound and read the reset values.
    EditorGUILayout::state = {};
    RGUIRuntimeMeshParticleRendererGUI::OnGameStop();
    RGUIRuntimeMulParticleRendererGUI::OnGameStop();
}

void RGUIRuntimeDebugWindow::OnGUI() {
    // A failed pass leaves what it changed of the skin and the indentation as it was at its start, so the next pass
    // neither takes the enlarged skin for the original nor draws ever further to the right.
    const int indentAtStart = EditorGUI::indentLevel;
    try {
        // Declared inside the try block, so it is destroyed during unwinding, before the handler
        // touches the skin.
        const GuiScopeGuard guard;
        DrawPass();
    } catch (const std::exception& error) {
        // The failure may come before the skin was enlarged or after EndDraw restored it; with the
        // flag clear there is nothing to put back.
        if (isSkinModified) {
            RevertGUISkinValue();
        }
        EditorGUI::indentLevel = indentAtStart;
        // The stack is already unwound here, so the trace shows the way to this handler and not
        // the place that threw.
        Log::Error("RGUIDebugGUI异常，{0}\n{1}", error.what(), CurrentStackTrace());
    }
}

void RGUIRuntimeDebugWindow::DrawPass() {
    // A window that Init did not make (a copy of the object) has no views, and draws nothing.
    if (!runtimeHierarchy || !runtimeInspector) {
        return;
    }
    // Comes before BeginDraw, so the styles are copied from the skin at its normal sizes. It runs
    // once, or the icon would jump back from where it was dragged.
    if (!isGUIInit) {
        InitGUI();
    }
    if (!isWindowShow) {
        // The first pass often comes before the game's font has arrived, and the icon's title would then lack the
        // glyphs that only that font has.
        if (!windowStyle.font) {
            windowStyle.font = RGUICore::defaultFont;
        }
        iconRect = DebugGui::Window(kIconWindowId, iconRect, "RGUI调试", windowStyle,
                                    [this](int windowId) { DrawDebuggerWindowIcon(windowId); });
        // A click on "Open" sets isWindowShow, but this pass still ends here; the full window is
        // first drawn in the next one.
        return;
    }
    // A click on the title closes the window inside BeginDraw, yet the view and EndDraw still run,
    // so the area and the skin are closed off properly. The icon follows in the next pass.
    BeginDraw();
    if (isHierarchyShow) {
        runtimeHierarchy->OnGUI();
    } else {
        runtimeInspector->OnGUI();
    }
    EndDraw();
}

void RGUIRuntimeDebugWindow::InitGUI() {
    isGUIInit = true;
    backgroudTexture = RGUIRuntimeTextures::CreateTexture2D(2, 2, {0.3f, 0.3f, 0.3f, 1.0f});
    titleBgTexture = RGUIRuntimeTextures::CreateTexture2D(2, 2, {0.35f, 0.35f, 0.35f, 1.0f});
    const GuiSkin& skin = DebugGui::GetSkin();
    // A copy, so giving it another background leaves the skin's own box as it was.
    backgroudStyle = skin.box;
    backgroudStyle.normal = backgroudTexture;
    titleBgStyle = skin.box;
    titleBgStyle.normal = titleBgTexture;
    titleStyle = {};
    titleStyle.alignment = TextAnchor::MiddleLeft;
    titleStyle.fontSize = 40;
    titleStyle.textColor = Color::kWhite;
    iconRect = kIconRect;
    dragRect = kDragRect;
    windowStyle = skin.window;
    windowStyle.fontSize = 20;
    // May still be null this early; DrawPass looks again before it draws the icon.
    windowStyle.font = RGUICore::defaultFont;
}

void RGUIRuntimeDebugWindow::DrawDebuggerWindowIcon(int /*windowId*/) {
    DebugGui::DragWindow(dragRect);
    DebugGui::Space(20.0f);
    GuiSkin& skin = DebugGui::GetSkin();
    const int fontSize = skin.button.fontSize;
    // The icon pass does not enlarge the skin, so this one button gets its size by hand and the
    // old size is put back below.
    skin.button.fontSize = 30;
    if (DebugGui::Button("Open", {.height = 60.0f})) {
        ShowWindow();
        DebugGui::UseEvent();
    }
    skin.button.fontSize = fontSize;
}

void RGUIRuntimeDebugWindow::ShowWindow() {
    isWindowShow = true;
    // Close leaves this flag alone, so it is set here to make a reopened window start at the
    // hierarchy even if it was closed on the inspector.
    isHierarchyShow = true;
    runtimeHierarchy->ShowRuntimeHierarchy();
    EventSystem::SetIsUseRaycastStopDebug(true);
}

void RGUIRuntimeDebugWindow::Close() {
    isWindowShow = false;
    runtimeHierarchy->Close();
    runtimeInspector->Close();
    EventSystem::SetIsUseRaycastStopDebug(false);
}

// Changes the view without opening the window. Called while the window is closed, its choice of
// view is lost, as ShowWindow goes back to the hierarchy.
void RGUIRuntimeDebugWindow::ShowInspector(const Handle<GameObject>& object) {
    isHierarchyShow = false;
    runtimeInspector->ShowInspector(object);
}

void RGUIRuntimeDebugWindow::BeginDraw() {
    ModityGUISkinValue();
    const float width = static_cast<float>(Screen::GetWidth());
    const float height = static_cast<float>(Screen::GetHeight());
    DebugGui::Box({0.0f, 0.0f, width, height}, {}, backgroudStyle);
    DebugGui::Box({0.0f, 0.0f, width, kTitleHeight}, {}, titleBgStyle);
    // Leaves 10 units free at the left, right and bottom: a 1080 by 1920 screen gives an area 1060
    // wide and 1910 high. It starts at the top edge, so the title button lies over the title
    // strip.
    DebugGui::BeginArea({10.0f, 0.0f, width - 20.0f, height - 10.0f});
    DebugGui::BeginHorizontal();
    if (DebugGui::Button("RGUIRuntimeDebug(点击关闭)", titleStyle, {.height = kTitleHeight})) {
        Close();
        DebugGui::UseEvent();
    }
    DebugGui::EndHorizontal();
    DebugGui::Space(10.0f);
}

void RGUIRuntimeDebugWindow::EndDraw() {
    // Restored before the area ends, which also clears isSkinModified; should EndArea fail, the
    // handler in OnGUI does not revert a second time.
    RevertGUISkinValue();
    DebugGui::EndArea();
}

// Must not run twice without a revert between: the second run would cache the enlarged sizes, such
// as 30 for the button font, as the originals.
void RGUIRuntimeDebugWindow::ModityGUISkinValue() {
    GuiSkin& skin = DebugGui::GetSkin();
    guiDefaultFont = skin.font;
    skin.font = RGUICore::defaultFont;
    for (const SkinValue& value : kSkinValues) {
        CacheGUISkinValue(std::string(value.key), value.get(skin));
        value.set(skin, value.enlarged);
    }
    isSkinModified = true;
}

void RGUIRuntimeDebugWindow::RevertGUISkinValue() {
    GuiSkin& skin = DebugGui::GetSkin();
    skin.font = guiDefaultFont;
    for (const SkinValue& value : kSkinValues) {
        // The lookup throws for a key that was never cached, so ModityGUISkinValue has to have run
        // first.
        value.set(skin, guiSkinCacheDict.at(std::string(value.key)));
    }
    isSkinModified = false;
}

void RGUIRuntimeDebugWindow::OnDestroy() {
    // The game's interface takes pointers again once the tool is gone.
    EventSystem::SetIsUseRaycastStopDebug(false);
    if (runtimeHierarchy) {
        runtimeHierarchy->OnDestroy();
    }
    if (runtimeInspector) {
        runtimeInspector->OnDestroy();
    }
    // The two box styles were given the textures as backgrounds, so the styles are emptied along
    // with the texture handles.
    backgroudStyle = {};
    titleBgStyle = {};
    titleStyle = {};
    windowStyle = {};
    backgroudTexture = {};
    titleBgTexture = {};
    if (instance == this) {
        instance = nullptr;
    }
}

}  // namespace Lightfoot
