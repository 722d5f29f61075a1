#pragma once

#include "client/render/frame/execute.h"

namespace Lightfoot {

/// The objects from outside the pipeline that get each step of the frame, before any of its own. Main thread only.
class Executers {
public:
    /// The first Initialize after a Dispose drops all registrations.
    static void Initialize();
    static void Dispose();

    /// An object that is registered already is refused with an error.
    static void AddExecuter(IExecute& executer, bool isExecuteInEditMode);
    static void RemoveExectuter(const IExecute& executer);

    static void Execute(ProcessStep step, PipelineContext& context);
};

}  // namespace Lightfoot
