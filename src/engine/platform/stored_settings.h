#pragma once

#include <string>
#include <string_view>

#include "base/files.h"

namespace Vellum {

/// The player's small values that outlast the process. A key holds one integer, float or string, and reading it as
/// another kind gives the fallback, except that an integer also reads as a float. Main thread only.
class StoredSettings {
public:
    /// Loads the file and saves to it from now on. Of a damaged file, what precedes the damage is kept. A file that is
    /// there but cannot be read is logged and left as it is: nothing is saved over it until the next Open.
    static void Open(const Path& file);

    /// Saves, and forgets the values and the file.
    static void Close();

    /// Writes what has changed since the last save over the file as it stands now, under the file's lock, so that what
    /// other processes on the same data folder saved meanwhile stays; the values are then the file's. A failure, a
    /// kill or a power cut on the way leaves the previous save whole; a failure is logged, and the next save tries
    /// again.
    static bool Save();

    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static std::string GetString(std::string_view key, std::string_view fallback = {});

    /// Storing the value that the key holds already, while this client has no change of the key waiting to be saved,
    /// is no change: the client did not choose the value, and saving it would undo what another client saved meanwhile.
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    /// Stores an integer or a float when the text reads as one, else the text.
    static void SetFromText(std::string_view key, std::string_view text);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
};

}  // namespace Vellum
