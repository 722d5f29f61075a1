#include "engine/platform/stored_settings.h"

#include <map>
#include <optional>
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

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;
/// A value that was set, or none for a key that was deleted.
using Changes = std::map<std::string, std::optional<Value>, std::less<>>;

struct State {
    Path file;
    Values values;
    /// What this process has set or deleted since it last saved. Other clients on the same data folder save to the
    /// same file, so a save applies only these to the file as it stands then.
    Changes changes;
    /// The file exists but could not be read. What this process would save was made without its values, so nothing
    /// is saved over it.
    bool isUnreadable = false;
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

/// The values in the file, none when there is no file, or the error that kept the file from being read. Of a damaged
/// file, what precedes the damage.
std::variant<Values, std::error_code> ReadValues(const Path& file) {
    std::error_code error;
    const std::optional<Bytes> bytes = ReadFile(file, error);
    if (!bytes) {
        if (error == std::errc::no_such_file_or_directory) {
            return Values();
        }
        return error;
    }
    Values values;
    if (!Decode(*bytes, values)) {
        Log::Error("The stored settings in {0} are damaged; {1} could be read", file.string(), values.size());
    }
    return values;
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

bool LogSaveFailure(const std::string& reason) {
    Log::Error("The stored settings could not be saved to {0}: {1}", state.file.string(), reason);
    return false;
}

}  // namespace

void StoredSettings::Open(const Path& file) {
    state = {.file = file};
    std::variant<Values, std::error_code> read = ReadValues(file);
    if (const std::error_code* error = std::get_if<std::error_code>(&read)) {
        Log::Error("The stored settings in {0} cannot be read ({1}); nothing will be saved over them in this run",
                   file.string(), error->message());
        state.isUnreadable = true;
        return;
    }
    state.values = std::move(std::get<Values>(read));
}

void StoredSettings::Close() {
    Save();
    state = {};
}

bool StoredSettings::Save() {
    if (state.changes.empty() || state.file.empty()) {
        return true;
    }
    if (state.isUnreadable) {
        return false;
    }
    // Another client may save between this one's reading and writing, and its change would be lost.
    const FileLock lock(state.file);
    if (lock.GetError()) {
        return LogSaveFailure(lock.GetError().message());
    }
    std::variant<Values, std::error_code> read = ReadValues(state.file);
    if (const std::error_code* error = std::get_if<std::error_code>(&read)) {
        return LogSaveFailure(Format("the file that is there cannot be read ({0})", error->message()));
    }
    Values& values = std::get<Values>(read);
    Apply(state.changes, values);
    // Nothing checks the file when it is read, so a power cut must leave either save whole.
    if (const WriteResult result = WriteFile(state.file, Encode(values), {.isSynced = true}); !result) {
        return LogSaveFailure(result.GetMessage());
    }
    state.values = std::move(values);
    state.changes.clear();
    return true;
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
