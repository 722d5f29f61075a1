#include "client/render/frame/executers.h"

#include "base/log.h"
#include "base/state_text.h"
#include "client/render/frame/pipeline_context.h"

namespace Lightfoot {
namespace {

struct ExecuterItem {
    IExecute* executer;
    bool isExecuteInEditMode;

    bool operator==(const ExecuterItem&) const = default;
};

/// What a dispose forgets.
struct State {
    std::vector<ExecuterItem> list;

    bool operator==(const State&) const = default;
};

// Never freed, because an executer that is itself a static may be destroyed after it.
State& state = *new State();
const Base::ServiceStates::Entry stateEntry("Executers", state);

/// Outside the state: the first use finds the registry initialised, and a dispose leaves it uninitialised until the
/// engine starts again, whose Initialize then drops what was registered in between.
bool isInitialized = true;

}  // namespace

IExecute::~IExecute() {
    Executers::RemoveExectuter(*this);
}

void Executers::Initialize() {
    if (!std::exchange(isInitialized, true)) {
        state = {};
    }
}

void Executers::Dispose() {
    isInitialized = false;
    state = {};
}

void Executers::AddExecuter(IExecute& executer, bool isExecuteInEditMode) {
    if (std::ranges::find(state.list, &executer, &ExecuterItem::executer) != state.list.end()) {
        Log::Error("[Executers] AddExecuter，不允许重复添加Executer");
        return;
    }
    state.list.push_back({&executer, isExecuteInEditMode});
}

void Executers::RemoveExectuter(const IExecute& executer) {
    std::erase_if(state.list, [&](const ExecuterItem& item) { return item.executer == &executer; });
}

void Executers::Execute(ProcessStep step, PipelineContext& context) {
    const bool needsEditMode =
        context.isEditModeCamera && (step == ProcessStep::CameraRenderBegin || step == ProcessStep::CamerRenderEnd);
    for (size_t index = 0; index < state.list.size(); ++index) {
        const ExecuterItem& item = state.list[index];
        if (!needsEditMode || item.isExecuteInEditMode) {
            item.executer->Execute(step, context);
        }
    }
}

}  // namespace Lightfoot
