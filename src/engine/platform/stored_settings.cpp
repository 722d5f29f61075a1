#include "engine/platform/stored_settings.h"

#include <map>
#include <variant>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/log.h"
#include "base/strings.h"

namespace Vellum {
namespace {

// The file holds the signature, a count, and for each entry its key, its kind and its value.
constexpr std::string_view kSignature = "LFS1";
enum class Kind : uint8_t { Int, Float, String };

using Value = std::variant<int, float, std::string>;

struct State {
    Path file;
    std::map<std::string, Value, std::less<>> values;
    bool changed = false;
};

State state;

template <class T>
const T* Find(std::string_view key) {
    const auto found = state.values.find(key);
    return found == state.values.end() ? nullptr : std::get_if<T>(&found->second);
}

void Set(std::string_view key, Value value) {
    state.values.insert_or_assign(std::string(key), std::move(value));
    state.changed = true;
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

bool Decode(ByteSpan bytes) {
    ByteReader reader(bytes);
    if (reader.ReadText(kSignature.size()) != kSignature) {
        return false;
    }
    for (auto left = reader.Read<uint32_t>(); left > 0 && !reader.IsFailed(); --left) {
        const std::string_view key = reader.ReadString();
        Value value = ReadValue(reader);
        if (!reader.IsFailed()) {
            state.values.emplace(key, std::move(value));
        }
    }
    return !reader.IsFailed();
}

Bytes Encode() {
    ByteWriter writer;
    writer.WriteText(kSignature);
    writer.WriteCount<uint32_t>(state.values.size());
    for (const auto& [key, value] : state.values) {
        writer.WriteString(key);
        WriteValue(writer, value);
    }
    return writer.TakeBytes();
}

}  // namespace

void StoredSettings::Open(const Path& file) {
    state = {.file = file};
    const std::optional<Bytes> bytes = ReadFile(file);
    if (bytes && !Decode(*bytes)) {
        Log::Error("The stored settings in {0} are damaged; {1} could be read", file.string(), state.values.size());
    }
}

void StoredSettings::Close() {
    Save();
    state = {};
}

bool StoredSettings::Save() {
    if (!state.changed || state.file.empty()) {
        return true;
    }
    if (const WriteResult result = WriteFile(state.file, Encode()); !result) {
        Log::Error("The stored settings could not be saved to {0}: {1}", state.file.string(), result.GetMessage());
        return false;
    }
    state.changed = false;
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
    if (state.values.erase(std::string(key)) > 0) {
        state.changed = true;
    }
}

}  // namespace Vellum
