#include "client/shell/timing/webgl_jobs.h"

#include <vector>

#include "client/shell/timing/srp_scheduler.h"

namespace Lightfoot {
namespace {

ListenerId listener = ListenerId::None;
std::vector<std::shared_ptr<WebGLJobHandle>> jobs;

bool IsFinished(const std::shared_ptr<WebGLJobHandle>& job) {
    return job->curIndex >= job->length;
}

}  // namespace

void WebGLJobs::Initialize() {
    if (listener == ListenerId::None) {
        listener = SRPScheduler::AddFrameListener(Update);
    }
}

void WebGLJobs::Dispose() {
    SRPScheduler::RemoveFrameListener(std::exchange(listener, ListenerId::None));
    Clear();
}

void WebGLJobs::Add(WebGLJobHandle job) {
    jobs.push_back(std::make_shared<WebGLJobHandle>(std::move(job)));
}

void WebGLJobs::Clear() {
    jobs.clear();
}

void WebGLJobs::Update() {
    for (size_t i = 0; i < jobs.size(); ++i) {
        // Shared, because the job may clear the list while it runs.
        const std::shared_ptr<WebGLJobHandle> job = jobs[i];
        for (int step = 0; step < job->loopCountInFrame && !IsFinished(job); ++step) {
            job->webGLJobParallelFor->Execute(job->curIndex);
            ++job->curIndex;
        }
    }
    std::erase_if(jobs, IsFinished);
}

}  // namespace Lightfoot
