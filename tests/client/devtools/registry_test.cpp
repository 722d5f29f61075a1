/*
 * Drives the static profile registry through its hooks and reads back what it holds. The collector
 * action, the profile mode and the profiles made so far are shared by the whole process, so a test
 * that changes them puts them back before it ends. Handles to profiles serve as probes: one turns
 * false when the registry discards its profile.
 */
#include <gmock/gmock.h>

#include "client/devtools/profiling/profiling_registration.h"
#include "client/devtools/profiling/webgl_fps_profile.h"
#include "client/shell/profiling/webgl_profiles.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;

TEST(ProfileRegistryTest, TheCollectorIsAskedForTheHeapAndToggledAndIsOptional) {
    EXPECT_EQ(WebGLProfiles::GetLuaMem(), 0.0);
    WebGLProfiles::SetLuaGCState(false);

    std::vector<std::string> options;
    WebGLProfiles::SetLuaCollectgarbageAction([&](std::string_view option) {
        options.emplace_back(option);
        return 2048.0;
    });
    EXPECT_EQ(WebGLProfiles::GetLuaMem(), 2048.0);
    WebGLProfiles::SetLuaGCState(false);
    WebGLProfiles::SetLuaGCState(true);
    // The action captures the local options by reference, so it has to be taken out before that
    // vector goes.
    WebGLProfiles::SetLuaCollectgarbageAction(nullptr);
    EXPECT_THAT(options, ElementsAre("count", "stop", "restart"));
}

TEST(ProfileRegistryTest, ClassNamesComeFromTheTypeAndAStopDiscardsEveryProfile) {
    RegisterProfiles();
    EXPECT_EQ(WebGLProfiles::GetClassName(WebGLProfileType::WebGLSocketProfiles), "SrpEngine.WebGL.WebGLSocketProfile");
    EXPECT_EQ(WebGLProfiles::GetClassName(WebGLProfileType::WebGLLuaProfile), "SrpEngine.WebGL.WebGLLuaProfile");

    // Outside profile mode a hook changes nothing, and a profile asked for is made closed.
    WebGLProfiles::OnLuaUpdateBegin();
    const Handle<WebGLBaseProfile> outside = &WebGLProfiles::GetProfile(WebGLProfileType::WebGLFpsProfile);
    EXPECT_NE(dynamic_cast<WebGLFpsProfile*>(outside.Get()), nullptr);
    EXPECT_FALSE(outside->IsOpen());

    WebGLProfiles::OpenProfile();
    // Opening profile mode discards the profile made outside it, so a reference fetched earlier
    // must be fetched again.
    EXPECT_FALSE(outside);
    const Handle<WebGLBaseProfile> opened = &WebGLProfiles::GetProfile(WebGLProfileType::WebGLFpsProfile);
    WebGLProfiles::OnGameStop();
    EXPECT_FALSE(WebGLProfiles::IsOpenProfile());
    EXPECT_FALSE(opened);
}

TEST(ProfileRegistryTest, RegistrationGivesEveryTypeAProfileThatRecords) {
    RegisterProfiles();
    for (int slot = 0; slot < ToUnderlying(WebGLProfileType::MaxCount); ++slot) {
        // GetProfile makes the profile on request, and typeid on the reference gives the class of
        // the object, not the declared base.
        const WebGLBaseProfile& profile = WebGLProfiles::GetProfile(WebGLProfileType{slot});
        // The base class is what the registry falls back on for a type without a class: it records nothing.
        EXPECT_NE(typeid(profile), typeid(WebGLBaseProfile)) << EnumName(WebGLProfileType{slot});
    }
    WebGLProfiles::OnGameStop();
}

}  // namespace
}  // namespace Lightfoot
