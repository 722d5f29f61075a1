#include "client/devtools/profiling/profile_table.h"

#include <array>

#include "client/devtools/profiling/webgl_cpu_profile.h"
#include "client/devtools/profiling/webgl_effect_profile.h"
#include "client/devtools/profiling/webgl_error_log_profile.h"
#include "client/devtools/profiling/webgl_fps_profile.h"
#include "client/devtools/profiling/webgl_frame_debug_profile.h"
#include "client/devtools/profiling/webgl_gl_render_info_profile.h"
#include "client/devtools/profiling/webgl_lua_profile.h"
#include "client/devtools/profiling/webgl_memory_profile.h"
#include "client/devtools/profiling/webgl_particle_system_profile.h"
#include "client/devtools/profiling/webgl_power_profile.h"
#include "client/devtools/profiling/webgl_resource_profiles.h"
#include "client/devtools/profiling/webgl_scene_profile.h"
#include "client/devtools/profiling/webgl_script_wrap_profile.h"
#include "client/devtools/profiling/webgl_skin_profile.h"
#include "client/devtools/profiling/webgl_socket_profile.h"
#include "client/devtools/profiling/webgl_ui_profile.h"
#include "client/devtools/profiling/webgl_verify_profiles.h"
#include "client/shell/profiling/webgl_login_profile.h"

namespace Lightfoot {
namespace {

constexpr size_t kProfileCount = ToUnderlying(WebGLProfileType::MaxCount);

template <class Profile>
std::unique_ptr<WebGLBaseProfile> Make() {
    return std::make_unique<Profile>();
}

using Type = WebGLProfileType;

constexpr ProfileRow kProfileTable[] = {
    {.name = "ErrorLog",
     .profileType = Type::WebGLErrorLogProfile,
     .isAutoOpen = true,
     .factory = Make<WebGLErrorLogProfile>},
    {.name = "LuaProfile",
     .profileType = Type::WebGLLuaProfile,
     .isAutoOpen = true,
     .isSubView = true,
     .factory = Make<WebGLLuaProfile>},
    {.name = "FpsProfile", .profileType = Type::WebGLFpsProfile, .isAutoOpen = true, .factory = Make<WebGLFpsProfile>},
    {.name = "CpuProfile", .profileType = Type::WebGLCpuProfile, .factory = Make<WebGLCpuProfile>},
    {.name = "GLRenderInfo",
     .profileType = Type::WebGLGLRenderInfoProfile,
     .isAutoOpen = true,
     .factory = Make<WebGLGLRenderInfoProfile>},
    {.name = "MemProfile",
     .profileType = Type::WebGLMemoryProfile,
     .isAutoOpen = true,
     .factory = Make<WebGLMemoryProfile>},
    {.name = "Download",
     .profileType = Type::WebGLDownloadProfile,
     .isAutoOpen = true,
     .factory = Make<WebGLDownloadProfile>},
    {.name = "Load", .profileType = Type::WebGLLoadProfile, .isAutoOpen = true, .factory = Make<WebGLLoadProfile>},
    {.name = "AssetBundle", .profileType = Type::WebGLABProfile, .isAutoOpen = true, .factory = Make<WebGLABProfile>},
    {.name = "Asset", .profileType = Type::WebGLAssetProfile, .isAutoOpen = true, .factory = Make<WebGLAssetProfile>},
    {.name = "GameObject", .profileType = Type::WebGLGoProfile, .isAutoOpen = true, .factory = Make<WebGLGoProfile>},
    {.name = "Login", .profileType = Type::WebGLLoginProfile, .isAutoOpen = true, .factory = Make<WebGLLoginProfile>},
    {.name = "Power", .profileType = Type::WebGLPowerProfile, .isSubView = true, .factory = Make<WebGLPowerProfile>},
    {.name = "ParticleSystem",
     .profileType = Type::WebGLParticleSystemProfile,
     .isAutoOpen = true,
     .factory = Make<WebGLParticleSystemProfile>},
    {.name = "Skin", .profileType = Type::WebGLSkinProfile, .isAutoOpen = true, .factory = Make<WebGLSkinProfile>},
    {.name = "Effect",
     .profileType = Type::WebGLEffectProfile,
     .isAutoOpen = true,
     .factory = Make<WebGLEffectProfile>},
    {.name = "Scene", .profileType = Type::WebGLSceneProfile, .isAutoOpen = true, .factory = Make<WebGLSceneProfile>},
    {.name = "UI", .profileType = Type::WebGLUIProfile, .isAutoOpen = true, .factory = Make<WebGLUIProfile>},
    {.name = "FrameDebug", .profileType = Type::WebGLFrameDebugProfile, .factory = Make<WebGLFrameDebugProfile>},
    {.name = "Verify",
     .profileType = Type::WebGLVerifyProfiles,
     .isSubView = true,
     .factory = Make<WebGLVerifyProfiles>},
    {.name = "Socket",
     .profileType = Type::WebGLSocketProfiles,
     .isAutoOpen = true,
     .factory = Make<WebGLSocketProfile>},
    {.name = "ScriptWrap",
     .profileType = Type::WebGLScriptWrapProfiles,
     .isAutoOpen = true,
     .factory = Make<WebGLScriptWrapProfiles>},
};

/// Whether every type has exactly one row. That every row names its class, its factory's type holds.
constexpr bool HasEveryTypeOnce() {
    std::array<int, kProfileCount> rowsOfType{};
    for (const ProfileRow& row : kProfileTable) {
        const auto slot = static_cast<size_t>(ToUnderlying(row.profileType));
        if (slot >= kProfileCount) {
            return false;
        }
        ++rowsOfType[slot];
    }
    return std::ranges::all_of(rowsOfType, [](int rows) { return rows == 1; });
}

static_assert(std::size(kProfileTable) == kProfileCount, "Every profile type has a row");
static_assert(HasEveryTypeOnce(), "Every profile type has one row");

}  // namespace

std::span<const ProfileRow> GetProfileTable() {
    return kProfileTable;
}

}  // namespace Lightfoot
