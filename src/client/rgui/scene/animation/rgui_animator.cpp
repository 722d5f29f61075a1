/*
 * Gives animators their controllers and carries an animator's parameters and states over a
 * disable. Apply only stores the names; OnAwakeInNodeTree then takes a counted override
 * controller, shared by file and controllerID, or requests the plain controller.
 * OnDestroyInNodeTree gives back whichever was taken. RGUIPreserveAnimatorOnDisable works apart
 * from this: it saves on disable and writes back on the next enable.
 */
#include "client/rgui/scene/animation/rgui_animator.h"

#include <unordered_map>
#include "base/state_text.h"

#include "base/log.h"
#include "client/assets/requests/asset_load_pools.h"
#include "client/rgui/core/data/rgui_data.h"

namespace Lightfoot {
namespace {

// One override controller, the base that it is built on and must keep, and the number of animators
// that use it.
struct AnimatorControllerItem {
    Handle<AnimatorOverrideController> overrideController;
    Handle<RuntimeAnimatorController> base;
    int refCount = 0;
};

struct State {
    std::unordered_map<int64_t, AnimatorControllerItem> controllerItems;
};

State state;
// This State has no comparison, so the entry brings its own test: no controller may be left.
const Base::ServiceStates::Entry entry{"RGUIAnimator", state, [] { return state.controllerItems.empty(); }};

Handle<RuntimeAnimatorController> TakeController(std::string_view abName, std::string_view assetName) {
    const ObjectClass& type = ClassOf<RuntimeAnimatorController>();
    return AssetLoadPools::TryGetAsset(abName, assetName, type).As<RuntimeAnimatorController>();
}

void GiveBack(Handle<RuntimeAnimatorController>& held) {
    // Empties the handle before the release, so a second call finds nothing to give back.
    if (const Handle<RuntimeAnimatorController> controller = std::exchange(held, {})) {
        AssetLoadPools::ReleaseInObj(controller);
    }
}

}  // namespace

void Fields(RGUIArchive& archive, AnimatorItem& item) {
    archive.String("controllerBundle", item.controllerAbNameStrId);
    archive.String("controllerAsset", item.controllerAssetNameStrId);
    archive.Value("updateMode", item.updateMode);
    archive.Value("cullingMode", item.cullingMode);
    archive.Value("controllerID", item.controllerID);
}

Handle<AnimatorOverrideController> RGUIAnimator::GetAnimatorOverrideController(int rguiDataId, int controllerID,
                                                                               std::string_view baseAbName,
                                                                               std::string_view baseAssetName) {
    AnimatorControllerItem& item = state.controllerItems[MakeRGUIGlobalKey(rguiDataId, controllerID)];
    // True for a new entry, and also for one whose controller was destroyed while still counted.
    // The old base is then given back before another is taken, and the count carries on. The names
    // matter only here: later callers with the same key share what exists.
    if (!item.overrideController) {
        GiveBack(item.base);
        item.base = TakeController(baseAbName, baseAssetName);
        item.overrideController = Object::Create<AnimatorOverrideController>(item.base);
    }
    ++item.refCount;
    return item.overrideController;
}

void RGUIAnimator::ReleaseAnimatorOverrideController(int rguiDataId, int controllerID) {
    const auto found = state.controllerItems.find(MakeRGUIGlobalKey(rguiDataId, controllerID));
    if (found == state.controllerItems.end()) {
        Log::Error("BigBug! ReleaseAnimatorOverrideController Error! controllerID:{0}, rguiDataId:{1}", controllerID,
                   rguiDataId);
    } else if (--found->second.refCount == 0) {
        // The override controller goes before the base it was built on.
        Object::Destroy(found->second.overrideController);
        GiveBack(found->second.base);
        state.controllerItems.erase(found);
    }
}

void RGUIAnimator::OnGameStop() {
    state = {};
}

void RGUIAnimator::OnAwakeInNodeTree() {
    if (abName.empty() || assetName.empty()) {
        return;
    }
    // Records what was taken, so that OnDestroyInNodeTree gives back an override only if there is
    // one.
    holdsOverride = controllerID != AnimatorItem::kNoOverride;
    if (holdsOverride) {
        GetAnimator()->SetRuntimeAnimatorController(
            GetAnimatorOverrideController(rguiData->rguiDataId, controllerID, abName, assetName));
    } else {
        // A template that was asked for by its name alone may awake before the controller's bundle is open, so the
        // controller comes when it can: at once from an open bundle, else once the bundle has been downloaded.
        const Ref<RGUIAnimator> self = this;
        controllerRequestId = AssetLoadPools::LoadAsset(
            abName, assetName, ClassOf<RuntimeAnimatorController>(),
            [self](int, const Handle<Object>& controller) {
                if (const Handle<Animator> animator = self ? self->GetAnimator() : nullptr) {
                    animator->SetRuntimeAnimatorController(controller.As<RuntimeAnimatorController>());
                }
            },
            LoadPriority::LogicSync);
    }
}

void RGUIAnimator::OnDestroyInNodeTree() {
    // The exchanges here clear what was held, so nothing is given back twice.
    if (std::exchange(holdsOverride, false)) {
        ReleaseAnimatorOverrideController(rguiData->rguiDataId, controllerID);
    }
    AssetLoadPools::Release(std::exchange(controllerRequestId, 0));
}

void RGUIAnimator::Apply(Animator& animator, const AnimatorItem& item) {
    animator.updateMode = item.updateMode;
    animator.cullingMode = item.cullingMode;
    // The controller itself waits for OnAwakeInNodeTree, which needs these names and the id.
    abName = GetString(item.controllerAbNameStrId);
    assetName = GetString(item.controllerAssetNameStrId);
    controllerID = item.controllerID;
}

void RGUIAnimator::Clean(Animator& animator) {
    animator.cullingMode = AnimatorCullingMode::AlwaysAnimate;
    // Speed and avatar are not part of the record, so Apply would not overwrite what the last user
    // left.
    animator.speed = 1.0f;
    animator.SetRuntimeAnimatorController({});
    animator.SetAvatar({});
}

void RGUIPreserveAnimatorOnDisable::OnAwakeInNodeTree() {
    animator = GetGameObject()->GetComponent<Animator>();
}

void RGUIPreserveAnimatorOnDisable::OnEnableInNodeTree() {
    if (!animator) {
        return;
    }
    // Taking the list empties it for the next disable. On the first enable it is empty, and
    // nothing is written.
    for (const AnimParam& saved : std::exchange(parameters, {})) {
        // The parameter's type is not saved, so all three values are written, of which one fits.
        animator->SetFloat(saved.nameHash, saved.floatValue);
        animator->SetInteger(saved.nameHash, saved.intValue);
        animator->SetBool(saved.nameHash, saved.boolValue);
    }
    // A state's position in the list is its layer: the first goes to layer 0, the second to layer
    // 1. Only the state is known, not how far it had played.
    for (int layer = 0; const int state : std::exchange(layerState, {})) {
        animator->Play(state, layer++);
    }
}

void RGUIPreserveAnimatorOnDisable::OnDisableInNodeTree() {
    if (!animator) {
        return;
    }
    for (const AnimatorControllerParameter& parameter : animator->GetParameters()) {
        // A trigger is a one-time signal and not a lasting value, so it is left out.
        if (const int hash = parameter.nameHash; parameter.type != AnimatorControllerParameterType::Trigger) {
            parameters.push_back({hash, animator->GetFloat(hash), animator->GetInteger(hash), animator->GetBool(hash)});
        }
    }
    for (int layer = 0; layer < animator->GetLayerCount(); ++layer) {
        layerState.push_back(animator->GetCurrentAnimatorStateInfo(layer).shortNameHash);
    }
}

}  // namespace Lightfoot
