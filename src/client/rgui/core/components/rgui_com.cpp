/*
 * Implements what all RGUI components share: reading a record or falling back to defaults,
 * switching on and off, and reaching the node, its object and its other components. The data file
 * is stored before the record is read, as the lookups of records and strings go through it.
 * Lookups through the node give null while the component has none.
 */
#include "client/rgui/core/components/rgui_com.h"

#include "base/log.h"
#include "client/rgui/core/components/rgui_com_table.h"
#include "client/rgui/core/data/rgui_data.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"
#include "client/shell/webgl_bridge.h"
#include "engine/graphics/renderers/renderer.h"

namespace Lightfoot {
namespace {

// Expects an index of 0 or more. With 3 records in the pool, index 2 is present and index 3 is
// lacking. Where the file has no pool for the type, the record is lacking only if the type stores
// records at all.
bool LacksRecord(const RGUIData& data, ComType type, int index) {
    if (const IRGUIComDataPool* pool = data.comDataPools.GetPool(type)) {
        return std::cmp_greater_equal(index, pool->GetCount());
    }
    return RGUIComTable::Find(type)->storesRecords;
}

}  // namespace

Handle<Renderer> RGUICom::GetRenderer() const {
    return GetComponent().As<Renderer>();
}

void RGUICom::OnReadInPool(std::shared_ptr<RGUIData> data, int index) {
    rguiData = std::move(data);
    if (index < 0) {
        // Needs the node to be set already, as the error below names it.
        NoneReadInPool();
    } else if (LacksRecord(*rguiData, comType, index)) {
        Log::Error("[RGUICom] The {0} of \"{1}\" names record {2}, which its data file lacks", comType, node->GetName(),
                   index);
        NoneReadInPool();
    } else {
        ReadInPool(index);
    }
}

void RGUICom::OnRemoveScriptRefrence() {
    if (!WebGLBridge::RemoveScriptObject) {
        return;
    }
    // The cast to void gives the address of the whole object, whichever base the pointer was typed
    // as, so the bridge sees one key per object.
    WebGLBridge::RemoveScriptObject(dynamic_cast<const void*>(this));
    if (const Handle<Component> wrapped = GetComponent()) {
        WebGLBridge::RemoveScriptObject(dynamic_cast<const void*>(wrapped.Get()));
    }
}

void RGUICom::SetIsEnabled(bool value, ComEnableOptions options) {
    // The new value is stored even when the rest is skipped. On an inactive node that is enough,
    // because the block tests isEnabled when the node is enabled later. The callbacks below
    // already see the new state.
    if (std::exchange(isEnabled, value) == value || !IsNodeActive()) {
        return;
    }
    if (options.triggerEnable && value) {
        OnEnableInNodeTree();
    } else if (options.triggerEnable) {
        OnDisableInNodeTree();
    }
    // The node is marked dirty even without triggerEnable, so its next passes take the change into
    // account.
    node->SetFlag(RGUINodeFlag::ActiveStateChange);
    RGUINodeTree::SetDirty(node);
}

bool RGUICom::IsNodeActive() const {
    return node && node->IsActive();
}

Handle<GameObject> RGUICom::GetGameObject() const {
    return node ? node->GetGameObject() : nullptr;
}

Handle<Transform> RGUICom::GetTransform() const {
    return node ? node->transform : nullptr;
}

RGUICom* RGUICom::GetCom(ComType type) const {
    return node ? node->GetCom(type) : nullptr;
}

RGUICom* RGUICom::GetOrAddCom(ComType type) {
    return node ? node->comBlock->GetOrAddCom(type) : nullptr;
}

std::string RGUICom::GetString(int stringId) const {
    return rguiData ? std::string(rguiData->GetString(stringId)) : std::string();
}

const IRGUIComDataPool& RGUICom::GetDataPool(const std::type_info& poolType, int index) const {
    const IRGUIComDataPool* pool = rguiData ? rguiData->comDataPools.GetPool(comType) : nullptr;
    // GetItem casts the pool without a check of its own and relies on this type test. A negative
    // index becomes a huge unsigned number and fails the range test.
    Require(pool && typeid(*pool) == poolType && static_cast<size_t>(index) < pool->GetCount(),
            "The component's data file has no such record");
    return *pool;
}

}  // namespace Lightfoot
