#include "base/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <iterator>
#include <thread>
#include <utility>

#include <fmt/format.h>

namespace Base {
namespace {

constexpr mode_t kNewFileMode = 0644;

/// A write moves its temporary's time on as it goes, so one that nobody has touched for this long was left behind.
constexpr std::chrono::hours kLeftoverAge{1};

/// A name that exists already is passed over for the next; so many taken in a row means that something else is wrong.
constexpr int kTemporaryNameTries = 100;

constexpr std::string_view kLockSuffix = ".lock";

/// As many links as the system follows in one path before it gives up on a loop.
constexpr int kMaxLinksFollowed = 40;

/// A process in another container may have the same id, so each process counts its temporaries from a start of its
/// own, and the two seldom try the same name. Creating the file exclusively is what keeps them apart.
unsigned GetFirstTemporaryCount() {
    unsigned count = 0;
    if (getrandom(&count, sizeof count, GRND_NONBLOCK) != sizeof count) {
        count = 0;
    }
    return count;
}

/// A fault's countdown: the call that takes it from 1 to 0 fails.
using Countdown = std::atomic<int>;

Countdown writesUntilFault = 0;
std::atomic<WriteFault::Strike> faultStrike = WriteFault::Strike::FullDisk;
Countdown locksUntilFault = 0;
std::atomic<int> faultLockError = 0;
std::atomic<unsigned> temporaryCount = GetFirstTemporaryCount();

/// A temporary file is named ".PID-COUNT.tmp" after the process that writes it.
constexpr std::string_view kTemporaryPrefix = ".";
constexpr std::string_view kTemporarySuffix = ".tmp";

class OpenFile {
public:
    OpenFile(const Path& path, int flags) : descriptor(open(path.c_str(), flags | O_CLOEXEC, kNewFileMode)) {}
    ~OpenFile() { Close(); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    bool IsOpen() const { return descriptor >= 0; }

    /// Why the close failed, if it did. The descriptor is gone either way, an interrupted close included.
    std::error_code Close();

    int descriptor;
};

std::error_code LastError() {
    return {errno, std::generic_category()};
}

std::error_code OpenFile::Close() {
    if (!IsOpen() || close(std::exchange(descriptor, -1)) == 0) {
        return {};
    }
    return LastError();
}

/// Repeats a read or a write until `size` bytes have passed.
template <class Transfer, class Byte>
std::error_code TransferAll(Transfer transfer, const OpenFile& file, Byte* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t count = transfer(file.descriptor, data + done, size - done);
        if (count > 0) {
            done += static_cast<size_t>(count);
        } else if (count == 0) {
            return std::make_error_code(std::errc::io_error);
        } else if (errno != EINTR) {
            return LastError();
        }
    }
    return {};
}

/// The size of a plain file that is open for reading; for anything else nothing, and why.
std::optional<size_t> SizeOfPlainFile(const OpenFile& file, std::error_code& error) {
    struct stat status{};
    if (!file.IsOpen() || fstat(file.descriptor, &status) != 0) {
        error = LastError();
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        error = std::make_error_code(S_ISDIR(status.st_mode) ? std::errc::is_a_directory : std::errc::invalid_argument);
        return std::nullopt;
    }
    return static_cast<size_t>(status.st_size);
}

/// Without O_NONBLOCK, opening a pipe would wait for its writer.
constexpr int kReadFlags = O_RDONLY | O_NONBLOCK;

template <class Buffer>
std::optional<Buffer> ReadWhole(const Path& path, std::error_code& error) {
    const OpenFile file(path, kReadFlags);
    const std::optional<size_t> size = SizeOfPlainFile(file, error);
    if (!size) {
        return std::nullopt;
    }
    Buffer content(*size, 0);
    if ((error = TransferAll(read, file, content.data(), content.size()))) {
        return std::nullopt;
    }
    return content;
}

bool IsFaultDue(Countdown& countdown) {
    int remaining = countdown;
    while (remaining > 0 && !countdown.compare_exchange_weak(remaining, remaining - 1)) {
    }
    return remaining == 1;
}

/// The fault that strikes this write, if one does.
std::optional<WriteFault::Strike> TakeWriteFault() {
    return IsFaultDue(writesUntilFault) ? std::optional(faultStrike.load()) : std::nullopt;
}

std::error_code WriteContent(const OpenFile& file, ByteSpan content, WriteOptions options,
                             std::optional<WriteFault::Strike> fault) {
    if (fault == WriteFault::Strike::Kill) {
        TransferAll(write, file, content.data(), content.size() / 2);
        raise(SIGKILL);
    }
    if (fault == WriteFault::Strike::FullDisk) {
        return std::make_error_code(std::errc::no_space_on_device);
    }
    if (const std::error_code error = TransferAll(write, file, content.data(), content.size())) {
        return error;
    }
    if (options.isSynced && fsync(file.descriptor) != 0) {
        return LastError();
    }
    return {};
}

Path GetTemporaryPath(const Path& folder) {
    return folder / fmt::format("{}{}-{}{}", kTemporaryPrefix, getpid(), temporaryCount++, kTemporarySuffix);
}

/// Writes the content into a temporary of its own in the folder, and names it in `temporary` once it has created it:
/// a name that exists already may be another writer's, which is neither written nor removed.
std::error_code WriteTemporary(const Path& folder, ByteSpan content, WriteOptions options, Path& temporary) {
    for (int tries = 0; tries < kTemporaryNameTries; ++tries) {
        const Path candidate = GetTemporaryPath(folder);
        OpenFile file(candidate, O_WRONLY | O_CREAT | O_EXCL);
        if (file.IsOpen()) {
            temporary = candidate;
            const std::optional<WriteFault::Strike> fault = TakeWriteFault();
            const std::error_code written = WriteContent(file, content, options, fault);
            // A network file system may send the content only now, and say here that it was not stored.
            std::error_code closed = file.Close();
            if (fault == WriteFault::Strike::FailedClose) {
                closed = std::make_error_code(std::errc::io_error);
            }
            return written ? written : closed;
        }
        if (errno != EEXIST) {
            return LastError();
        }
    }
    return std::make_error_code(std::errc::file_exists);
}

std::error_code SyncFolder(const Path& folder) {
    const OpenFile opened(folder.empty() ? Path(".") : folder, O_RDONLY | O_DIRECTORY);
    if (!opened.IsOpen()) {
        return LastError();
    }
    // A file system that cannot sync a folder says EINVAL; it keeps its folders in its own way.
    if (fsync(opened.descriptor) != 0 && errno != EINVAL) {
        return LastError();
    }
    return {};
}

/// Creates the folder and those missing above it. `created` gets the folders that were missing, the highest first.
std::error_code CreateFolders(const Path& folder, std::vector<Path>& created) {
    std::error_code error;
    for (Path missing = folder; !missing.empty() && !std::filesystem::exists(missing, error) && !error;
         missing = missing.parent_path()) {
        created.insert(created.begin(), missing);
        if (missing == missing.parent_path()) {
            break;
        }
    }
    std::filesystem::create_directories(folder, error);
    return error;
}

/// Syncs each folder that holds one of the created folders, so that the new folders outlast a power cut too.
std::error_code SyncIntoParents(const std::vector<Path>& created) {
    for (const Path& folder : created) {
        if (const std::error_code error = SyncFolder(folder.parent_path())) {
            return error;
        }
    }
    return {};
}

bool IsDecimal(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char letter) { return letter >= '0' && letter <= '9'; });
}

/// Whether the name is one that WriteFile gives its temporaries.
bool IsTemporaryName(std::string_view name) {
    if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) {
        return false;
    }
    name.remove_prefix(kTemporaryPrefix.size());
    name.remove_suffix(kTemporarySuffix.size());
    const size_t dash = name.find('-');
    const std::string_view writer = name.substr(0, dash);
    pid_t id = 0;
    return dash != std::string_view::npos && IsDecimal(writer) && IsDecimal(name.substr(dash + 1)) &&
           std::from_chars(writer.data(), writer.data() + writer.size(), id).ec == std::errc() && id > 0;
}

bool IsLeftOver(const std::filesystem::directory_entry& entry) {
    std::error_code error;
    const auto written = entry.last_write_time(error);
    return !error && std::chrono::file_clock::now() - written >= kLeftoverAge;
}

}  // namespace

bool FileExists(const Path& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

std::optional<Bytes> ReadFile(const Path& path) {
    std::error_code ignored;
    return ReadWhole<Bytes>(path, ignored);
}

std::optional<Bytes> ReadFile(const Path& path, std::error_code& error) {
    error.clear();
    return ReadWhole<Bytes>(path, error);
}

std::optional<std::string> ReadTextFile(const Path& path) {
    std::error_code ignored;
    return ReadWhole<std::string>(path, ignored);
}

std::optional<SharedBytes> MapFile(const Path& path) {
    const OpenFile file(path, kReadFlags);
    std::error_code ignored;
    const std::optional<size_t> size = SizeOfPlainFile(file, ignored);
    if (!size) {
        return std::nullopt;
    }
    if (*size == 0) {
        // Nothing can be mapped.
        return SharedBytes();
    }
    // Read-only and private: nothing in this process can change the file through it. It outlives the descriptor.
    void* const start = mmap(nullptr, *size, PROT_READ, MAP_PRIVATE, file.descriptor, 0);
    if (start == MAP_FAILED) {
        return std::nullopt;
    }
    const std::shared_ptr<const void> mapping(
        start, [size = *size](const void* mapped) { munmap(const_cast<void*>(mapped), size); });
    return SharedBytes(mapping, ByteSpan(static_cast<const uint8_t*>(start), *size));
}

WriteResult WriteFile(const Path& path, ByteSpan content, WriteOptions options) {
    const Path folder = path.parent_path();
    Path temporary;

    std::error_code error = WriteTemporary(folder, content, options, temporary);
    if (error == std::errc::no_such_file_or_directory && temporary.empty()) {
        std::vector<Path> created;
        error = CreateFolders(folder, created);
        if (!error && options.isSynced) {
            error = SyncIntoParents(created);
        }
        if (!error) {
            error = WriteTemporary(folder, content, options, temporary);
        }
    }
    if (!error) {
        std::filesystem::rename(temporary, path, error);
    }
    if (error) {
        if (!temporary.empty()) {
            RemoveFile(temporary);
        }
        return {error};
    }
    // After the rename the temporary's name is free for other writers, so nothing may remove it any more.
    return {options.isSynced ? SyncFolder(folder) : std::error_code()};
}

WriteResult WriteTextFile(const Path& path, std::string_view content, WriteOptions options) {
    return WriteFile(path, AsBytes(content), options);
}

bool RemoveFile(const Path& path) {
    return unlink(path.c_str()) == 0;
}

std::vector<FolderEntry> ListFolder(const Path& folder) {
    // Seconds from 1601-01-01 to 1970-01-01, in ticks of 100 ns.
    constexpr int64_t kUnixEpochTicks = 116444736000000000;
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
    std::vector<FolderEntry> entries;
    std::error_code error;
    for (auto entry = std::filesystem::directory_iterator(folder, error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        FolderEntry& listed = entries.emplace_back();
        listed.path = entry->path();
        std::error_code statError;
        listed.isFolder = entry->is_directory(statError);
        listed.isLink = entry->is_symlink(statError);
        const auto written = std::filesystem::last_write_time(listed.path, statError);
        if (!statError) {
            const auto sinceUnixEpoch = std::chrono::file_clock::to_sys(written).time_since_epoch();
            listed.lastWriteTicks = std::chrono::duration_cast<Ticks>(sinceUnixEpoch).count() + kUnixEpochTicks;
        }
    }
    return entries;
}

bool RemoveFolderTree(const Path& folder,
                      const std::function<void(const Path&, const std::string& reason)>& onFailure) {
    bool isEmptied = true;
    for (const FolderEntry& entry : ListFolder(folder)) {
        // A link goes as a file does: removing it never reaches what it leads to.
        if (entry.isFolder && !entry.isLink) {
            isEmptied = RemoveFolderTree(entry.path, onFailure) && isEmptied;
            continue;
        }
        // Removing a name needs only the folder's permission, so a file without write permission goes as well.
        std::error_code error;
        if (!std::filesystem::remove(entry.path, error) && error) {
            onFailure(entry.path, error.message());
            isEmptied = false;
        }
    }
    if (!isEmptied) {
        return false;
    }
    std::error_code error;
    if (!std::filesystem::remove(folder, error) && error) {
        onFailure(folder, error.message());
        return false;
    }
    return true;
}

int RemoveLeftoverTemporaries(const Path& folder) {
    int count = 0;
    std::error_code error;
    // Symbolic links to folders are not followed, so nothing outside the folder is touched.
    for (auto entry = std::filesystem::recursive_directory_iterator(
             folder, std::filesystem::directory_options::skip_permission_denied, error);
         !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        std::error_code unknownType;
        if (IsTemporaryName(entry->path().filename().native()) &&
            entry->symlink_status(unknownType).type() == std::filesystem::file_type::regular && IsLeftOver(*entry) &&
            RemoveFile(entry->path())) {
            ++count;
        }
    }
    return count;
}

std::optional<Path> JoinInside(const Path& root, std::string_view relative) {
    if (relative.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    const Path normal = Path(relative).lexically_normal();
    if (normal.empty() || normal.is_absolute() || *normal.begin() == ".." || *normal.begin() == ".") {
        return std::nullopt;
    }
    return root / normal;
}

std::optional<Path> FindRealPath(const Path& path) {
    std::error_code error;
    const Path absolute = std::filesystem::absolute(path, error);
    if (error) {
        return std::nullopt;
    }
    // The names still to walk, the next one last: a link puts the names that it holds in its place.
    std::vector<Path> names(absolute.begin(), absolute.end());
    std::ranges::reverse(names);
    Path real;
    int linksLeft = kMaxLinksFollowed;
    while (!names.empty()) {
        Path name = std::move(names.back());
        names.pop_back();
        if (name.has_root_directory()) {
            real = std::move(name);
            continue;
        }
        if (name.empty() || name == ".") {
            continue;
        }
        // What is walked so far holds no link, so its parent is where ".." really leads.
        if (name == "..") {
            real = real.parent_path();
            continue;
        }
        Path next = real / name;
        if (!std::filesystem::is_symlink(next, error)) {
            real = std::move(next);
            continue;
        }
        const Path target = std::filesystem::read_symlink(next, error);
        if (error || --linksLeft < 0) {
            return std::nullopt;
        }
        names.insert(names.end(), std::make_reverse_iterator(target.end()), std::make_reverse_iterator(target.begin()));
    }
    return real;
}

std::optional<LinkOut> FindLinkOut(const Path& root, const Path& path, std::span<const Path> folders) {
    std::vector<Path> realFolders;
    for (const Path& folder : folders) {
        if (std::optional<Path> real = FindRealPath(folder)) {
            realFolders.push_back(std::move(*real));
        }
    }
    const auto liesInside = [&](const Path& real) {
        return std::ranges::any_of(realFolders, [&](const Path& folder) {
            return std::mismatch(folder.begin(), folder.end(), real.begin(), real.end()).first == folder.end();
        });
    };
    Path walked = root;
    for (const Path& name : path.lexically_relative(root)) {
        if (name.empty() || name == ".") {
            continue;
        }
        walked /= name;
        std::error_code error;
        if (!std::filesystem::is_symlink(walked, error)) {
            continue;
        }
        if (const std::optional<Path> real = FindRealPath(walked); !real || !liesInside(*real)) {
            return LinkOut{walked, real ? *real : std::filesystem::read_symlink(walked, error)};
        }
    }
    return std::nullopt;
}

namespace {

/// Between two tries of a lock that another holds, a waiter that has a patience sleeps for at first this long, and
/// twice as long after each try up to the most, so that a short hold costs little and a long one few tries.
constexpr FileLock::Patience kFirstLockRetry{1};
constexpr FileLock::Patience kLongestLockRetry{16};

/// Opens the lock file to lock it. A network file system locks all the file's bytes, which needs the file open for
/// writing. A lock file that another user made, or one on a mount that is read-only, may be open to reading only, which
/// is enough to lock on a local disk.
int OpenLockFile(const Path& lockFile) {
    const int opened = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kNewFileMode);
    if (opened >= 0 || (errno != EACCES && errno != EROFS)) {
        return opened;
    }
    const int refused = errno;
    const int readable = open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (readable < 0) {
        errno = refused;
    }
    return readable;
}

/// Locks the open lock file, as flock does, within the patience; a lock fault stands in for the system's answer.
int Lock(int descriptor, FileLock::Patience patience) {
    if (IsFaultDue(locksUntilFault)) {
        errno = faultLockError;
        return -1;
    }
    if (patience == FileLock::kForEver) {
        return flock(descriptor, LOCK_EX);
    }
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (FileLock::Patience retry = kFirstLockRetry;; retry = std::min(retry * 2, kLongestLockRetry)) {
        if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            return 0;
        }
        if (errno != EWOULDBLOCK) {
            return -1;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            errno = ETIMEDOUT;
            return -1;
        }
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(retry, deadline - now));
    }
}

}  // namespace

FileLock::FileLock(const Path& file, Patience patience) : lockFile(Path(file) += kLockSuffix) {
    descriptor = OpenLockFile(lockFile);
    if (descriptor < 0 && errno == ENOENT) {
        // The synced write that the lock is for finds the folders made, so they are synced here as it would sync them.
        std::vector<Path> created;
        error = CreateFolders(lockFile.parent_path(), created);
        error = error ? error : SyncIntoParents(created);
        descriptor = error ? -1 : OpenLockFile(lockFile);
    }
    if (descriptor < 0) {
        error = error ? error : LastError();
        return;
    }
    // A lock belongs to the open file, not to the process, so two threads with a lock of their own exclude each other.
    while (Lock(descriptor, patience) != 0) {
        if (errno != EINTR) {
            error = LastError();
            close(std::exchange(descriptor, -1));
            return;
        }
    }
}

FileLock::~FileLock() {
    if (descriptor >= 0) {
        close(descriptor);
    }
}

bool FileLock::IsUnavailable() const {
    return error == std::errc::no_lock_available || error == std::errc::operation_not_supported ||
           error == std::errc::invalid_argument || error == std::errc::read_only_file_system;
}

LockFault::LockFault(int nth, std::errc error) {
    faultLockError = static_cast<int>(error);
    locksUntilFault = nth;
}

LockFault::~LockFault() {
    locksUntilFault = 0;
}

WriteFault::WriteFault(int nth, Strike strike) {
    faultStrike = strike;
    writesUntilFault = nth;
}

WriteFault::~WriteFault() {
    writesUntilFault = 0;
}

bool WriteFault::HasStruck() const {
    return writesUntilFault == 0;
}

}  // namespace Base
