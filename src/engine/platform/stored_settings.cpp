#include "engine/platform/stored_settings.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/format.h"
#include "base/log.h"
#include "base/strings.h"

namespace Vellum {
namespace {

// The file holds the signature, a count, and for each entry its key, its kind and its value.
constexpr std::string_view kSignature = "LFS1";
enum class Kind : uint8_t { Int, Float, String };

/// A save waits this long for another client's lock, which is held only while it writes, before it leaves its changes
/// for the next save.
constexpr FileLock::Patience kLockPatience{1000};
/// Closing waits this long for the last save: the lock's patience and a slow disk's sync.
constexpr std::chrono::seconds kClosePatience{5};

/// A damaged file is kept under its name and this, then "-2", "-3"... when that is taken.
constexpr std::string_view kKeptSuffix = ".damaged";

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;
/// A value that was set, or none for a key that was deleted.
using Changes = std::map<std::string, std::optional<Value>, std::less<>>;

Value ReadValue(ByteReader& reader) {
    switch (reader.Read<Kind>()) {
        case Kind::Int:
            return reader.Read<int32_t>();
        case Kind::Float:
            return reader.Read<float>();
        case Kind::String:
            return std::string(reader.ReadString());
    }
    reader.Fail();
    return {};
}

void WriteValue(ByteWriter& writer, const Value& value) {
    if (const int* whole = std::get_if<int>(&value)) {
        writer.Write<Kind>(Kind::Int);
        writer.Write<int32_t>(*whole);
    } else if (const float* real = std::get_if<float>(&value)) {
        writer.Write<Kind>(Kind::Float);
        writer.Write<float>(*real);
    } else {
        writer.Write<Kind>(Kind::String);
        writer.WriteString(std::get<std::string>(value));
    }
}

bool Decode(ByteSpan bytes, Values& values) {
    ByteReader reader(bytes);
    if (reader.ReadText(kSignature.size()) != kSignature) {
        return false;
    }
    for (auto left = reader.Read<uint32_t>(); left > 0 && !reader.IsFailed(); --left) {
        const std::string_view key = reader.ReadString();
        Value value = ReadValue(reader);
        if (!reader.IsFailed()) {
            values.emplace(key, std::move(value));
        }
    }
    return !reader.IsFailed();
}

Bytes Encode(const Values& values) {
    ByteWriter writer;
    writer.WriteText(kSignature);
    writer.WriteCount<uint32_t>(values.size());
    for (const auto& [key, value] : values) {
        writer.WriteString(key);
        WriteValue(writer, value);
    }
    return writer.TakeBytes();
}

/// What a read of the file found.
struct FileRead {
    /// None when there is no file; of a damaged file, what precedes the damage.
    Values values;
    /// The file is there but could not be read.
    std::error_code error;
    /// The file's bytes when it is damaged or of another format, which a save keeps before it writes over them.
    std::optional<Bytes> damaged;
};

FileRead ReadValues(const Path& file) {
    FileRead read;
    std::optional<Bytes> bytes = ReadFile(file, read.error);
    if (!bytes) {
        if (read.error == std::errc::no_such_file_or_directory) {
            read.error.clear();
        }
        return read;
    }
    if (!Decode(*bytes, read.values)) {
        read.damaged = std::move(bytes);
    }
    return read;
}

void LogDamage(const Path& file, const FileRead& read) {
    Log::Error("The stored settings in {0} are damaged; {1} could be read", file.string(), read.values.size());
}

void Apply(const Changes& changes, Values& values) {
    for (const auto& [key, change] : changes) {
        if (change) {
            values.insert_or_assign(key, *change);
        } else {
            values.erase(key);
        }
    }
}

/// Puts the earlier changes under the later ones.
void PutUnder(Changes& later, Changes earlier) {
    if (later.empty()) {
        later = std::move(earlier);
        return;
    }
    later.merge(earlier);
}

/// Puts the later changes over the earlier ones.
void PutOver(Changes& earlier, Changes later) {
    later.merge(earlier);
    earlier = std::move(later);
}

/// Writes the saves on a thread of its own, one after the other, to the one file. The thread shares this with the
/// client through a shared pointer, so that a close which stops waiting for it frees nothing that it still uses.
struct Saves {
    explicit Saves(Path file) : file(std::move(file)) {}

    const Path file;

    std::mutex mutex;
    std::condition_variable changed;
    /// Handed on and not yet taken by the thread. A save that fails puts its changes back under those handed on since.
    Changes queued;
    /// Being written now; the client reads them, under the mutex, to see its values as they will be.
    Changes writing;
    /// A save was asked for since the thread last began one; a failed save waits for the next.
    bool isWanted = false;
    bool isWriting = false;
    bool isStopping = false;
    /// The file's values after the last save that was written, until the client takes them.
    std::optional<Values> saved;

    // Only the thread uses these.
    bool hasToldOfWait = false;
    bool hasToldOfNoLock = false;
    /// The damaged file that was kept last, so that a save that fails after keeping it does not keep it again.
    std::optional<Bytes> kept;
};

/// A name beside the file that nothing has.
Path GetFreeKeepPath(const Path& file) {
    const auto isTaken = [](const Path& path) {
        std::error_code unknown;
        return std::filesystem::symlink_status(path, unknown).type() != std::filesystem::file_type::not_found;
    };
    Path kept = Path(file) += kKeptSuffix;
    for (int number = 2; isTaken(kept); ++number) {
        kept = Path(file) += Format("{0}-{1}", kKeptSuffix, number);
    }
    return kept;
}

/// Keeps a damaged file under another name before a save writes over it. False, logged, when it cannot be kept.
bool KeepDamaged(Saves& saves, const FileRead& read) {
    if (saves.kept == read.damaged) {
        return true;
    }
    const Path kept = GetFreeKeepPath(saves.file);
    if (const WriteResult result = WriteFile(kept, *read.damaged, {.isSynced = true}); !result) {
        Log::Error(
            "The stored settings in {0} are damaged and could not be kept as {1} ({2}), so nothing is saved "
            "over them",
            saves.file.string(), kept.string(), result.GetMessage());
        return false;
    }
    Log::Error("The damaged stored settings in {0} are kept as {1}, and this save writes over them",
               saves.file.string(), kept.string());
    saves.kept = read.damaged;
    return true;
}

/// Applies the changes to the file under its lock, and gives the file's values then; nothing, logged, on a failure.
std::optional<Values> Write(Saves& saves, const Changes& changes) {
    // Another client may save between this one's reading and writing, and its change would be lost.
    const FileLock lock(saves.file, kLockPatience);
    if (lock.GetError() == std::errc::timed_out) {
        if (!std::exchange(saves.hasToldOfWait, true)) {
            Log::Error(
                "The stored settings wait for {0}, which another client holds for longer than a second; what "
                "changed is saved at the next save",
                lock.GetLockPath().string());
        }
        return std::nullopt;
    }
    if (lock.GetError() && lock.IsUnavailable()) {
        if (!std::exchange(saves.hasToldOfNoLock, true)) {
            Log::Error(
                "The stored settings are saved without a lock, as {0} cannot be locked ({1}); clients that "
                "share the data folder may undo each other's changes",
                lock.GetLockPath().string(), lock.GetError().message());
        }
    } else if (lock.GetError()) {
        Log::Error("The stored settings could not be saved, as {0} cannot be locked ({1})", lock.GetLockPath().string(),
                   lock.GetError().message());
        return std::nullopt;
    }
    saves.hasToldOfWait = false;
    FileRead read = ReadValues(saves.file);
    if (read.error) {
        Log::Error("The stored settings could not be saved to {0}: the file that is there cannot be read ({1})",
                   saves.file.string(), read.error.message());
        return std::nullopt;
    }
    if (read.damaged && !KeepDamaged(saves, read)) {
        return std::nullopt;
    }
    Apply(changes, read.values);
    // Nothing checks the file when it is read, so a power cut must leave either save whole.
    if (const WriteResult result = WriteFile(saves.file, Encode(read.values), {.isSynced = true}); !result) {
        Log::Error("The stored settings could not be saved to {0}: {1}", saves.file.string(), result.GetMessage());
        return std::nullopt;
    }
    return std::move(read.values);
}

void WriteSaves(const std::shared_ptr<Saves>& saves) {
    std::unique_lock lock(saves->mutex);
    while (true) {
        saves->changed.wait(lock, [&] { return saves->isWanted || saves->isStopping; });
        if (!saves->isWanted) {
            return;
        }
        saves->isWanted = false;
        saves->isWriting = true;
        saves->writing = std::exchange(saves->queued, {});
        if (saves->writing.empty()) {
            saves->isWriting = false;
            saves->changed.notify_all();
            continue;
        }
        lock.unlock();
        std::optional<Values> saved = Write(*saves, saves->writing);
        lock.lock();
        if (saved) {
            saves->saved = std::move(saved);
        } else {
            PutUnder(saves->queued, std::exchange(saves->writing, {}));
        }
        saves->writing.clear();
        saves->isWriting = false;
        saves->changed.notify_all();
    }
}

/// The client's side of the saves' thread.
class Writer {
public:
    explicit Writer(const Path& file) : saves(std::make_shared<Saves>(file)), thread(WriteSaves, saves) {}

    /// Waits, within the close's patience, for the saves handed on.
    ~Writer() {
        {
            const std::lock_guard lock(saves->mutex);
            saves->isStopping = true;
        }
        saves->changed.notify_all();
        if (!Wait(kClosePatience)) {
            Log::Error("The stored settings were still being saved to {0} after {1} s; the client stops waiting",
                       saves->file.string(), kClosePatience.count());
            thread.detach();
            return;
        }
        thread.join();
        if (!saves->queued.empty()) {
            Log::Error("{0} changes of the stored settings could not be saved to {1}", saves->queued.size(),
                       saves->file.string());
        }
    }

    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void Hand(Changes changes) {
        {
            const std::lock_guard lock(saves->mutex);
            PutOver(saves->queued, std::move(changes));
            saves->isWanted = true;
        }
        saves->changed.notify_all();
    }

    bool Wait(std::chrono::milliseconds patience) {
        std::unique_lock lock(saves->mutex);
        return saves->changed.wait_for(lock, patience, [&] { return !saves->isWanted && !saves->isWriting; });
    }

    /// The file's values after the last save that was written, with the changes handed on since, or nothing when no
    /// save has been written since the last call.
    std::optional<Values> TakeSaved() {
        const std::lock_guard lock(saves->mutex);
        if (!saves->saved) {
            return std::nullopt;
        }
        Values values = *std::exchange(saves->saved, std::nullopt);
        Apply(saves->writing, values);
        Apply(saves->queued, values);
        return values;
    }

private:
    std::shared_ptr<Saves> saves;
    std::thread thread;
};

struct State {
    Path file;
    Values values;
    /// What this process has set or deleted since it last saved. Other clients on the same data folder save to the
    /// same file, so a save applies only these to the file as it stands then.
    Changes changes;
    /// The file exists but could not be read. What this process would save was made without its values, so nothing
    /// is saved over it.
    bool isUnreadable = false;
    /// Made at the first save. Last, so that it goes first: it waits for its saves.
    std::unique_ptr<Writer> writer;
};

State state;

template <class T>
const T* Find(std::string_view key) {
    const auto found = state.values.find(key);
    return found == state.values.end() ? nullptr : std::get_if<T>(&found->second);
}

void Set(std::string_view key, Value value) {
    // The sample stores what it read as it starts, to apply it; claiming the key would write it back at the next save
    // over what another client saved meanwhile.
    const auto held = state.values.find(key);
    if (held != state.values.end() && held->second == value && !state.changes.contains(key)) {
        return;
    }
    state.values.insert_or_assign(std::string(key), value);
    state.changes.insert_or_assign(std::string(key), std::move(value));
}

}  // namespace

void StoredSettings::Open(const Path& file) {
    state = {.file = file};
    FileRead read = ReadValues(file);
    if (read.error) {
        Log::Error("The stored settings in {0} cannot be read ({1}); nothing will be saved over them in this run",
                   file.string(), read.error.message());
        state.isUnreadable = true;
        return;
    }
    if (read.damaged) {
        LogDamage(file, read);
    }
    state.values = std::move(read.values);
}

void StoredSettings::Close() {
    Save();
    state = {};
}

bool StoredSettings::Save() {
    if (state.file.empty()) {
        return true;
    }
    if (state.isUnreadable) {
        return state.changes.empty();
    }
    // The writer may hold the changes of a save that failed, which this one makes again.
    if (state.changes.empty() && !state.writer) {
        return true;
    }
    if (!state.writer) {
        state.writer = std::make_unique<Writer>(state.file);
    }
    state.writer->Hand(std::exchange(state.changes, {}));
    return true;
}

bool StoredSettings::WaitForSaves(std::chrono::milliseconds patience) {
    const bool isDone = !state.writer || state.writer->Wait(patience);
    Update();
    return isDone;
}

void StoredSettings::Update() {
    if (!state.writer) {
        return;
    }
    if (std::optional<Values> saved = state.writer->TakeSaved()) {
        state.values = std::move(*saved);
        Apply(state.changes, state.values);
    }
}

int StoredSettings::GetInt(std::string_view key, int fallback) {
    const int* value = Find<int>(key);
    return value ? *value : fallback;
}

float StoredSettings::GetFloat(std::string_view key, float fallback) {
    if (const int* whole = Find<int>(key)) {
        return static_cast<float>(*whole);
    }
    const float* value = Find<float>(key);
    return value ? *value : fallback;
}

std::string StoredSettings::GetString(std::string_view key, std::string_view fallback) {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(fallback);
}

void StoredSettings::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void StoredSettings::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void StoredSettings::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void StoredSettings::SetFromText(std::string_view key, std::string_view text) {
    if (const std::optional<int32_t> whole = ParseInt(text)) {
        SetInt(key, *whole);
    } else if (const std::optional<float> real = ParseFloat(text)) {
        SetFloat(key, *real);
    } else {
        SetString(key, text);
    }
}

bool StoredSettings::HasKey(std::string_view key) {
    return state.values.contains(key);
}

void StoredSettings::DeleteKey(std::string_view key) {
    state.values.erase(std::string(key));
    // Another client may have saved the key since this one read the file, and the deletion is the later change.
    state.changes.insert_or_assign(std::string(key), std::nullopt);
}

}  // namespace Vellum
