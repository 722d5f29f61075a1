#pragma once

#include <vector>

#include "client/rgui/core/components/rgui_com.h"

namespace Lightfoot {

class RGUIText;

/// The components of one node, in the order they were added and at most one of each type. It hands the node's calls on
/// to them: a component that throws is logged, and those that are added meanwhile are reached too.
class RGUIComBlock : public Pooled {
public:
    /// Fills the block from a data file, or from the object's engine components when the file is not loaded.
    void ReadInPool(int rguiDataId, int comblockId);
    void NoneReadInPool();

    /// A new component gets the engine components that it needs, and catches up with the node's life cycle.
    /// Null, with an error logged, for a type that has no component.
    RGUICom* GetOrAddCom(ComType type);

    /// Gives every component back to its pool.
    void Release();

    /// The same without the components' Release, for a block that a stop left in use.
    void Reclaim();

    void OnLinkInNodeTree();
    void OnAwakeInNodeTree();
    void OnEnableInNodeTree();
    void OnDisableInNodeTree();
    void OnDestroyInNodeTree();
    void OnCalcLayout();
    void OnControlLayout();
    void OnRender();
    void OnRemoveScriptReference();

    RGUICom* GetCom(ComType type) const;

    /// Good until a component is added.
    std::span<RGUICom* const> GetComs() const { return blockList; }

    // Of each group, the component that was added last.
    RGUICom* TryGetLayoutCom() const { return At(firstLayoutGroupTypeIndex); }
    RGUICom* TryGetSelectableCom() const { return At(firstSelectableTypeIndex); }
    RGUICom* TryGetRendererCom() const { return At(firstRendererIndex); }
    RGUICom* TryGetGraphicCom() const { return At(firstGraphicTypeIndex); }

    /// A template only so that the caller, not the core, includes the text's header.
    template <class TextCom = RGUIText>
    TextCom* TryGetTextCom() const {
        return ComAs<TextCom>(At(firstTextTypeIndex));
    }

    /// Appends in the order of RGUICore::rendererTypes.
    void TryGetRendererComs(std::vector<RGUICom*>& coms, bool includeInactive) const;

    /// Whether the block's graphic is enabled and not maskable.
    bool KeepsOwnClipping() const;
    bool IsRaycastLocationValid(Vector2 screenPoint, const Handle<Camera>& eventCamera) const;

    /// For each of the three sizes, the largest among the enabled components of the highest priority that asks for it.
    LayoutElementSize GetBlockLayoutElementSize(int axis) const;

    // These reach the enabled mesh modifiers.
    bool HasEnabledModifier() const;
    void ModifyMesh(RGUIVertexStream& stream) const;
    bool TryGenerateModifyMeshIdentifier(RGUIGraphicMeshIdentifier& identifier) const;
    void TryGenerateModifyMeshCount(int& vertexCount) const;

    /// Gives a node that is new, moved or newly active the clipping of its parent.
    void TryUpdateClipRect();

    RGUINode* node = nullptr;

private:
    static constexpr uint8_t kNoIndex = 255;

    RGUICom* At(uint8_t index) const { return index == kNoIndex ? nullptr : blockList[index]; }
    RGUICom* TakeCom(ComType type) const;
    void AddRequirements(ComType type);
    void InternalOnAddCom(RGUICom& com);
    void CheckAgainstObject() const;
    void Empty();

    template <class Test>
    void CallWhere(void (RGUICom::*operation)(), Test test);

    std::vector<RGUICom*> blockList;
    uint8_t firstLayoutGroupTypeIndex = kNoIndex;
    uint8_t firstSelectableTypeIndex = kNoIndex;
    uint8_t firstRendererIndex = kNoIndex;
    uint8_t firstGraphicTypeIndex = kNoIndex;
    uint8_t firstTextTypeIndex = kNoIndex;

    // Most nodes have neither, and the walks that only they take part in are then passed by.
    bool hasMeshModifier = false;
    bool hasSizeFitter = false;
};

}  // namespace Lightfoot
