/*
 * Ties each profile type to a button name, its start and panel flags, and a function that makes
 * its class, all in one constant table. GetProfileTable hands the table out as a span:
 * RegisterProfiles takes the factories from it, and ProfileWindow takes the names and flags. The
 * checks below the table run during compilation, so adding a type to the enumeration also means
 * adding a row here.
 */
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

// Relies on MaxCount standing last in an enumeration that counts up from zero without gaps,
// because the type's number serves as an array index below.
constexpr size_t kProfileCount = ToUnderlying(WebGLProfileType::MaxCount);

// Gives every profile class a creator of the same signature. A row stores the function and not an
// object, so the table can be a compile-time constant and no profile exists until its factory is
// called.
template <class Profile>
std::unique_ptr<WebGLBaseProfile> Make() {
    return std::make_unique<Profile>();
}

// The name is spelt by the same word that names the class made, so that the two cannot disagree.
#define PROFILE_CLASS(Profile) ProfileFactory(Make<Profile>, #Profile)

using Type = WebGLProfileType;

// A flag that a row leaves out is false: CpuProfile neither starts by itself nor has a panel.
// LuaProfile is the only row with both flags, which StartGame handles specially. Rows are matched
// by profileType, not by spelling, so the type WebGLSocketProfiles can go with the class
// WebGLSocketProfile. Moving a row moves its button and its turn in the automatic starts.
constexpr ProfileRow kProfileTable[] = {
    {.name = "ErrorLog",
     .profileType = Type::WebGLErrorLogProfile,
     .isAutoOpen = true,
     .factory = PROFILE_CLASS(WebGLErrorLogProfile)},
    {.name = "LuaProfile",
     .profileType = Type::WebGLLuaProfile,
     .isAutoOpen = true,
     .isSubView = true,
     .factory = PROFILE_CLASS(WebGLLuaProfile)},
    {.name = "FpsProfile",
     .profileType = Type::WebGLFpsProfile,
     .isAutoOpen = true,
     .factory = PROFILE_CLASS(WebGLFpsProfile)},
    {.name = "CpuProfile", .profileType = Type::WebGLCpuProfile, .factory = PROFILE_CLASS(WebGLCpuProfile)},
    {.name = "GLRenderInfo",
     .profileType = Type::WebGLGLRenderInfoProfile,
     .isAutoOpen = true,
     .factory = PROFILE_CLASS(WebGLGLRenderInfoProfile)},
    {.name = "MemProfile",
     .profileType = Type::WebGLMemoryProfile,
     .isAutoOpen = true,
     .factory = PROFILE_CLASS(WebGLMemoryProfile)},
    {.name = "Download",
     .profileType = Type::WebGLDownloadProfile,
     .isAutoOpen = true,
     .factory = PROFILE_CLASS(WebGLDownloadProfile)},
    {.name = "Load",
     .profileType = Type::WebGLLoadProfile,
     .isAutoOpen = true,
     .factory = PROFILE_CLASS(WebGLLoadProfile)},
    {.name = "AssetBundle",
     .profileType = Type::WebGLABProfile,
     .isAutoOpen = true,
     .factory = PROFILE_CLASS(WebGLABProfile)},
    {.name = "Asset",
     .profileType = Type::WebGLAssetProfile,
     .isAutoOpen = true,
     .factory = PROFILE_CLASS(WebGLAssetProfile)},
    {.name = "GameObject",
     .profileType = Type::WebGLGoProfile,
     .isAutoOpen = true,
     .factory = PROFILE_CLASS(WebGLGoProfile)},
    {.name = "Login",
     .profileType = Type::WebGLLoginProfile,
     .isAutoOpen = true,
     .factory = PROFILE_CLASS(WebGLLoginProfile)},
    {.name = "Power",
     .profileType = Type::WebGLPowerProfile,
     .isSubView = true,
     .factory = PROFILE_CLASS(WebGLPowerProfile)},
    {.name = "ParticleSystem",
     .profileType = Type::WebGLParticleSystemProfile,
     .isAutoOpen = true,
     .factory = PROFILE_CLASS(WebGLParticleSystemProfile)},
    {.name = "Skin",
     .profileType = Type::WebGLSkinProfile,
     .isAutoOpen = true,
     .factory = PROFILE_CLASS(WebGLSkinProfile)},
    {.name = "Effect",
     .profileType = Type::WebGLEffectProfile,
     .isAutoOpen = true,
     .factory = PROFILE_CLASS(WebGLEffectProfile)},
    {.name = "Scene",
     .profileType = Type::WebGLSceneProfile,
     .isAutoOpen = true,
     .factory = PROFILE_CLASS(WebGLSceneProfile)},
    {.name = "UI", .profileType = Type::WebGLUIProfile, .isAutoOpen = true, .factory = PROFILE_CLASS(WebGLUIProfile)},
    {.name = "FrameDebug",
     .profileType = Type::WebGLFrameDebugProfile,
     .factory = PROFILE_CLASS(WebGLFrameDebugProfile)},
    {.name = "Verify",
     .profileType = Type::WebGLVerifyProfiles,
     .isSubView = true,
     .factory = PROFILE_CLASS(WebGLVerifyProfiles)},
    {.name = "Socket",
     .profileType = Type::WebGLSocketProfiles,
     .isAutoOpen = true,
     .factory = PROFILE_CLASS(WebGLSocketProfile)},
    {.name = "ScriptWrap",
     .profileType = Type::WebGLScriptWrapProfiles,
     .isAutoOpen = true,
     .factory = PROFILE_CLASS(WebGLScriptWrapProfiles)},
};

#undef PROFILE_CLASS

/// Whether every type has exactly one row. That every row names its class, its factory's type holds.
constexpr bool HasEveryTypeOnce() {
    // The braces set every count to zero, which the counting below depends on.
    std::array<int, kProfileCount> rowsOfType{};
    for (const ProfileRow& row : kProfileTable) {
        const auto slot = static_cast<size_t>(ToUnderlying(row.profileType));
        // Tested before the array is indexed. MaxCount itself is refused here, and a negative
        // number would be too, since the cast turns it into a very large one.
        if (slot >= kProfileCount) {
            return false;
        }
        ++rowsOfType[slot];
    }
    // A count of 0 is a missing type and 2 a repeated one. If the Socket row named the Skin type
    // by mistake, there would still be 22 rows, but Skin would count 2 and Socket 0, so only this
    // test would notice.
    return std::ranges::all_of(rowsOfType, [](int rows) { return rows == 1; });
}

static_assert(std::size(kProfileTable) == kProfileCount, "Every profile type has a row");
static_assert(HasEveryTypeOnce(), "Every profile type has one row");

}  // namespace

// The span points at an array with static storage, so callers may keep it, and the names in it,
// for as long as the program runs.
std::span<const ProfileRow> GetProfileTable() {
    return kProfileTable;
}

}  // namespace Lightfoot
