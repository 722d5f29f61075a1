#pragma once

#include <memory>
#include <string>

#include "base/arena.h"
#include "client/rgui/core/com_type.h"
#include "client/rgui/core/records/rgui_com_data_pool.h"
#include "engine/scene/game_object.h"
#include "engine/ui/events/event_handler.h"
#include "engine/ui/layout/layout_element_size.h"

namespace Vellum {
class Camera;
class Renderer;
}  // namespace Vellum

namespace Lightfoot {

class RGUIData;
class RGUIGraphicMeshIdentifier;
class RGUINode;
class RGUIVertexStream;

/// Without triggerEnable only the state changes: the component is not told that it was enabled or disabled.
struct ComEnableOptions {
    bool triggerEnable = true;
};

/// The base of every RGUI component: a pooled record that belongs to one node and is driven by the node tree and the
/// runners, never by the engine. Its storage is reused, so whatever may outlive it holds a Ref.
///
/// To receive interface events, override GetHandledEvents and the handlers of those kinds.
class RGUICom : public IEventHandler, public Pooled {
public:
    RGUICom() = default;
    RGUICom(const RGUICom&) = delete;
    RGUICom& operator=(const RGUICom&) = delete;
    virtual ~RGUICom() = default;

    /// Gives back what the component has borrowed. Fields need no reset: the pool then constructs it anew.
    virtual void Release() {}

    /// One of these two is called first: the defaults, or record `index`, which GetItem gives.
    virtual void NoneReadInPool() {}
    virtual void ReadInPool(int /*index*/) {}

    /// All components of the creation have been read. Link ids resolve from here until the creation ends.
    virtual void OnLinkInNodeTree() {}
    virtual void OnAwakeInNodeTree() {}
    virtual void OnEnableInNodeTree() {}
    virtual void OnDisableInNodeTree() {}

    /// Not called when the node never awoke.
    virtual void OnDestroyInNodeTree() {}

    // While registered with RGUIRunners.
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnPreWillRenderCanvases() {}
    virtual void OnPostWillRenderCanvases() {}

    // The three passes over dirty nodes: the first goes deepest first, the others shallowest first.
    virtual void OnCalcLayout() {}
    virtual void OnControlLayout() {}
    virtual void OnRender() {}

    /// The engine component that this one wraps, if any.
    virtual Handle<Component> GetComponent() const { return {}; }

    /// By default the wrapped component, when that is a renderer.
    virtual Handle<Renderer> GetRenderer() const;

    /// False for a graphic that rectangle masks must leave alone.
    virtual bool IsMaskable() const { return true; }
    virtual bool IsRaycastLocationValid(Vector2 /*screenPoint*/, const Handle<Camera>& /*eventCamera*/) { return true; }

    /// Axis 0 is horizontal.
    virtual LayoutElementSize GetLayoutElementSize(int /*axis*/) { return {}; }
    virtual int GetLayoutPriority() const { return 0; }

    virtual void ModifyMesh(RGUIVertexStream&) {}

    /// Adds the modifier's settings to the key of a shared mesh. False means that the mesh cannot be shared.
    virtual bool TryGenerateModifyMeshIdentifier(RGUIGraphicMeshIdentifier&) { return false; }
    virtual void TryGenerateModifyMeshCount(int& /*vertexCount*/) {}

    EventKinds GetHandledEvents() const override { return {}; }
    bool IsReceivingEvents() const override { return IsActiveAndEnabled(); }

    /// A negative index stands for no record, and so does one that the file lacks, which is logged.
    void OnReadInPool(std::shared_ptr<RGUIData> data, int index);

    /// Ends the scripts' references to this component and to the one that it wraps.
    void OnRemoveScriptRefrence();

    bool IsEnabled() const { return isEnabled; }
    void SetIsEnabled(bool value, ComEnableOptions options = {});

    // Both are false for a component that lies in its pool.
    bool IsNodeActive() const;
    bool IsActiveAndEnabled() const { return isEnabled && IsNodeActive(); }

    RGUINode* GetNode() const { return node; }
    Handle<GameObject> GetGameObject() const;
    Handle<Transform> GetTransform() const;

    /// Another component of the same node.
    RGUICom* GetCom(ComType type) const;
    RGUICom* GetOrAddCom(ComType type);

    RGUINode* node = nullptr;

    /// The file whose record was read. Null for a component that was added at run time.
    std::shared_ptr<RGUIData> rguiData;
    ComType comType = ComType::Max;
    bool isEnabled = true;

protected:
    /// The record that ReadInPool was given the index of. It lives as long as this component keeps its file.
    template <class Item>
    const Item& GetItem(int index) const {
        return static_cast<const RGUIComDataPool<Item>&>(GetDataPool(typeid(RGUIComDataPool<Item>), index))
            .datas[index];
    }

    /// A string of the component's file, in the present language. Empty for an id out of range, or without a file.
    std::string GetString(int stringId) const;

private:
    friend class RGUIPools;

    const IRGUIComDataPool& GetDataPool(const std::type_info& poolType, int index) const;

    /// Gives the storage back to the arena that it came from, which a later row of the same type does not change.
    void (*recycle)(RGUICom*) = nullptr;
};

/// Null when the component is null or not a T.
template <class T>
T* ComAs(RGUICom* com) {
    return dynamic_cast<T*>(com);
}

}  // namespace Lightfoot
