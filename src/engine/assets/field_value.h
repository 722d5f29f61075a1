#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/shared_bytes.h"

namespace Vellum {

/// A stored reference to an asset.
struct AssetReference {
    /// The path of its source file, followed by "#part" for one of the further assets that a file gives.
    std::string asset;
    /// The bundle that holds it. The cooker fills this in.
    std::string bundle;

    friend bool operator==(const AssetReference&, const AssetReference&) = default;
};

/// A stored reference to an object of the same template or scene.
struct ObjectReference {
    /// Names from the template's root down ("Body/Hand"; empty for the root), or in a scene from a root's name on.
    /// A field that wants a component gets the object's first that suits; "Body/Hand#Class" names the class.
    std::string path;

    friend bool operator==(const ObjectReference&, const ObjectReference&) = default;
};

struct NamedField;

/// A tree of stored fields: what JSON is read into, what importers yield and what bundles hold. It is plain data, which
/// any thread may use, and takes on types only when it meets a Fields function.
class FieldValue {
public:
    using Array = std::vector<FieldValue>;
    using Record = std::vector<NamedField>;

    /// Bundles store the index of the alternative, so new ones go at the end. Bytes read from a bundle share its
    /// storage.
    using Content = std::variant<std::monostate, bool, int64_t, double, std::string, SharedBytes, AssetReference,
                                 ObjectReference, Array, Record>;

    /// No stored tree is nested deeper, which bounds the recursion of everything that walks one.
    static constexpr int kMaxDepth = 256;

    FieldValue() = default;

    template <class T>
        requires(!std::same_as<std::remove_cvref_t<T>, FieldValue>) && std::constructible_from<Content, T>
    FieldValue(T&& value) : content(std::forward<T>(value)) {}

    /// Takes the bytes over.
    FieldValue(Bytes bytes);

    bool IsNull() const { return content.index() == 0; }

    /// Null when the value is of another kind.
    template <class T>
    const T* As() const {
        return std::get_if<T>(&content);
    }

    template <class T>
    T* As() {
        return std::get_if<T>(&content);
    }

    /// Null when this is not a record or lacks the field.
    const FieldValue* Find(std::string_view name) const;

    /// The field of a record, which is added when it is missing. A null value first becomes a record.
    FieldValue& operator[](std::string_view name);

    /// The element of an array. Throws when there is none.
    FieldValue& At(size_t index);

    /// Adds an element to an array. A null value first becomes an array.
    FieldValue& Append(FieldValue element);

    /// Removes the field from a record and returns it; a null value when there is none.
    FieldValue Take(std::string_view name);

    Content content;
};

/// One member of a record.
struct NamedField {
    std::string name;
    FieldValue value;
};

// Made here, where the variant's record type is complete, since some compilers instantiate all its alternatives.
inline FieldValue::FieldValue(Bytes bytes) : content(SharedBytes(std::move(bytes))) {}

/// What is wrong with a stored field. The field is a path, such as "children[2].components[0].color".
struct FieldError {
    std::string field;
    std::string cause;

    std::string Describe() const { return field.empty() ? cause : field + ": " + cause; }
};

/// The path of a record's member and of an array's element.
std::string FieldPath(std::string_view parent, std::string_view name);
std::string FieldPath(std::string_view parent, size_t index);

}  // namespace Vellum
