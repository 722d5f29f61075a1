#pragma once

#include "client/rgui/core/components/rgui_com.h"
#include "client/rgui/graphics/graphic/rgui_graphic_mesh.h"

namespace Vellum {
class Material;
class Texture;
}  // namespace Vellum

namespace Lightfoot {

class RGUISrpGraphic;

/// What graphics need of the raycaster on their canvas's node: it keeps the nodes that pointers can hit.
class RGUIRaycastRegistry : public RGUICom {
public:
    virtual void AddRaycastNode(RGUINode* target) = 0;
    virtual void RemoveRaycastNoede(RGUINode* target) = 0;
};

/// The base of every drawn component. Its setters only raise flags; the node's render step rebuilds what is dirty, once
/// the graphic is visible, and hands it to the node's canvas renderer. Overrides of the life cycle call these first.
class RGUIGraphic : public RGUICom {
public:
    const Color& GetColor() const { return color; }
    void SetColor(const Color& value);
    void SetRaycastTarget(bool value);

    /// The first call remembers the material in force, for RevertMaterial.
    void SetMaterial(const Handle<Material>& value);
    void RevertMaterial();

    void SetVertexDirty();
    void SetMaterialDirty();
    void SetLayoutDirty();

    /// Has a proxy draw it on the override canvas of that sorting order. A proxy that exists stays where it is.
    void SetUseOverrideCanvas(bool use, int order);

    /// The graphic shows only while no reason is set.
    virtual void SetIsForceRenderingOff(bool value, ForceRenderingOffType type);
    bool GetIsForceRenderingOff(ForceRenderingOffType type) const;

    /// 0 while forced off.
    float GetCanvasRenderAlpha() const;

    /// Call it after changing canvasRendererAlpha.
    void UpdateCanvasRendereAlpha();

    // Snapped to pixels on a pixel-perfect canvas.
    Rect GetPixelAdjustedRect() const;
    Vector2 GetPixelAdjustPoint(Vector2 point) const;

    virtual void SetNativeSize() {}

    // The one that was set, or else the default.
    virtual Handle<Material> GetMaterial() const;
    virtual Handle<Texture> GetMainTexture() const;
    virtual Handle<Mesh> GetMesh() const;

    /// Null while the graphic draws on its own node.
    RGUISrpGraphic* GetSrpGraphic() const;

    /// The object of the stand-in graphic, or null without one.
    Handle<GameObject> GetSrpGraphicObject() const;

    bool IsMaskable() const override { return maskable; }
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnDestroyInNodeTree() override;
    void OnRender() override;

    // Records fill these. Once the node lives, those that have setters are changed through them.
    bool maskable = false;         ///< Takes the clipping of rectangle masks.
    bool maskStencilable = false;  ///< Takes part in stencil masking.
    bool raycastTarget = false;
    Color color = Color::kWhite;
    Handle<Material> material;
    Handle<Texture> texture;
    float canvasRendererAlpha = 1.0f;
    bool useOverrideCanvas = false;
    int overrideCanvasOrder = 0;

protected:
    enum class SharedMeshUse {
        Refused,  ///< By a mesh modifier. Build a private mesh.
        Reused,
        Created,  ///< The caller writes its data.
    };

    /// Builds the mesh. True when graphicMesh then holds what is to be drawn.
    virtual bool UpdateMesh() { return false; }

    /// This one makes the stencil material.
    virtual void UpdateMaterial();

    /// Leaves a private mesh in graphicMesh.
    void TryCreateGraphicMesh(int vertCount);
    void TryReleaseGraphicMesh();

    /// Leaves in graphicMesh the shared mesh for a key from AllocateMeshIdentifier that holds the graphic's own inputs.
    /// It adds those of the node's mesh modifiers, and takes the key over whatever the result.
    SharedMeshUse UseSharedMesh(RGUIGraphicMeshIdentifier& key, int vertCount);

    /// Takes a material of the table, which is never given back. An id below 1 is none.
    void UseSharedMaterial(int materialId);

    /// Gives the rectangle that size, whatever its parent's.
    void ResizeTo(Vector2 size);

    /// Reads the node's change flags into the dirty flags.
    void UpdateDirtyFlag();
    void UpdateRendererCull(bool isCulled);

    Ref<RGUIGraphicMesh> graphicMesh;
    Handle<Material> maskMaterial;
    bool isVertexDirty = true;
    bool isMaterailDirty = true;
    bool isRaycastDirty = true;
    int forceRenderingOffFlag = 0;

private:
    bool IsHiddenByNode() const;
    Handle<Material> GetRenderMaterial() const;
    void RebuildMesh();
    void RebuildMaterial();
    void ReleaseMaskMaterial();
    void TryAddRaycaster();
    void TryRemoveRaycaster();
    void CreateSrpGraphic();
    void DeleteSrpGraphic();

    Handle<Material> originalMateril;
    Ref<RGUIRaycastRegistry> graphicRaycaster;
    Ref<RGUISrpGraphic> srpGraphic;
};

}  // namespace Lightfoot
