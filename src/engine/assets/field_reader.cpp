/*
 * Copies a stored record into an object's fields, one call for each field. A stack of levels
 * tracks the record or array being read: a Begin that succeeds pushes one, and the matching End
 * pops it. The reads go through Next, which picks the stored value, and then through a converter
 * that accepts or refuses its kind. A field that is absent or null keeps the value it had. The
 * first error is kept and silences later reads, so callers may read on without checks and ask
 * Finish for the outcome.
 */
#include "engine/assets/field_reader.h"

#include <algorithm>

#include "base/format.h"

namespace Vellum {
namespace {

constexpr std::string_view kBlobComplaint = "must be bytes or a text";

// Takes whole numbers too, so a stored 3 serves where 3.0 is wanted. Integers beyond 2^53 may be
// rounded.
std::optional<double> ToNumber(const FieldValue& value) {
    if (const auto* integer = value.As<int64_t>()) {
        return static_cast<double>(*integer);
    }
    const auto* real = value.As<double>();
    return real ? std::optional(*real) : std::nullopt;
}

/// One number, or an array of exactly as many as are wanted.
bool ToFloats(const FieldValue& value, std::span<float> floats) {
    const auto* array = value.As<FieldValue::Array>();
    // A value that is no array is viewed as an array of one, so a single float may be stored bare.
    const std::span<const FieldValue> elements = array ? std::span(*array) : std::span(&value, 1);
    // Everything is checked before the first float is written, so a refusal leaves the target
    // untouched. ToColour relies on this.
    if (elements.size() != floats.size() ||
        !std::ranges::all_of(elements, [](const FieldValue& element) { return ToNumber(element).has_value(); })) {
        return false;
    }
    std::ranges::transform(elements, floats.begin(),
                           [](const FieldValue& element) { return static_cast<float>(*ToNumber(element)); });
    return true;
}

std::optional<Quaternion> ToRotation(const FieldValue& value) {
    // The number of elements decides the meaning: three are Euler angles, four are the parts of a
    // quaternion, taken as they stand.
    if (std::array<float, 3> angles{}; ToFloats(value, angles)) {
        return Quaternion::Euler(angles[0], angles[1], angles[2]);
    }
    if (std::array<float, 4> parts{}; ToFloats(value, parts)) {
        return Quaternion{parts[0], parts[1], parts[2], parts[3]};
    }
    return std::nullopt;
}

std::optional<Color> ToColour(const FieldValue& value) {
    // Both lengths include the "#".
    constexpr size_t kOpaqueLength = 7;
    constexpr size_t kWithAlphaLength = 9;
    if (const auto* text = value.As<std::string>()) {
        // Only the long forms: "#FF00" reads as well as opaque yellow as it does as transparent red.
        if (text->size() != kOpaqueLength && text->size() != kWithAlphaLength) {
            return std::nullopt;
        }
        const std::optional<Color32> parsed = ParseHexColor(*text);
        return parsed ? std::optional(ToColor(*parsed)) : std::nullopt;
    }
    // Alpha starts opaque. Three numbers fail the first attempt, which writes nothing, and the
    // second fills only the first three channels, so alpha stays 1.
    std::array<float, 4> channels{0.0f, 0.0f, 0.0f, 1.0f};
    if (ToFloats(value, channels) || ToFloats(value, std::span(channels).first<3>())) {
        return Color(channels[0], channels[1], channels[2], channels[3]);
    }
    return std::nullopt;
}

std::optional<SharedBytes> ToSharedBlob(const FieldValue& value) {
    if (const auto* text = value.As<std::string>()) {
        // A text has to be copied into new bytes, while stored bytes are shared with the value.
        return SharedBytes(ToBytes(*text));
    }
    const auto* bytes = value.As<SharedBytes>();
    return bytes ? std::optional(*bytes) : std::nullopt;
}

std::optional<Bytes> ToBlob(const FieldValue& value) {
    if (const auto* text = value.As<std::string>()) {
        return ToBytes(*text);
    }
    const auto* bytes = value.As<SharedBytes>();
    return bytes ? std::optional(ToBytes(bytes->Get())) : std::nullopt;
}

// Converts nothing: a whole-number field refuses 2.0, and a boolean field refuses 1.
template <class T>
std::optional<T> ToExact(const FieldValue& value) {
    const T* exact = value.As<T>();
    return exact ? std::optional(*exact) : std::nullopt;
}

}  // namespace

FieldReader::FieldReader(const FieldValue& record, std::string path, UnknownFields unknownFields, Resolver resolver)
    : unknownFields(unknownFields), resolver(std::move(resolver)) {
    // The level keeps a pointer, so the record has to outlive the reader.
    levels.push_back({.container = &record, .path = std::move(path)});
    // A null is let through as well as a record.
    if (!record.As<FieldValue::Record>() && !record.IsNull()) {
        // The path is read back from the level because the parameter has been moved from.
        error = FieldError{levels.back().path, "must be a record"};
    }
}

std::optional<FieldError> FieldReader::Finish() {
    // The outermost record has no EndRecord, so its unknown members are looked for here. Call this
    // once, after the last read.
    RefuseUnknownMembers();
    return error;
}

void FieldReader::Fail(std::string_view name, std::string_view cause) {
    if (!error) {
        // In an array the path names the element read last, so a complaint about an element has to
        // come before the next one is read.
        error = FieldError{PathOf(name), std::string(cause)};
    }
}

template <class T, class Converter>
void FieldReader::Read(std::string_view name, T& value, Converter convert, std::string_view complaint) {
    const FieldValue* stored = Next(name);
    if (!stored) {
        return;
    }
    if (std::optional<T> converted = convert(*stored)) {
        // Reached only after a successful conversion, so a refused value leaves the field as it
        // was.
        value = std::move(*converted);
    } else {
        Fail(name, complaint);
    }
}

void FieldReader::Bool(std::string_view name, bool& value) {
    Read(name, value, ToExact<bool>, "must be true or false");
}

void FieldReader::Integer(std::string_view name, int64_t& value) {
    Read(name, value, ToExact<int64_t>, "must be a whole number");
}

void FieldReader::Double(std::string_view name, double& value) {
    Read(name, value, ToNumber, "must be a number");
}

void FieldReader::Text(std::string_view name, std::string& value) {
    Read(name, value, ToExact<std::string>, "must be a text");
}

void FieldReader::Blob(std::string_view name, Bytes& value) {
    Read(name, value, ToBlob, kBlobComplaint);
}

void FieldReader::SharedBlob(std::string_view name, SharedBytes& value) {
    Read(name, value, ToSharedBlob, kBlobComplaint);
}

void FieldReader::Rotation(std::string_view name, Quaternion& value) {
    Read(name, value, ToRotation, "must be three angles or a quaternion");
}

void FieldReader::Colour(std::string_view name, Color& value) {
    Read(name, value, ToColour, "must be \"#RRGGBB\", \"#RRGGBBAA\", or three or four numbers");
}

void FieldReader::Enumeration(std::string_view name, int64_t& value, const EnumInfo& info) {
    const auto convert = [&info](const FieldValue& stored) {
        const auto* text = stored.As<std::string>();
        // A text is looked up by name. A whole number is taken directly, without asking the info
        // whether it belongs to the enumeration.
        return text ? info.Parse(*text) : ToExact<int64_t>(stored);
    };
    Read(name, value, convert, Format("must be a value of {0}", info.GetName()));
}

void FieldReader::Floats(std::string_view name, std::span<float> values) {
    // Does not use Read, because the target is a span of fixed length that ToFloats fills itself.
    const FieldValue* stored = Next(name);
    if (stored && !ToFloats(*stored, values)) {
        Fail(name, values.size() == 1 ? "must be a number" : Format("must be {0} numbers", values.size()));
    }
}

void FieldReader::Reference(std::string_view name, Object*& target, const ObjectClass& wanted) {
    const FieldValue* stored = Next(name);
    if (!stored) {
        return;
    }
    if (!stored->As<AssetReference>() && !stored->As<ObjectReference>()) {
        Fail(name, R"(must be a reference: {"$asset": path} or {"$object": path})");
        return;
    }
    // Without a resolver the result is empty, so a well-formed reference then reads as null.
    const ResolvedReference resolved = resolver ? resolver(*stored, wanted) : ResolvedReference();
    if (!resolved.problem.empty()) {
        Fail(name, resolved.problem);
    }
    // Written even when nothing was found, so an unresolved reference clears the target, whereas
    // an absent field leaves it alone.
    target = resolved.object;
}

template <class Container>
const Container* FieldReader::Enter(std::string_view name, std::string_view complaint) {
    const FieldValue* stored = Next(name);
    if (!stored) {
        return nullptr;
    }
    const Container* container = stored->As<Container>();
    if (container) {
        // The path is worked out before the push, while the parent is still the current level.
        levels.push_back({.container = stored, .path = PathOf(name)});
    } else {
        Fail(name, complaint);
    }
    return container;
}

// On false no level was pushed, and EndRecord must not be called.
bool FieldReader::BeginRecord(std::string_view name) {
    return Enter<FieldValue::Record>(name, "must be a record") != nullptr;
}

void FieldReader::EndRecord() {
    // Has to come before the pop, as it inspects the level that is being left.
    RefuseUnknownMembers();
    levels.pop_back();
}

bool FieldReader::BeginArray(std::string_view name, size_t& count) {
    const auto* array = Enter<FieldValue::Array>(name, "must be an array");
    if (array) {
        // Left unchanged when there is no array, so the caller's own count stands.
        count = array->size();
    }
    return array != nullptr;
}

void FieldReader::EndArray() {
    levels.pop_back();
}

const FieldValue* FieldReader::Next(std::string_view name) {
    if (error) {
        return nullptr;
    }
    Level& level = levels.back();
    const FieldValue* next = nullptr;
    if (const auto* array = level.container->As<FieldValue::Array>()) {
        // The name plays no part in an array: each call moves on by one element, null ones
        // included. Reading more than BeginArray counted makes at() throw.
        next = &array->at(level.elementsRead++);
    } else {
        next = level.container->Find(name);
        if (unknownFields == UnknownFields::Refuse) {
            // Recorded before the test for null, so a known field that holds null is not refused
            // later. An absent field records a null pointer, which matches no member.
            level.membersRead.push_back(next);
        }
    }
    return next && !next->IsNull() ? next : nullptr;
}

std::string FieldReader::PathOf(std::string_view name) const {
    const Level& level = levels.back();
    if (!level.container->As<FieldValue::Array>()) {
        return FieldPath(level.path, name);
    }
    // Before the first read the array itself is named. After two reads the path ends in index 1,
    // the element just read.
    return level.elementsRead == 0 ? level.path : FieldPath(level.path, level.elementsRead - 1);
}

void FieldReader::RefuseUnknownMembers() {
    const Level& level = levels.back();
    const auto* record = level.container->As<FieldValue::Record>();
    if (unknownFields == UnknownFields::Ignore || !record) {
        return;
    }
    for (const NamedField& member : *record) {
        // Members are compared by address, not by name, so a repeated name counts as read only for
        // the member that Find returned. After an error reads are no longer recorded, but the
        // complaints this causes are dropped, since Fail keeps the first.
        if (std::ranges::find(level.membersRead, &member.value) == level.membersRead.end()) {
            Fail(member.name, "is not a known field");
        }
    }
}

}  // namespace Vellum
