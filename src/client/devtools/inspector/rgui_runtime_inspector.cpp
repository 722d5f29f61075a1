/*
 * Shows the components of one picked object as foldable panels. ShowInspector takes the component
 * list and copies the shader values of the first material it finds into dictionaries; each OnGUI
 * pass then draws the panels from the live components, but the material's property rows from those
 * copies. Fold states are keyed by instance id and outlast a selection, so returning to an object
 * finds its panels as they were left. RGUI entities are handed to a single entity editor, which is
 * pointed at the entity right before it draws.
 */
#include "client/devtools/inspector/rgui_runtime_inspector.h"

#include "client/devtools/inspector/rgui_runtime_debug_window.h"
#include "client/devtools/inspector/rgui_runtime_entity_edtior.h"
#include "client/rgui/core/components/rgui_com_block.h"
#include "client/rgui/core/nodes/rgui_entity.h"
#include "client/rgui/graphics/graphic/rgui_graphic.h"
#include "engine/animation/skinning/skinned_mesh_renderer.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/graphics/shading/material.h"
#include "engine/graphics/shading/shader.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"

namespace Lightfoot {
namespace {

using Layout = RGUIRuntimeDebugWindow::EditorGUILayout;

constexpr float kRowHeight = 40.0f;

/// The bits of a rendering layer mask that have a row; the higher ones have none, whatever the pipeline names them.
constexpr std::array<std::string_view, 10> kRenderingLayerNames{
    "Default",          "Reflection",       "ShadowCaster",     "DefaultMidLod", "Distort",
    "DefaultLimitInPQ", "DefaultLimitInGQ", "DefaultLimitInNQ", "ShadowReceive", "ToonEdge"};

/// The renderers whose shared material the material panel may show, in their own list of the object's components.
Handle<Renderer> AsMaterialRenderer(const Handle<Component>& component) {
    // The casts are tried in turn and the first that succeeds decides; a component that is none of
    // the three yields a null handle, which callers take as "look further".
    if (const Handle<SkinnedMeshRenderer> skinned = component.As<SkinnedMeshRenderer>()) {
        return skinned;
    }
    if (const Handle<MeshRenderer> mesh = component.As<MeshRenderer>()) {
        return mesh;
    }
    return component.As<ParticleSystemRenderer>();
}

std::string_view BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

RGUIRuntimeInspector::RGUIRuntimeInspector(const Handle<GameObject>& object)
    : gameObject(object),
      transform(object->GetTransform()),
      entityEditor(std::make_unique<RGUIRuntimeEntityEdtior>()) {}

// Defaulted here, where the entity editor's full type is included, because unique_ptr needs the
// complete type to delete it.
RGUIRuntimeInspector::~RGUIRuntimeInspector() = default;

// Has to run before a new selection is read: TryAdd keeps a value already present, and the
// material search stops at once when selectMaterial is set, so leftovers would be shown as the new
// object's.
void RGUIRuntimeInspector::ClearSelection() {
    selectComs.clear();
    colorDict.Clear();
    intDict.Clear();
    floatDict.Clear();
    vectorDict.Clear();
    textureDict.Clear();
    selectMaterial = {};
}

// A null object is accepted and leaves an empty selection: no components, no material and
// therefore no panels.
void RGUIRuntimeInspector::ShowInspector(const Handle<GameObject>& object) {
    ClearSelection();
    currentSelectGO = object;
    if (object) {
        selectComs = object->GetComponents<Component>();
    }
    TryGetMaterialInfos();
}

// Drops the handles and copied values, but keeps inspectorFoldoutDict and the entity editor, so
// panel states survive until OnDestroy.
void RGUIRuntimeInspector::Close() {
    ClearSelection();
    currentSelectGO = {};
}

// Ends the inspector's use: entityEditor is null from here on, and DrawRGUIEntityPanel
// dereferences it without a test, so no object with an RGUI entity may be shown afterwards.
void RGUIRuntimeInspector::OnDestroy() {
    entityEditor.reset();
    inspectorFoldoutDict = {};
    ClearSelection();
    currentSelectGO = {};
}

// Returns the stored state. The default counts only for an id not seen before, and the call then
// stores it, so a later call with another default changes nothing.
bool RGUIRuntimeInspector::IsFoldout(int foldoutID, bool defaultValue) {
    return inspectorFoldoutDict.try_emplace(foldoutID, defaultValue).first->second;
}

// Picks one material for the whole object, in component order, and copies its shader properties by
// type. The values are those at the time of the pick; later changes to the material appear only
// after another ShowInspector.
void RGUIRuntimeInspector::TryGetMaterialInfos() {
    for (const Handle<Component>& component : selectComs) {
        // Tested on the material, not on having met a renderer: a renderer whose shared material
        // is null lets the search go on to the next component.
        if (selectMaterial) {
            break;
        }
        if (!component) {
            continue;
        }
        if (const Handle<Renderer> renderer = AsMaterialRenderer(component)) {
            selectMaterial = renderer->GetSharedMaterial();
        } else if (const Handle<RGUIEntity> entity = component.As<RGUIEntity>()) {
            RGUIComBlock* block = entity->GetComBlock();
            // A missing block and a component that is not a graphic both end as a null pointer
            // here, so neither sets a material.
            if (auto* graphic = dynamic_cast<RGUIGraphic*>(block ? block->TryGetGraphicCom() : nullptr)) {
                selectMaterial = graphic->GetMaterial();
            }
        }
    }
    // Without a shader there is no property list to read. selectMaterial may stay set in that
    // case, which is why DrawMaterialPanel tests the shader again.
    if (!selectMaterial || !selectMaterial->GetShader()) {
        return;
    }
    // The first value under a name wins; ranges are not collected.
    for (const ShaderProperty& property : selectMaterial->GetShader()->GetProperties()) {
        const std::string& name = property.id.GetName();
        switch (property.type) {
            case ShaderPropertyType::Color:
                colorDict.TryAdd(name, selectMaterial->GetColor(property.id));
                break;
            case ShaderPropertyType::Vector:
                vectorDict.TryAdd(name, selectMaterial->GetVector(property.id));
                break;
            case ShaderPropertyType::Float:
                floatDict.TryAdd(name, selectMaterial->GetFloat(property.id));
                break;
            case ShaderPropertyType::Texture:
                textureDict.TryAdd(name, selectMaterial->GetTexture(property.id));
                break;
            case ShaderPropertyType::Int:
                intDict.TryAdd(name, selectMaterial->GetInt(property.id));
                break;
            case ShaderPropertyType::Range:
                break;
        }
    }
}

void RGUIRuntimeInspector::OnGUI() {
    RGUIRuntimeDebugWindow* window = RGUIRuntimeDebugWindow::GetInstance();
    // The button stands before the window test so that it is drawn even when there is no window;
    // with the operands swapped, the short circuit would drop the row. A click does not end the
    // pass: the scroll view below is still drawn.
    if (DebugGui::Button("返回Hierarchy", {.height = kRowHeight}) && window) {
        window->ShowRuntimeHierarchy();
    }
    scrollPosition = DebugGui::BeginScrollView(scrollPosition);
    DrawInspectorPanel();
    DebugGui::EndScrollView();
}

// Gives a panel its lasting fold state. The id is an instance id, so two components of the same
// type on one object fold separately, and isOpenAtFirst matters only the first time that id is
// drawn.
template <class Rows>
void RGUIRuntimeInspector::DrawPanel(int id, bool isOpenAtFirst, std::string_view header, const Rows& rows) {
    // The map's elements stay where they are as it grows, so the state may be written while the rows draw.
    bool& state = inspectorFoldoutDict.try_emplace(id, isOpenAtFirst).first->second;
    Layout::FoldoutPanel(state, header, rows);
}

// Draws one panel per recognised component, in the object's component order, and the material
// last. The first matching cast picks the panel, so a type derived from another in the chain must
// be tested before it. Components of other types get no row.
void RGUIRuntimeInspector::DrawInspectorPanel() {
    // A component destroyed since the pick is passed over as an empty entry is.
    for (const Handle<Component>& component : selectComs) {
        if (!component) {
            continue;
        }
        const int id = component->GetInstanceId();
        if (const Handle<Transform> item = component.As<Transform>()) {
            DrawPanel(id, true, "Transform", [&] { DrawTransformPanel(*item); });
        } else if (const Handle<SkinnedMeshRenderer> skinned = component.As<SkinnedMeshRenderer>()) {
            DrawPanel(id, false, "SkinnedMeshRenderer", [&] { DrawSkinnedMeshRendererPanel(*skinned); });
        } else if (const Handle<MeshRenderer> mesh = component.As<MeshRenderer>()) {
            DrawPanel(id, false, "MeshRenderer", [&] { DrawMeshRendererPanel(*mesh); });
        } else if (const Handle<RGUIEntity> entity = component.As<RGUIEntity>()) {
            DrawRGUIEntityPanel(*entity);
        } else if (const Handle<Canvas> canvas = component.As<Canvas>()) {
            DrawPanel(id, false, "Canvas", [&] { DrawCanvasPanel(*canvas); });
        } else if (const Handle<CanvasGroup> group = component.As<CanvasGroup>()) {
            DrawPanel(id, false, "CanvasGroup", [&] { DrawCanvasGroupPanel(*group); });
        } else if (const Handle<ParticleSystem> particles = component.As<ParticleSystem>()) {
            DrawPanel(id, false, "ParticleSystem", [&] { DrawParticleSystemPanel(*particles); });
        }
    }
    if (selectMaterial) {
        DrawMaterialPanel(*selectMaterial);
    }
}

void RGUIRuntimeInspector::DrawTransformPanel(Transform& item) {
    GameObject& object = *item.GetGameObject();
    const bool isActiveSelf = object.IsActiveSelf();
    const Handle<Transform> parent = item.GetParent();
    // Only the direct parent is put in front: for Root/Panel/Button the row reads "Panel/Button",
    // and a root object shows its name alone.
    Layout::LabelField("name", parent ? parent->GetGameObject()->GetName() + "/" + object.GetName() : object.GetName());
    Layout::LabelField("layer", Layers::LayerToName(object.GetLayer()));
    Layout::LabelField("activeSelf", BoolText(isActiveSelf));
    Layout::LabelField("activeInHierarchy", BoolText(object.IsActiveInHierarchy()));
    Layout::Vector3Field("position", item.GetLocalPosition());
    // A RectTransform arrives through the same Transform branch, so its extra rows are added by
    // this cast rather than by a panel of its own.
    if (const auto* rect = dynamic_cast<const RectTransform*>(&item)) {
        Layout::Vector2Field("sizeDelta", rect->GetSizeDelta());
        Layout::Vector2Field("anchorMin", rect->GetAnchorMin());
        Layout::Vector2Field("anchorMax", rect->GetAnchorMax());
    }
    Layout::Vector3Field("rotation", item.GetLocalEulerAngles());
    Layout::Vector3Field("scale", item.GetLocalScale());
    // The one change that the inspector makes to the game.
    if (DebugGui::Button(isActiveSelf ? "隐藏" : "显示")) {
        object.SetActive(!isActiveSelf);
    }
}

void RGUIRuntimeInspector::DrawSkinnedMeshRendererPanel(SkinnedMeshRenderer& renderer) {
    Layout::ObjectField("rootBone", renderer.GetRootBone().Get());
    DrawMeshRendererPanel(renderer);
}

// Takes the base Renderer so that the skinned panel can add its root bone row and reuse the rest.
// The toggles' results are dropped, so clicking them changes nothing on the renderer.
void RGUIRuntimeInspector::DrawMeshRendererPanel(Renderer& renderer) {
    Layout::ObjectField("sharedMaterial", renderer.GetSharedMaterial().Get());
    Layout::ToggleLeft("forceRenderingOff", renderer.IsForceRenderingOff());
    Layout::ToggleLeft("isVisible", renderer.IsVisible());
    DrawRenderLayerMask(renderer.GetRenderingLayerMask());
}

void RGUIRuntimeInspector::DrawRGUIEntityPanel(RGUIEntity& entity) {
    // Tested before DrawPanel, so an entity without a node gets no header and no stored fold
    // state.
    if (!entity.node) {
        return;
    }
    DrawPanel(entity.GetInstanceId(), true, "RGUIEntity", [&] {
        // The indent level is static and shared with everything drawn later, so the increment and
        // decrement must stay paired; an early return between them would shift all following rows.
        ++RGUIRuntimeDebugWindow::EditorGUI::indentLevel;
        // One editor serves every entity, so Init must come directly before the drawing call, or
        // the rows would describe the entity set last. It also means that the component fold
        // states inside carry over from one entity to the next.
        entityEditor->Init(entity);
        entityEditor->OnInspectorGUI();
        --RGUIRuntimeDebugWindow::EditorGUI::indentLevel;
    });
}

void RGUIRuntimeInspector::DrawCanvasPanel(Canvas& canvas) {
    Layout::ToggleLeft("isRootCanvas", canvas.IsRootCanvas());
    Layout::ToggleLeft("overrideSorting", canvas.IsOverrideSorting());
    Layout::IntField("sortingOrder", canvas.GetSortingOrder());
}

void RGUIRuntimeInspector::DrawCanvasGroupPanel(CanvasGroup& group) {
    Layout::FloatField("alpha", group.GetAlpha());
}

void RGUIRuntimeInspector::DrawParticleSystemPanel(ParticleSystem& system) {
    Layout::ToggleLeft("emission", system.emission.enabled);
    const Handle<ParticleSystemRenderer> renderer = system.GetRenderer();
    Layout::ToggleLeft("renderer", renderer && renderer->IsEnabled());
    ++RGUIRuntimeDebugWindow::EditorGUI::indentLevel;
    // A system without a renderer shows the renderer as off and a mask of 0, which prints the
    // number and no layer names.
    DrawRenderLayerMask(renderer ? renderer->GetRenderingLayerMask() : 0);
    --RGUIRuntimeDebugWindow::EditorGUI::indentLevel;
}

// The name and shader rows are read live, while the property rows come from the dictionaries
// filled at the pick. They are grouped by type, not in the shader's own order.
void RGUIRuntimeInspector::DrawMaterialPanel(Material& material) {
    const Handle<Shader>& shader = material.GetShader();
    if (!shader) {
        return;
    }
    DrawPanel(material.GetInstanceId(), false, "Material", [&] {
        Layout::LabelField("name", material.GetName());
        Layout::LabelField("shader", shader->GetName());
        for (const auto& [name, value] : colorDict) {
            Layout::ColorField(name, value);
        }
        for (const auto& [name, value] : textureDict) {
            Layout::ObjectField(name, value.Get());
        }
        for (const auto& [name, value] : intDict) {
            Layout::IntField(name, value);
        }
        for (const auto& [name, value] : floatDict) {
            Layout::FloatField(name, value);
        }
        for (const auto& [name, value] : vectorDict) {
            Layout::Vector4Field(name, value);
        }
    });
}

// Prints the whole mask as a number, then one row for each set bit that has a name. For 257, bits
// 0 and 8 give "Default" and "ShadowReceive"; for 1025, bit 10 lies past the table, so only
// "Default" follows and the number alone shows the rest.
void RGUIRuntimeInspector::DrawRenderLayerMask(uint32_t renderingLayerMask) {
    Layout::LabelField("renderingLayerMask", std::to_string(renderingLayerMask));
    for (size_t bit = 0; bit < kRenderingLayerNames.size(); ++bit) {
        if ((renderingLayerMask & (1u << bit)) != 0) {
            Layout::LabelField("renderingLayerMask", kRenderingLayerNames[bit]);
        }
    }
}

}  // namespace Lightfoot
