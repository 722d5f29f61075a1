#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/ordered_map.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/game_object.h"

namespace Vellum {
class Canvas;
class CanvasGroup;
class Material;
class MeshRenderer;
class Renderer;
class ParticleSystem;
class SkinnedMeshRenderer;
class Texture;
}  // namespace Vellum

namespace Lightfoot {

class RGUIEntity;
class RGUIRuntimeEntityEdtior;

/// The second view of the open debug window: one foldable panel for each component of the picked object that it
/// knows, the RGUI entity handed to the entity editor, and the first material found with a snapshot of its shader
/// properties taken at the pick. It only shows, but for the transform panel's button that hides or shows the object.
/// Owned by the window; main thread only.
class RGUIRuntimeInspector {
public:
    explicit RGUIRuntimeInspector(const Handle<GameObject>& object);
    ~RGUIRuntimeInspector();

    void ShowInspector(const Handle<GameObject>& object);
    void OnGUI();
    void Close();
    void OnDestroy();

    const Handle<GameObject>& GetSelected() const { return currentSelectGO; }
    const Handle<Material>& GetSelectedMaterial() const { return selectMaterial; }
    RGUIRuntimeEntityEdtior& GetEntityEditor() { return *entityEditor; }

    /// The open state under the id; when there is none, the default, stored.
    bool IsFoldout(int foldoutID, bool defaultValue);

private:
    void TryGetMaterialInfos();
    void ClearSelection();
    void DrawInspectorPanel();
    /// The frame of every panel: a header whose state is kept by id, the rows while it is open, and the end.
    template <class Rows>
    void DrawPanel(int id, bool isOpenAtFirst, std::string_view header, const Rows& rows);
    void DrawTransformPanel(Transform& component);
    void DrawSkinnedMeshRendererPanel(SkinnedMeshRenderer& renderer);
    /// Also the rows of a skinned mesh renderer after its root bone.
    void DrawMeshRendererPanel(Renderer& renderer);
    void DrawRGUIEntityPanel(RGUIEntity& entity);
    void DrawCanvasPanel(Canvas& canvas);
    void DrawCanvasGroupPanel(CanvasGroup& group);
    void DrawParticleSystemPanel(ParticleSystem& system);
    void DrawMaterialPanel(Material& material);
    static void DrawRenderLayerMask(uint32_t renderingLayerMask);

    Handle<GameObject> gameObject;
    Handle<Transform> transform;
    std::unique_ptr<RGUIRuntimeEntityEdtior> entityEditor;
    Handle<GameObject> currentSelectGO;
    std::unordered_map<int, bool> inspectorFoldoutDict;
    Vector2 scrollPosition;
    std::vector<Handle<Component>> selectComs;
    OrderedMap<std::string, Color> colorDict;
    OrderedMap<std::string, int> intDict;
    OrderedMap<std::string, float> floatDict;
    OrderedMap<std::string, Vector4> vectorDict;
    OrderedMap<std::string, Handle<Texture>> textureDict;
    Handle<Material> selectMaterial;
};

}  // namespace Lightfoot
