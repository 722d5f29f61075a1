/*
 * Resets, writes and restores animator parameters around state changes and the life of an object.
 * One behaviour clears triggers as a state is entered or left, turning authored names into hashes
 * on first use. Another writes a prepared set of values, waiting frame by frame if the animator is
 * not ready at its start. The last saves parameters and layer states on disable and plays them
 * back on enable, emptying its store each time.
 */
#include "client/korbelt/animator_state.h"

#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"

namespace Lightfoot::Korbelt {
namespace {

using ParameterType = AnimatorControllerParameterType;

/// Turns the names into hashes the first time, and drops them.
const std::vector<int>& KeysOf(std::vector<std::string>& names, std::vector<int>& keys) {
    // Names that are present mean work still to do. Two names become two keys and the list is
    // emptied, so later calls return the kept keys without hashing. Names filled in again
    // afterwards replace the old keys and do not add to them.
    if (!names.empty()) {
        keys.clear();
        for (const std::string& name : names) {
            keys.push_back(Animator::StringToHash(name));
        }
        names.clear();
    }
    return keys;
}

void ResetAll(Animator& animator, const std::vector<int>& keys) {
    for (const int key : keys) {
        animator.ResetTrigger(key);
    }
}

}  // namespace

void Fields(FieldArchive& archive, AnimatorParameterGroup::Parameter& parameter) {
    archive.Value("Name", parameter.Name);
    archive.Value("ID", parameter.ID);
    archive.Value("ParameterType", parameter.ParameterType);
    archive.Value("BooleanValue", parameter.BooleanValue);
    archive.Value("IntegerValue", parameter.IntegerValue);
    archive.Value("FloatValue", parameter.FloatValue);
}

void AnimatorResetBehaviour::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    ResetAll(animator, KeysOf(enterResets, enterResetKeys));
}

void AnimatorResetBehaviour::OnStateExit(Animator& animator, const AnimatorStateInfo&, int) {
    ResetAll(animator, KeysOf(exitResets, exitResetKeys));
}

// The keys are not archived, as KeysOf derives them from the names.
void AnimatorResetBehaviour::Fields(FieldArchive& archive) {
    StateMachineBehaviour::Fields(archive);
    archive.Value("enterResets", enterResets);
    archive.Value("exitResets", exitResets);
}

// May also be called from outside at any time. It does not check that the animator is initialised;
// Start and SetWhenInitialized see to that for their own calls.
void AnimatorParameterGroup::SetParameters() {
    if (!animator) {
        return;
    }
    for (const Parameter& parameter : parameters) {
        switch (parameter.ParameterType) {
            case ParameterType::Float:
                animator->SetFloat(parameter.ID, parameter.FloatValue);
                break;
            case ParameterType::Int:
                animator->SetInteger(parameter.ID, parameter.IntegerValue);
                break;
            case ParameterType::Bool:
                animator->SetBool(parameter.ID, parameter.BooleanValue);
                break;
            case ParameterType::Trigger:
                // A trigger has no value of its own, so BooleanValue chooses between setting it
                // and resetting it.
                if (parameter.BooleanValue) {
                    animator->SetTrigger(parameter.ID);
                } else {
                    animator->ResetTrigger(parameter.ID);
                }
                break;
        }
    }
}

void AnimatorParameterGroup::Start() {
    if (!activeOnInitialize || !animator) {
        return;
    }
    if (animator->IsInitialized()) {
        SetParameters();
    } else {
        StartRoutine(SetWhenInitialized());
    }
}

Routine AnimatorParameterGroup::SetWhenInitialized() {
    // The animator may go away during the wait. The loop then ends too, and SetParameters returns
    // at its own check.
    while (animator && !animator->IsInitialized()) {
        co_await Wait::NextFrame();
    }
    SetParameters();
}

void AnimatorParameterGroup::Fields(FieldArchive& archive) {
    archive.Value("animator", animator);
    archive.Value("activeOnInitialize", activeOnInitialize);
    archive.Value("parameters", parameters);
}

// Until this has run the handle is empty, and OnEnable and OnDisable return without doing
// anything.
void PreserveAnimatorOnDisable::Start() {
    animator = GetGameObject()->GetComponent<Animator>();
}

void PreserveAnimatorOnDisable::OnDisable() {
    if (!animator || !animator->GetRuntimeAnimatorController()) {
        return;
    }
    for (const AnimatorControllerParameter& parameter : animator->GetParameters()) {
        // Starts without a value, and a trigger stays that way, which makes OnEnable pass it over.
        AnimParam& kept = parameters.emplace_back(AnimParam{parameter.type, parameter.nameHash, std::nullopt});
        switch (parameter.type) {
            case ParameterType::Float:
                // Float, int and bool share one double. It holds each 32-bit int exactly, where a
                // float would turn 16777217 into 16777216.
                kept.Data = animator->GetFloat(parameter.nameHash);
                break;
            case ParameterType::Int:
                kept.Data = animator->GetInteger(parameter.nameHash);
                break;
            case ParameterType::Bool:
                kept.Data = animator->GetBool(parameter.nameHash) ? 1.0 : 0.0;
                break;
            case ParameterType::Trigger:
                break;
        }
    }
    for (int layer = 0; layer < animator->GetLayerCount(); ++layer) {
        // The position in the list is the layer number, which OnEnable relies on. Only the state's
        // hash is kept, not how far it had played.
        layerState.push_back(animator->GetCurrentAnimatorStateInfo(layer).shortNameHash);
    }
}

void PreserveAnimatorOnDisable::OnEnable() {
    if (!animator) {
        return;
    }
    for (const AnimParam& kept : parameters) {
        if (!kept.Data) {
            continue;
        }
        switch (kept.Type) {
            case ParameterType::Float:
                animator->SetFloat(kept.NameHash, static_cast<float>(*kept.Data));
                break;
            case ParameterType::Int:
                animator->SetInteger(kept.NameHash, static_cast<int>(*kept.Data));
                break;
            case ParameterType::Bool:
                animator->SetBool(kept.NameHash, *kept.Data != 0.0);
                break;
            case ParameterType::Trigger:
                break;
        }
    }
    // Both lists must be emptied, because OnDisable appends. With two layers, a second save would
    // otherwise land at positions 2 and 3, while layers 0 and 1 got their old states back.
    parameters.clear();
    for (int layer = 0; layer < CountOf(layerState); ++layer) {
        animator->Play(layerState[layer], layer);
    }
    layerState.clear();
}

}  // namespace Lightfoot::Korbelt
