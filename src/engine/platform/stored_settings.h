#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "base/files.h"

namespace Vellum {

/// The player's small values that outlast the process. A key holds one integer, float or string, and reading it as
/// another kind gives the fallback, except that an integer also reads as a float. Main thread only; the saves are
/// written on a thread of their own, so that the frame never waits for the disk or for another client's lock.
class StoredSettings {
public:
    /// Loads the file and saves to it from now on. Of a damaged file, what precedes the damage is kept, and the file
    /// itself is kept beside it before the first save over it. A file that is there but cannot be read is logged and
    /// left as it is: nothing is saved over it until the next Open.
    static void Open(const Path& file);

    /// Saves, waits a few seconds at most for the saves to be written, and forgets the values and the file.
    static void Close();

    /// Hands what has changed since the last save to the writer and returns. The writer applies it to the file as it
    /// stands then, under the file's lock, so that what other processes on the same data folder saved meanwhile stays;
    /// once Update has taken the result in, the values are the file's. Saves are written in the order they were asked
    /// for. A failure, a kill or a power cut on the way leaves the previous save whole; a failure is logged and keeps
    /// the changes for the next save, as does a lock that another client holds for longer than a second. True when the
    /// save was taken on, or nothing was to be saved; false when the file could not be read, so nothing is saved.
    static bool Save();

    /// Waits until the saves asked for so far are written or have failed, for the patience at most; then Update.
    /// True when they are done.
    static bool WaitForSaves(std::chrono::milliseconds patience);

    /// Once a save is written, takes in the file's values as it left them, keys of other clients included. Each frame.
    static void Update();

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
