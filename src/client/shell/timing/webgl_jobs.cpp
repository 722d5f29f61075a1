#include "client/shell/timing/webgl_jobs.h"

#include <vector>

#include "base/state_text.h"
#include "client/shell/timing/srp_scheduler.h"

namespace Lightfoot {
namespace {

/// What a dispose forgets: the frame listener, which also says whether the list is initialised, and the jobs.
struct State {
    ListenerId listener = ListenerId::None;
    std::vector<std::shared_ptr<WebGLJobHandle>> jobs;

    bool operator==(const State&) const = default;
};

State state;
const Base::ServiceStates::Entry stateEntry("WebGLJobs", state);

bool IsFinished(const std::shared_ptr<WebGLJobHandle>& job) {
    return job->curIndex >= job->length;
}

}  // namespace

void WebGLJobs::Initialize() {
    if (state.listener == ListenerId::None) {
        state.listener = SRPScheduler::AddFrameListener(Update);
    }
}

void WebGLJobs::Dispose() {
    SRPScheduler::RemoveFrameListener(state.listener);
    state = {};
}

void WebGLJobs::Add(WebGLJobHandle job) {
    state.jobs.push_back(std::make_shared<WebGLJobHandle>(std::move(job)));
}

void WebGLJobs::Clear() {
    state.jobs.clear();
}

void WebGLJobs::Update() {
    for (size_t i = 0; i < state.jobs.size(); ++i) {
        // Shared, because the job may clear the list while it runs.
        const std::shared_ptr<WebGLJobHandle> job = state.jobs[i];
        for (int step = 0; step < job->loopCountInFrame && !IsFinished(job); ++step) {
            job->webGLJobParallelFor->Execute(job->curIndex);
            ++job->curIndex;
        }
    }
    std::erase_if(state.jobs, IsFinished);
}

}  // namespace Lightfoot
