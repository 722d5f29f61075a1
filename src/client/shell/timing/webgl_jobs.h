#pragma once

#include <memory>

#include "base/prelude.h"

namespace Lightfoot {

/// An operation that is run once for each index.
class IWebGLJobParallelFor {
public:
    virtual ~IWebGLJobParallelFor() = default;
    virtual void Execute(int forIndex) = 0;
};

/// A job and how far it has come.
struct WebGLJobHandle {
    std::unique_ptr<IWebGLJobParallelFor> webGLJobParallelFor;
    int curIndex = 0;
    int length = 0;
    int loopCountInFrame = 0;
};

/// Steps jobs on the main thread, a fixed number of indices for each at every tick of SRPScheduler.
class WebGLJobs {
public:
    static void Initialize();
    static void Dispose();

    static void Add(WebGLJobHandle job);
    static void Clear();
    static void Update();
};

}  // namespace Lightfoot
