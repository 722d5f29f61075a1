/*
 * Builds an immediate-mode tree: ShowRuntimeHierarchy fills sceneList with scenes and their roots,
 * and OnGUI then walks that list anew in each pass, going down from the roots child by child. Rows
 * are drawn through DrawFoldoutItem, whose result tells the caller whether to skip the children.
 * Fold states and cached names live in two maps keyed by id, because nothing else about a row
 * outlasts the pass. Scenes are appended, so Close has to run between two openings or they would
 * be listed twice.
 */
#include "client/devtools/inspector/rgui_runtime_hierarchy.h"

#include "base/strings.h"
#include "client/devtools/inspector/rgui_runtime_debug_window.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"

namespace Lightfoot {
namespace {

using Layout = RGUIRuntimeDebugWindow::EditorGUILayout;

constexpr float kRowHeight = 40.0f;
constexpr float kToggleWidth = 35.0f;
constexpr float kNoToggleGap = 40.0f;
constexpr float kSearchLabelWidth = 100.0f;
constexpr float kSearchGap = 5.0f;
/// What the search row holds beside its field: the window's margins, the gaps, the label, "完成输入" and its gap.
constexpr float kSearchRowRest = 20.0f + 2.0f * kSearchGap + kSearchLabelWidth + 150.0f + 50.0f;
constexpr Color kDisabledTextColor{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace

// The object is dereferenced here, so it must exist at construction; later use of gameObject tests
// the handle first.
RGUIRuntimeHierarchy::RGUIRuntimeHierarchy(const Handle<GameObject>& object)
    : gameObject(object), transform(object->GetTransform()) {}

void RGUIRuntimeHierarchy::ShowRuntimeHierarchy() {
    itemTextures[0] = RGUIRuntimeTextures::CreateTexture2D(2, 2, {0.35f, 0.35f, 0.35f, 1.0f});
    itemTextures[1] = RGUIRuntimeTextures::CreateTexture2D(2, 2, {0.4f, 0.4f, 0.4f, 1.0f});
    for (int index = 0; index < kStyleCount; ++index) {
        GuiStyle style;
        style.fontSize = 20;
        style.textColor = Color::kWhite;
        style.alignment = TextAnchor::MiddleLeft;
        style.normal = itemTextures[index];
        // The two copies of a stripe share font, alignment and texture and differ in text colour
        // alone, so the enabled copy is stored before the colour changes.
        itemEnableStyles[index] = style;
        style.textColor = kDisabledTextColor;
        itemDisableStyles[index] = style;
    }
    const int count = SceneManager::GetSceneCount();
    for (int index = 0; index < count; ++index) {
        const Handle<Scene> scene = SceneManager::GetSceneAt(index);
        // A null scene still gets an entry, which keeps sceneID equal to the scene index. hasRoots
        // records that the scene handle was valid, not that roots exist: an empty scene has it set
        // and simply loops over nothing.
        sceneList.push_back({scene, index, scene ? scene->GetRootGameObjects() : std::vector<Handle<GameObject>>{},
                             static_cast<bool>(scene)});
    }
    // The scene of the objects kept across loads, the tool's own among them.
    const Handle<Scene> kept = gameObject ? gameObject->GetScene() : SceneManager::GetKeptScene();
    // The id follows the last loaded scene's: with three scenes loaded they take 0 to 2 and this
    // entry takes 3.
    sceneList.push_back(
        {kept, count, kept ? kept->GetRootGameObjects() : std::vector<Handle<GameObject>>{}, static_cast<bool>(kept)});
}

void RGUIRuntimeHierarchy::OnGUI() {
    scrollPosition = DebugGui::BeginScrollView(scrollPosition);
    DrawSearchPanel();
    DrawScenesHierarchy();
    DebugGui::EndScrollView();
}

// Fold states are left alone so that the tree reopens as it was, while dropping the names makes
// the next opening read them again.
void RGUIRuntimeHierarchy::Close() {
    sceneList.clear();
    goNameDict.clear();
}

void RGUIRuntimeHierarchy::OnDestroy() {
    sceneList = {};
    goNameDict = {};
    hierarchyFoldoutDict = {};
    itemEnableStyles = {};
    itemDisableStyles = {};
}

void RGUIRuntimeHierarchy::DrawSearchPanel() {
    DebugGui::BeginHorizontal();
    DebugGui::Space(kSearchGap);
    DebugGui::Label("搜索", {.width = kSearchLabelWidth, .height = kRowHeight});
    // The fixed parts add up to 330, so a screen 1920 wide leaves 1590 for the field; below 430
    // the field stops shrinking at 100.
    const float fieldWidth = std::max(static_cast<float>(Screen::GetWidth()) - kSearchRowRest, kSearchLabelWidth);
    searchName = Layout::InputField(searchName, {.width = fieldWidth, .height = kRowHeight});
    DebugGui::Space(kSearchGap);
    DebugGui::EndHorizontal();
}

void RGUIRuntimeHierarchy::DrawScenesHierarchy() {
    for (const SceneData& data : sceneList) {
        DrawHierarchyScene(data);
    }
}

void RGUIRuntimeHierarchy::DrawHierarchyScene(const SceneData& data) {
    const std::string name = data.scene ? data.scene->GetName() : std::string();
    const bool isFolded = DrawFoldoutItem(data.sceneID, name, true, nullptr);
    // While a search text is set, folded scenes are searched as well.
    if ((isFolded && searchName.empty()) || !data.hasRoots) {
        return;
    }
    BeginIndent();
    for (const Handle<GameObject>& root : data.rootGameObjects) {
        // A root destroyed since the window opened has no row; the rows after it still draw.
        if (root) {
            DrawHierarchyItem(*root->GetTransform());
        }
    }
    EndIndent();
}

bool RGUIRuntimeHierarchy::IsMatch(std::string_view name) const {
    return searchName.empty() || ContainsIgnoreCase(name, searchName);
}

// Draws the item and its subtree. An item that fails the search gets no row, but its children are
// still visited one level deeper, whatever its fold state. An item that matches and is folded ends
// the walk there, during a search too.
void RGUIRuntimeHierarchy::DrawHierarchyItem(Transform& item) {
    const int key = item.GetInstanceId();
    auto [place, isNew] = goNameDict.try_emplace(key);
    if (isNew) {
        // The name is read once per opening, so a rename shows only after Close has cleared the
        // map.
        place->second = item.GetGameObject()->GetName();
    }
    if (IsMatch(place->second)) {
        if (DrawFoldoutItem(key, place->second, item.GetChildCount() > 0, &item)) {
            return;
        }
    }
    BeginIndent();
    const int count = item.GetChildCount();
    for (int index = 0; index < count; ++index) {
        DrawHierarchyItem(*item.GetChild(index));
    }
    EndIndent();
}

// Draws one row and returns its fold state after this pass's input. A null item marks a scene row:
// it is styled as active and a click on its name opens nothing. An id seen for the first time
// starts folded.
bool RGUIRuntimeHierarchy::DrawFoldoutItem(int foldoutId, std::string_view text, bool showFoldout, Transform* item) {
    auto [place, isNew] = hierarchyFoldoutDict.try_emplace(foldoutId, true);
    bool isFolded = place->second;
    DebugGui::BeginHorizontal();
    DebugGui::Space(static_cast<float>(indentLevel) * Layout::kIndentPixels);
    if (showFoldout) {
        // The map stores folded while the toggle shows open, hence the negation on both the way in
        // and the way out.
        isFolded = !Layout::SimpleToggle(!isFolded, {}, {.width = kToggleWidth, .height = kRowHeight});
    } else {
        DebugGui::Space(kNoToggleGap);
    }
    const bool isActive = !item || item->GetGameObject()->IsActiveInHierarchy();
    const bool isClicked = DebugGui::Button(text.empty() ? std::string_view("无") : text, GetItemStyle(isActive),
                                            {.width = static_cast<float>(Screen::GetWidth()), .height = kRowHeight});
    if (RGUIRuntimeDebugWindow* window = RGUIRuntimeDebugWindow::GetInstance(); isClicked && item && window) {
        window->ShowInspector(item->GetGameObject());
    }
    DebugGui::EndHorizontal();
    place->second = isFolded;
    return isFolded;
}

// Alternates the two stripes by call, not by object: from 0 the calls give 0, 1, then the stored 2
// wraps back to 0. It must therefore be called once per row.
const GuiStyle& RGUIRuntimeHierarchy::GetItemStyle(bool isEnable) {
    int index = itemStyleIndex;
    if (index >= kStyleCount) {
        index = 0;
    }
    itemStyleIndex = index + 1;
    return isEnable ? itemEnableStyles[index] : itemDisableStyles[index];
}

}  // namespace Lightfoot
