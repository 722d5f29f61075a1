#pragma once

#include <string>
#include <string_view>

#include "base/files.h"

namespace Vellum {

/// The player's small values that outlast the process. A key holds one integer, float or string, and reading it as
/// another kind gives the fallback, except that an integer also reads as a float. Main thread only.
class StoredSettings {
public:
    /// Loads the file and saves to it from now on. Of a damaged file, what precedes the damage is kept.
    static void Open(const Path& file);

    /// Saves, and forgets the values and the file.
    static void Close();

    /// Writes the file if anything has changed. A failure or a kill on the way leaves the previous save whole; a
    /// failure is logged, and the next save tries again.
    static bool Save();

    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static std::string GetString(std::string_view key, std::string_view fallback = {});

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    /// Stores an integer or a float when the text reads as one, else the text.
    static void SetFromText(std::string_view key, std::string_view text);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
};

}  // namespace Vellum
