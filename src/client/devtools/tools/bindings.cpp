#include "client/devtools/tools/bindings.h"

#include "client/devtools/tools/fps_sampler.h"
#include "client/devtools/tools/show_fps.h"
#include "engine/scene/object_class.h"
#include "engine/ui/widgets/text.h"
#include "script/script_registry.h"

namespace Lightfoot {

void RegisterDeveloperToolClasses() {
    ClassRegistry::Register<FPSSampler, ShowFPS>();
}

void BindDeveloperTools(ScriptRegistry& registry) {
    registry.Class<FPSSampler, Behaviour>("FPSSampler")
        .Property("SamplePeriod", &FPSSampler::GetSamplePeriod, &FPSSampler::SetSamplePeriod)
        .Property("ThresholdDeltaTime", &FPSSampler::GetThresholdDeltaTime, &FPSSampler::SetThresholdDeltaTime)
        .SettableEvent("FPSEvent", &FPSSampler::FPSEvent);
    registry.Class<ShowFPS, Behaviour>("ShowFPS").Field("text", &ShowFPS::text);
}

}  // namespace Lightfoot
