#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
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
/// The same, and when nothing comes, `error` says why: no_such_file_or_directory when there is no file, anything else
/// when there is one that cannot be read (is_a_directory for a folder), which a caller should not take for no file.
std::optional<Bytes> ReadFile(const Path& path, std::error_code& error);
std::optional<std::string> ReadTextFile(const Path& path);

/// The same as ReadFile, but mapped into memory read-only instead of copied into a fresh buffer, which saves touching
/// as much new memory and lets the pages that are never read stay out of memory. For files that are replaced whole,
/// as WriteFile does, never changed in place: the mapping keeps what the file held when it was mapped, but a file cut
/// short under it by another program would fault when the lost part is read.
std::optional<SharedBytes> MapFile(const Path& path);

struct WriteOptions {
    /// Syncs the content to the disk before the rename and the folder after it, and each folder that the write creates
    /// into the one that holds it, so that a power cut or a crash of the system leaves the old file or the new one,
    /// whole, never an empty or a torn one, nor a new folder without its file. It costs a wait for the disk: for files
    /// that nothing checks when it reads them, not for a cache that is checked on use. When only the folder's sync
    /// fails, the new content is in place, and the error is reported all the same.
    bool isSynced = false;
};

/// Creates missing folders, writes under a temporary name and renames, so that neither a reader nor the next start
/// after a kill finds half a file. A failure leaves the old content in place, a failure to close the temporary
/// included, which is where a network file system reports what it could not store. The temporary is created new, under
/// a name that no other writer has open, whichever process or container it runs in.
WriteResult WriteFile(const Path& path, ByteSpan content, WriteOptions options = {});
WriteResult WriteTextFile(const Path& path, std::string_view content, WriteOptions options = {});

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
/// the middle of a write: those that nobody has written to for an hour. A process id in the name says nothing here,
/// since a writer in another container may have any. Newer temporaries, every other name and whatever a symbolic link
/// leads to stay. Returns how many went.
int RemoveLeftoverTemporaries(const Path& folder);

/// Removes the folder and everything below it, files without write permission included, deepest first. A symbolic
/// link is removed itself and never followed, so nothing outside the folder is touched. An entry that cannot be removed
/// is reported with its reason and the rest goes on; its folders then stay. True when the folder is gone.
bool RemoveFolderTree(const Path& folder, const std::function<void(const Path&, const std::string& reason)>& onFailure);

/// The one way to make a path from outside text. Gives nothing unless the result lies below `root`: the text may
/// not be absolute, hold a NUL, climb out with "..", or name the root itself.
std::optional<Path> JoinInside(const Path& root, std::string_view relative);

/// Where a path really leads: absolute, with each symbolic link along it followed as the system follows it, and the
/// names from the first that does not exist on taken as they stand, so that a link whose target is missing still
/// tells where a write through it would go. Nothing when the links lead round in a loop.
std::optional<Path> FindRealPath(const Path& path);

/// A symbolic link that leads out of the folders where a path may lie, and where it really leads (what the link
/// holds, when it leads nowhere).
struct LinkOut {
    Path link;
    Path target;
};

/// JoinInside checks a path by its names; this checks where they lead. Goes down from `root` to `path`, which lies
/// below it, one name at a time, and gives the first symbolic link whose real path lies outside every one of
/// `folders`, each taken by its own real path, so that a folder may itself be reached through a link. Nothing when
/// every link on the way stays inside them, and then so does the path. A link in the tree is no fault: a user may
/// keep a large folder on another disk. Whoever follows the path must only not leave the folders through one.
std::optional<LinkOut> FindLinkOut(const Path& root, const Path& path, std::span<const Path> folders);

/// Holds the lock of a file against every other FileLock of it, in other threads and in other processes that share
/// the folder, containers included, so that a change can be read, made and written back without losing another's.
/// WriteFile puts a new file under the name, which a lock of the file itself would not cover, so the lock is taken on
/// a file of its own beside it, "NAME.lock", which stays. Released when this goes. A thread that holds the lock and
/// asks for it again waits for ever, or for its patience.
class FileLock {
public:
    using Patience = std::chrono::milliseconds;
    static constexpr Patience kForEver = Patience::max();

    /// Waits until no other holder has the lock, or until the patience is over (then the error is timed_out),
    /// creating missing folders for its file, each synced into the one that holds it, as a synced write does.
    explicit FileLock(const Path& file, Patience patience = kForEver);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    /// Empty while the lock is held; otherwise why it could not be taken.
    const std::error_code& GetError() const { return error; }

    /// Whether the error says that no lock can be had here at all, rather than not now: a network file system without
    /// a lock service, a file system without locks, or a lock file on a read-only mount. A writer that must go on then
    /// writes without the lock.
    bool IsUnavailable() const;

    /// The file that the lock is taken on, which an error is about.
    const Path& GetLockPath() const { return lockFile; }

private:
    Path lockFile;
    int descriptor = -1;
    std::error_code error;
};

/// While one exists, the Nth lock from now (counted from 1, over all threads) fails with the error, as the system
/// would give it.
class LockFault {
public:
    LockFault(int nth, std::errc error);
    ~LockFault();
    LockFault(const LockFault&) = delete;
    LockFault& operator=(const LockFault&) = delete;
};

/// While one exists, the Nth write from now (counted from 1, over all threads) fails as on a full disk; for
/// Strike::FailedClose, the whole content is written but closing the temporary fails, as a network file system's
/// does when the server refuses what it was sent; for Strike::Kill, the process ends with SIGKILL once half of the
/// content is in the temporary file.
class WriteFault {
public:
    enum class Strike { FullDisk, FailedClose, Kill };

    explicit WriteFault(int nth, Strike strike = Strike::FullDisk);
    ~WriteFault();
    WriteFault(const WriteFault&) = delete;
    WriteFault& operator=(const WriteFault&) = delete;

    /// False while fewer than N writes were made, which ends a test that tries every N.
    bool HasStruck() const;
};

}  // namespace Base
