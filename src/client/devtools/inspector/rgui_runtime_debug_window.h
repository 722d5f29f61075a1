#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/arena.h"
#include "base/enum_names.h"
#include "base/service_states.h"
#include "engine/debuggui/debug_gui.h"
#include "engine/math/animation_curve.h"
#include "engine/math/gradient.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot {

class RGUIInputField;
class RGUIRuntimeHierarchy;
class RGUIRuntimeInspector;

/// The RGUI inspector: an icon window while closed, a full-screen window over the game while open, showing the
/// hierarchy of every loaded scene or the inspector of the picked object. It exists only in RGUI debug mode and lives
/// on the object "RGUIRuntimeDebug", kept across scene loads. It draws in the engine's interface pass; every failure
/// of that drawing is caught and logged, and the next pass draws again. Main thread only.
class RGUIRuntimeDebugWindow final : public Behaviour {
    VELLUM_CLASS(RGUIRuntimeDebugWindow, Behaviour)
public:
    /// A named foldout state, held in memory only: nothing looks it up by its key.
    struct SavedBool {
        std::string key;
        bool value = false;

        bool operator==(const SavedBool&) const = default;
    };

    struct EditorGUI;
    class EditorGUILayout;

    RGUIRuntimeDebugWindow();
    ~RGUIRuntimeDebugWindow() override;

    /// Finds or makes the tool's object and window, and gives the window a new hierarchy and inspector.
    static void Init();
    static RGUIRuntimeDebugWindow* GetInstance() { return instance; }

    void ShowWindow();
    void Close();
    void ShowInspector(const Handle<GameObject>& object);
    void ShowRuntimeHierarchy() { isHierarchyShow = true; }

    bool IsWindowShow() const { return isWindowShow; }
    bool IsHierarchyShow() const { return isHierarchyShow; }
    const Rect& GetIconRect() const { return iconRect; }
    RGUIRuntimeHierarchy& GetHierarchy() { return *runtimeHierarchy; }
    RGUIRuntimeInspector& GetInspector() { return *runtimeInspector; }

    void CacheGUISkinValue(const std::string& key, int value) { guiSkinCacheDict[key] = value; }
    void ModityGUISkinValue();
    void RevertGUISkinValue();

    /// Forgets what the kit and the particle panels share between passes, as the client stops: the hidden input field
    /// goes with the RGUI nodes, and every fold state starts closed again with the next client.
    static void OnGameStop();

private:
    void OnGUI() override;
    void OnDestroy() override;

    void DrawPass();
    void InitGUI();
    void BeginDraw();
    void EndDraw();
    void DrawDebuggerWindowIcon(int windowId);

    static inline RGUIRuntimeDebugWindow* instance = nullptr;

    Rect iconRect{0.0f, 0.0f, 1.0f, 1.0f};
    Rect dragRect{0.0f, 0.0f, 1.0f, 1.0f};
    std::unique_ptr<RGUIRuntimeHierarchy> runtimeHierarchy;
    std::unique_ptr<RGUIRuntimeInspector> runtimeInspector;
    bool isWindowShow = false;
    bool isHierarchyShow = false;
    bool isGUIInit = false;
    /// Whether the skin is enlarged now: a pass that fails before its end restores it all the same.
    bool isSkinModified = false;
    Vellum::GuiStyle backgroudStyle;
    Vellum::GuiStyle titleBgStyle;
    Vellum::GuiStyle titleStyle;
    Vellum::GuiStyle windowStyle;
    std::map<std::string, int> guiSkinCacheDict;
    Handle<Font> guiDefaultFont;
    Handle<Texture2D> backgroudTexture;
    Handle<Texture2D> titleBgTexture;
};

/// The rows of the inspector and the entity editor: a label, then cells of a fixed size. Rows draw only while the
/// gate `isFoldout` is open, which the last foldout header sets; every value a row hands back is the caller's to
/// drop. Main thread only, inside the window's pass.
class RGUIRuntimeDebugWindow::EditorGUILayout {
    friend struct RGUIRuntimeDebugWindow::EditorGUI;
    friend class RGUIRuntimeDebugWindow;

    /// What every caller of a pass shares, and a stop forgets.
    struct State {
        bool isFoldout = false;
        std::optional<Vellum::GuiStyle> toggleStyle;
        Ref<RGUIInputField> inputField;
        int indentLevel = 0;
    };

    static bool IsStateInitial();

    static State state;
    static const ServiceStates::Entry stateEntry;

public:
    /// The width of one level of indentation, in the rows and in the hierarchy alike.
    static constexpr float kIndentPixels = 30.0f;

    // The sizes of the cells, which nothing changes.
    static constexpr int itemHeight = 40;
    static constexpr int textFieldWidth = 300;
    static constexpr int vectorFieldWidth = 400;
    static constexpr int indentLevelOffset = 1;

    // The state's fields, under their own names.
    static constexpr bool& isFoldout = state.isFoldout;
    static constexpr std::optional<Vellum::GuiStyle>& toggleStyle = state.toggleStyle;
    static constexpr Ref<RGUIInputField>& inputField = state.inputField;

    static bool BeginFoldoutHeaderGroup(bool foldout, std::string_view content);
    static void EndFoldoutHeaderGroup() { isFoldout = false; }
    /// The frame of every panel: the header, whose new state is stored at once, the rows while it is open, and the
    /// end of the group whether open or not.
    template <class Rows>
    static void FoldoutPanel(bool& foldout, std::string_view content, const Rows& rows) {
        foldout = BeginFoldoutHeaderGroup(foldout, content);
        if (foldout) {
            rows();
        }
        EndFoldoutHeaderGroup();
    }
    static void AddIndent(bool ignoreBaseOffset);
    static bool SimpleToggle(bool value, std::string_view label, const Vellum::GuiSize& size = {});

    /// The number typed: an optional sign and digits that fit 32 bits, else 0.
    static int IntField(std::string_view label, int value);
    static int IntField(int value);
    static std::string TextField(std::string_view label, std::string_view text);
    static std::string TextArea(std::string_view text);
    static void LabelField(std::string_view label, std::string_view label2);
    static void LabelField(std::string_view label);

    /// The member that the text names, or nothing.
    template <NamedEnum Enum>
    static std::optional<Enum> EnumFlagsField(std::string_view label, Enum value) {
        if (!isFoldout) {
            return value;
        }
        const std::string text = EnumRow(label, EnumName(value));
        const std::optional<int64_t> read = ReadEnum(EnumInfoOf<Enum>(), text);
        return read ? std::optional(static_cast<Enum>(*read)) : std::nullopt;
    }
    template <NamedEnum Enum>
    static std::optional<Enum> EnumPopup(std::string_view label, Enum value) {
        return EnumFlagsField(label, value);
    }

    /// Shows the option at the index, or nothing for an index outside the options.
    static int Popup(int selectedIndex, const std::vector<std::string>& displayedOptions);
    static void ObjectField(std::string_view label, const Object* object);
    static void ObjectField(const Object* object);
    static bool Toggle(std::string_view label, bool value);
    static bool ToggleLeft(std::string_view label, bool value) { return Toggle(label, value); }
    static float FloatField(std::string_view label, float value);
    static Rect RectField(std::string_view label, const Rect& value);
    static Color ColorField(std::string_view label, const Color& value);
    static Vector4 Vector4Field(std::string_view label, const Vector4& value);
    static Vector3 Vector3Field(std::string_view label, const Vector3& value);
    static Vector2 Vector2Field(std::string_view label, const Vector2& value);
    static Vector2Int Vector2IntField(std::string_view label, const Vector2Int& value);
    static void GradientField(std::string_view label, const Gradient& gradient);
    static void CurveField(std::string_view label, const AnimationCurve& curve);
    static void BeginHorizontal() { DebugGui::BeginHorizontal(); }
    static void EndHorizontal() { DebugGui::EndHorizontal(); }

    /// A button that shows the text; a click hands the hidden input field to the host's keyboard, and "完成输入"
    /// takes what the host typed into it.
    static std::string InputField(std::string_view content, const Vellum::GuiSize& size = {});
    static void CheckInputField();

private:
    static std::string EnumRow(std::string_view label, std::string_view name);
    static std::optional<int64_t> ReadEnum(const EnumInfo& info, std::string_view text);
    static void Cells(std::string_view label, std::span<const std::string> cells);
};

struct RGUIRuntimeDebugWindow::EditorGUI {
    /// Callers raise it by one around a nested block; a pass that fails puts it back.
    static constexpr int& indentLevel = EditorGUILayout::state.indentLevel;
};

/// The two triangles of the foldout toggle, drawn pixel by pixel on first use.
class RGUIRuntimeTextures {
public:
    static Handle<Texture2D> GetFoldoutTexture();
    static Handle<Texture2D> GetExpandTexture();

    static Handle<Texture2D> CreateTexture2D(int width, int height, const Color& color);
    /// Pointing right.
    static Handle<Texture2D> CreateFoldoutTexture2D(int width, int height, const Color& color);
    /// Pointing down.
    static Handle<Texture2D> CreateExpandTexture2D(int width, int height, const Color& color);
    /// Points on an edge or a corner count as inside.
    static bool IsPointInTriangle(Vector2 p, Vector2 p1, Vector2 p2, Vector2 p3);
    static float CalcCrossSign(Vector2 p1, Vector2 p2, Vector2 p3);

private:
    static inline Handle<Texture2D> m_foldoutTexture;
    static inline Handle<Texture2D> m_expandTexture;
};

}  // namespace Lightfoot
