#include "client/devtools/profiling/profiling_registration.h"

#include "client/devtools/profiling/webgl_cpu_profile.h"
#include "client/devtools/profiling/webgl_fps_profile.h"
#include "client/devtools/profiling/webgl_memory_profile.h"
#include "client/shell/profiling/webgl_profiles.h"

namespace Lightfoot {
namespace {

template <class Profile>
std::unique_ptr<WebGLBaseProfile> Make() {
    return std::make_unique<Profile>();
}

}  // namespace

void RegisterProfiles() {
    WebGLProfiles::SetFactory(WebGLProfileType::WebGLFpsProfile, Make<WebGLFpsProfile>);
    WebGLProfiles::SetFactory(WebGLProfileType::WebGLCpuProfile, Make<WebGLCpuProfile>);
    WebGLProfiles::SetFactory(WebGLProfileType::WebGLMemoryProfile, Make<WebGLMemoryProfile>);
}

}  // namespace Lightfoot
