#pragma once

#include <string>
#include <vector>

#include "client/rgui/core/com_type.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot {

class RGUICom;
class RGUIComBlock;
class RGUINode;

/// The behaviour on every RGUI object. It knows what the object was made from, holds its node and components, and
/// passes the engine's notifications to the node tree. Objects are pooled, so one entity serves many nodes in turn.
class RGUIEntity final : public Behaviour {
    VELLUM_CLASS(RGUIEntity, Behaviour)
public:
    /// Takes an empty component block for the node.
    void Initialize(RGUINode& newNode);

    /// Gives the block back and forgets all.
    void Release();

    /// Works componentGroupId out from the object's engine components.
    void CalcComponentId();

    RGUINode* GetNode() const { return node; }
    RGUIComBlock* GetComBlock() const { return comBlock; }

    // All give nothing while the entity has no node.
    RGUICom* GetCom(ComType type) const;
    Handle<Component> GetComponent(ComType type) const;
    RGUICom* GetOrAddCom(ComType type);
    Handle<Component> GetOrAddComonentAndCom(ComType type);
    Handle<Component> GetOrAddComonentAndCom(const ObjectClass& componentClass);
    RGUICom* TryGetLayoutCom() const;
    RGUICom* TryGetSelectableCom() const;
    RGUICom* TryGetRendererCom() const;

    /// Appends every component of the block, in its order; nothing without a block.
    void GetComs(std::vector<RGUICom*>& coms) const;

    RGUINode* node = nullptr;
    RGUIComBlock* comBlock = nullptr;

    // Where the object comes from. A clone keeps these. The names come last, since the walks read only the numbers.
    int rguiDataId = -1;
    int treeId = -1;
    int componentGroupId = 0;
    int comblockId = 0;
    int linkId = -1;         ///< The node's index in its template.
    int treeLinkInfoId = 0;  ///< Shared by all nodes of one instance, and by clones of its subtrees.
    NodeCreateFlag createFlag = NodeCreateFlag::None;
    std::string abName;
    std::string assetName;

protected:
    void Fields(FieldArchive& archive) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void OnRectTransformDimensionsChange() override;
    void OnCanvasHierarchyChanged() override;
};

}  // namespace Lightfoot
