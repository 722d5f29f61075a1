#pragma once

#include <string>
#include <string_view>

#include "base/prelude.h"

namespace Lightfoot {

/// The client's stored settings, as its host allows them. A web page stores nothing and answers the defaults; the
/// WeChat host stores nothing and answers zero or the empty text. Main thread only.
class WebGLPlayerPrefs {
public:
    /// Puts itself behind SRPPlayerPrefs.
    static void Initialize();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void Save();

    /// For the profiler: the calls, and the bytes of numbers and UTF-16 units of texts that have passed.
    static inline int totalTimes = 0;
    static inline int totalSize = 0;
};

}  // namespace Lightfoot
