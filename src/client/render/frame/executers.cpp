#include "client/render/frame/executers.h"

#include "base/log.h"
#include "client/render/frame/pipeline_context.h"

namespace Lightfoot {
namespace {

struct ExecuterItem {
    IExecute* executer;
    bool isExecuteInEditMode;
};

// Never freed, because an executer that is itself a static may be destroyed after it.
std::vector<ExecuterItem>& list = *new std::vector<ExecuterItem>();
bool isInitialized = true;

}  // namespace

IExecute::~IExecute() {
    Executers::RemoveExectuter(*this);
}

void Executers::Initialize() {
    if (!std::exchange(isInitialized, true)) {
        list.clear();
    }
}

void Executers::Dispose() {
    isInitialized = false;
}

void Executers::AddExecuter(IExecute& executer, bool isExecuteInEditMode) {
    if (std::ranges::find(list, &executer, &ExecuterItem::executer) != list.end()) {
        Log::Error("[Executers] AddExecuter，不允许重复添加Executer");
        return;
    }
    list.push_back({&executer, isExecuteInEditMode});
}

void Executers::RemoveExectuter(const IExecute& executer) {
    std::erase_if(list, [&](const ExecuterItem& item) { return item.executer == &executer; });
}

void Executers::Execute(ProcessStep step, PipelineContext& context) {
    const bool needsEditMode =
        context.isEditModeCamera && (step == ProcessStep::CameraRenderBegin || step == ProcessStep::CamerRenderEnd);
    for (size_t index = 0; index < list.size(); ++index) {
        if (!needsEditMode || list[index].isExecuteInEditMode) {
            list[index].executer->Execute(step, context);
        }
    }
}

}  // namespace Lightfoot
