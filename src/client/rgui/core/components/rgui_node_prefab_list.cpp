/*
 * Stores a pair of callbacks and runs one when the node is enabled and the other when it is
 * disabled; registering again replaces both, and unregistering stores two empty ones, which are
 * then passed over.
 */
#include "client/rgui/core/components/rgui_node_prefab_list.h"

namespace Lightfoot {
namespace {

/// Takes a copy, since the callback may unregister itself.
void CallIfSet(RGUINodePrefabList::Callback callback) {
    if (callback) {
        callback();
    }
}

}  // namespace

void RGUINodePrefabList::RegisterEnableCallback(Callback enableCllback, Callback disableCallback) {
    onEnableCallback = std::move(enableCllback);
    onDisableCallback = std::move(disableCallback);
}

void RGUINodePrefabList::UnRegisterEnableCallback() {
    RegisterEnableCallback({}, {});
}

void RGUINodePrefabList::OnEnableInNodeTree() {
    CallIfSet(onEnableCallback);
}

void RGUINodePrefabList::OnDisableInNodeTree() {
    CallIfSet(onDisableCallback);
}

}  // namespace Lightfoot
