#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/debuggui/debug_gui.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace Lightfoot {

/// The first view of the open debug window: every loaded scene with the tree of its objects, each row foldable, and a
/// search box that keeps only the rows whose names hold its text. Picking an object's row opens the inspector on it.
/// It reads the scene graph and writes nothing into it. Owned by the window; main thread only.
class RGUIRuntimeHierarchy {
public:
    struct SceneData {
        Handle<Scene> scene;
        /// Its place in the list, and its fold id.
        int sceneID = 0;
        /// Taken when the window opens; the children are read anew in every pass.
        std::vector<Handle<GameObject>> rootGameObjects;
        bool hasRoots = false;
    };

    explicit RGUIRuntimeHierarchy(const Handle<GameObject>& object);

    /// Builds the row styles and appends the current scenes; the window calls it at each opening.
    void ShowRuntimeHierarchy();
    void OnGUI();
    /// Forgets the scenes and the names; the fold states and the search text stay.
    void Close();
    void OnDestroy();

    const std::string& GetSearchName() const { return searchName; }
    void SetSearchName(std::string value) { searchName = std::move(value); }
    const std::vector<SceneData>& GetSceneList() const { return sceneList; }

private:
    static constexpr int kStyleCount = 2;

    void DrawSearchPanel();
    void DrawScenesHierarchy();
    void DrawHierarchyScene(const SceneData& data);
    void DrawHierarchyItem(Transform& transform);
    bool DrawFoldoutItem(int foldoutId, std::string_view text, bool showFoldout, Transform* transform);
    const GuiStyle& GetItemStyle(bool isEnable);
    void BeginIndent() { indentLevel = std::max(indentLevel + 1, 0); }
    void EndIndent() { indentLevel = std::max(indentLevel - 1, 0); }
    bool IsMatch(std::string_view name) const;

    Handle<GameObject> gameObject;
    Handle<Transform> transform;
    std::string searchName;
    int indentLevel = 0;
    std::array<GuiStyle, kStyleCount> itemEnableStyles;
    std::array<GuiStyle, kStyleCount> itemDisableStyles;
    std::array<Handle<Texture2D>, kStyleCount> itemTextures;
    int itemStyleIndex = 0;
    std::vector<SceneData> sceneList;
    std::unordered_map<int, bool> hierarchyFoldoutDict;
    std::unordered_map<int, std::string> goNameDict;
    Vector2 scrollPosition;
};

}  // namespace Lightfoot
