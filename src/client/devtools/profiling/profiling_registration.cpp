#include "client/devtools/profiling/profiling_registration.h"

#include "client/devtools/profiling/webgl_cpu_profile.h"
#include "client/devtools/profiling/webgl_effect_profile.h"
#include "client/devtools/profiling/webgl_fps_profile.h"
#include "client/devtools/profiling/webgl_frame_debug_profile.h"
#include "client/devtools/profiling/webgl_gl_render_info_profile.h"
#include "client/devtools/profiling/webgl_memory_profile.h"
#include "client/devtools/profiling/webgl_particle_system_profile.h"
#include "client/devtools/profiling/webgl_scene_profile.h"
#include "client/devtools/profiling/webgl_skin_profile.h"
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
    WebGLProfiles::SetFactory(WebGLProfileType::WebGLGLRenderInfoProfile, Make<WebGLGLRenderInfoProfile>);
    WebGLProfiles::SetFactory(WebGLProfileType::WebGLParticleSystemProfile, Make<WebGLParticleSystemProfile>);
    WebGLProfiles::SetFactory(WebGLProfileType::WebGLSkinProfile, Make<WebGLSkinProfile>);
    WebGLProfiles::SetFactory(WebGLProfileType::WebGLEffectProfile, Make<WebGLEffectProfile>);
    WebGLProfiles::SetFactory(WebGLProfileType::WebGLSceneProfile, Make<WebGLSceneProfile>);
    WebGLProfiles::SetFactory(WebGLProfileType::WebGLFrameDebugProfile, Make<WebGLFrameDebugProfile>);
}

}  // namespace Lightfoot
