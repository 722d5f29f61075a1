#pragma once

#include <span>
#include <string_view>

#include "client/shell/profiling/webgl_profiles.h"

namespace Lightfoot {

/// The class that records a profile type, and its name. It has no empty form, so that a row that leaves it out does
/// not build.
struct ProfileFactory {
    constexpr ProfileFactory(WebGLProfiles::Factory make, std::string_view className)
        : make(make), className(className) {}

    WebGLProfiles::Factory make;
    /// Without its namespace: "WebGLSocketProfile".
    std::string_view className;
};

/// One profile type as the developer tools build it: the class that the registry makes for its slot, and its button
/// in the profile window.
struct ProfileRow {
    /// The button's word, and the key by which the window finds the item.
    std::string_view name;
    WebGLProfileType profileType{};
    /// Started by the window once the start-up script has run.
    bool isAutoOpen = false;
    /// The profile has a panel of its own, which the button opens and closes.
    bool isSubView = false;
    ProfileFactory factory;
};

/// Every profile type once, in the order of the window's buttons, which is also that of the automatic starts. The
/// table is checked as it compiles: a type of the enumeration without its row, a type named twice, or a row without
/// its class does not build.
std::span<const ProfileRow> GetProfileTable();

}  // namespace Lightfoot
