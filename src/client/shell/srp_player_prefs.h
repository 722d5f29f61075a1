#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/prelude.h"

namespace Lightfoot {

/// Stored settings for services that do not know the host. The host layer fills the slots at start-up; until then
/// reading gives the default and writing does nothing.
class SRPPlayerPrefs {
public:
    using GetIntAction = std::function<int(std::string_view key, int defaultValue)>;
    using SetIntAction = std::function<void(std::string_view key, int value)>;
    using GetStringAction = std::function<std::string(std::string_view key, std::string_view defaultValue)>;
    using SetStringAction = std::function<void(std::string_view key, std::string_view value)>;

    static int GetInt(std::string_view key, int defaultValue) {
        return getIntAction ? getIntAction(key, defaultValue) : defaultValue;
    }

    static void SetInt(std::string_view key, int value) {
        if (setIntAction) {
            setIntAction(key, value);
        }
    }

    static inline GetIntAction getIntAction;
    static inline SetIntAction setIntAction;
    static inline GetStringAction getStringAction;
    static inline SetStringAction setStringAction;
};

}  // namespace Lightfoot
