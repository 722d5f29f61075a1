#pragma once

#include <functional>
#include <optional>

#include "engine/assets/field_value.h"
#include "engine/scene/field_archive.h"

namespace Vellum {

/// What to make of a stored field that no description asks for. Source content is refused, since the field is most
/// likely misspelt; a bundle is not, since it may have been cooked for a later client.
enum class UnknownFields { Ignore, Refuse };

/// What a stored reference leads to. With neither an object nor a problem, the field is left empty.
struct ResolvedReference {
    Object* object = nullptr;
    std::string problem;
};

/// Fills the fields that it is shown from a record, which it does not trust, and keeps the first error.
///
/// Besides what FieldWriter writes it reads the forms that people write: enums by name, colours as "#RRGGBB" or three
/// numbers, and rotations as three angles. Any thread may use it on plain records.
class FieldReader final : public FieldArchive {
public:
    using Resolver = std::function<ResolvedReference(const FieldValue& reference, const ObjectClass& wanted)>;

    /// `path` starts the paths in errors. Without a resolver, handles stay empty.
    FieldReader(const FieldValue& record, std::string path, UnknownFields unknownFields, Resolver resolver = {});

    /// Counts a field as known that the caller reads by itself.
    void Skip(std::string_view name) { Next(name); }

    /// Ends the reading and returns the first error, if any.
    std::optional<FieldError> Finish();

    bool IsLoading() const override { return true; }
    void Fail(std::string_view name, std::string_view cause) override;

private:
    /// A record or array that is being read.
    struct Level {
        const FieldValue* container = nullptr;
        std::string path;
        size_t elementsRead = 0;
        std::vector<const FieldValue*> membersRead;
    };

    void Bool(std::string_view name, bool& value) override;
    void Integer(std::string_view name, int64_t& value) override;
    void Double(std::string_view name, double& value) override;
    void Floats(std::string_view name, std::span<float> values) override;
    void Text(std::string_view name, std::string& value) override;
    void Blob(std::string_view name, Bytes& value) override;
    void SharedBlob(std::string_view name, SharedBytes& value) override;
    void Reference(std::string_view name, Object*& target, const ObjectClass& wanted) override;
    bool BeginRecord(std::string_view name) override;
    void EndRecord() override;
    bool BeginArray(std::string_view name, size_t& count) override;
    void EndArray() override;
    void Enumeration(std::string_view name, int64_t& value, const EnumInfo& info) override;
    void Rotation(std::string_view name, Quaternion& value) override;
    void Colour(std::string_view name, Color& value) override;

    /// The named member or the next element. Null when it is missing or null, and always after an error.
    const FieldValue* Next(std::string_view name);

    template <class T, class Converter>
    void Read(std::string_view name, T& value, Converter convert, std::string_view complaint);

    template <class Container>
    const Container* Enter(std::string_view name, std::string_view complaint);

    std::string PathOf(std::string_view name) const;
    void RefuseUnknownMembers();

    std::vector<Level> levels;
    UnknownFields unknownFields;
    Resolver resolver;
    std::optional<FieldError> error;
};

}  // namespace Vellum
