#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/bytes.h"
#include "base/shared_bytes.h"

// Whole-file operations, callable from any thread. They neither throw nor log: the caller knows what the file is for.

namespace Base {

using Path = std::filesystem::path;

/// Tests true when the file was written, and otherwise says why it was not.
struct [[nodiscard]] WriteResult {
    std::error_code error;

    explicit operator bool() const { return !error; }
    std::string GetMessage() const { return error.message(); }
};

/// False for a folder too.
bool FileExists(const Path& path);

/// Nothing when the file is missing, unreadable or not a plain file.
std::optional<Bytes> ReadFile(const Path& path);
std::optional<std::string> ReadTextFile(const Path& path);

/// The same as ReadFile, but mapped into memory read-only instead of copied into a fresh buffer, which saves touching
/// as much new memory and lets the pages that are never read stay out of memory. For files that are replaced whole,
/// as WriteFile does, never changed in place: the mapping keeps what the file held when it was mapped, but a file cut
/// short under it by another program would fault when the lost part is read.
std::optional<SharedBytes> MapFile(const Path& path);

/// Creates missing folders, writes under a temporary name and renames, so that neither a reader nor the next start
/// after a kill finds half a file. A failure leaves the old content in place.
WriteResult WriteFile(const Path& path, ByteSpan content);
WriteResult WriteTextFile(const Path& path, std::string_view content);

/// True when there was a file and it is gone.
bool RemoveFile(const Path& path);

/// One entry of a folder. A symbolic link is listed as what it points to, and says that it is a link.
struct FolderEntry {
    Path path;
    bool isFolder = false;
    bool isLink = false;
    /// 100-nanosecond ticks since 1601-01-01 UTC, the form in which tools and stored files keep write times.
    int64_t lastWriteTicks = 0;
};

/// The folder's entries in the order in which the file system lists them; empty when it cannot be read.
std::vector<FolderEntry> ListFolder(const Path& folder);

/// Removes, at any depth below the folder, the temporary files that WriteFile leaves when its process is killed in
/// the middle of a write. Those of processes that still run, every other name and whatever a symbolic link leads to
/// stay. Returns how many went.
int RemoveLeftoverTemporaries(const Path& folder);

/// Removes the folder and everything below it, files without write permission included, deepest first. A symbolic
/// link is removed itself and never followed, so nothing outside the folder is touched. An entry that cannot be removed
/// is reported with its reason and the rest goes on; its folders then stay. True when the folder is gone.
bool RemoveFolderTree(const Path& folder, const std::function<void(const Path&, const std::string& reason)>& onFailure);

/// The one way to make a path from outside text. Gives nothing unless the result lies below `root`: the text may
/// not be absolute, hold a NUL, climb out with "..", or name the root itself.
std::optional<Path> JoinInside(const Path& root, std::string_view relative);

/// While one exists, the Nth write from now (counted from 1, over all threads) fails as on a full disk, or, for
/// Strike::Kill, ends the process with SIGKILL once half of the content is in the temporary file.
class WriteFault {
public:
    enum class Strike { FullDisk, Kill };

    explicit WriteFault(int nth, Strike strike = Strike::FullDisk);
    ~WriteFault();
    WriteFault(const WriteFault&) = delete;
    WriteFault& operator=(const WriteFault&) = delete;

    /// False while fewer than N writes were made, which ends a test that tries every N.
    bool HasStruck() const;
};

}  // namespace Base
