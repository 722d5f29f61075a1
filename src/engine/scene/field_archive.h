#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/enum_names.h"
#include "base/shared_bytes.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/math/gradient.h"
#include "engine/math/matrix.h"
#include "engine/math/rect.h"
#include "engine/scene/object.h"
#include "engine/scene/plain_record.h"

namespace Vellum {

/// A visitor of named fields. One description of an object's fields serves storing, loading and cloning:
///
///     void Lantern::Fields(FieldArchive& archive) {
///         archive.Value("radius", radius);
///         archive.Value("hooks", hooks);
///     }
///
/// Any type for which there is a free `Fields(FieldArchive&, Type&)` is a nested record. A description must name the
/// same fields in the same order whether it is loading or not. A field that the source lacks keeps its value.
class FieldArchive {
public:
    virtual ~FieldArchive() = default;

    /// Whether the archive writes into the fields. A description may then bring what it derives from them up to date,
    /// but must not follow references: their objects may not be loaded yet.
    virtual bool IsLoading() const = 0;

    /// Reports a loaded value that cannot be used. The load as a whole then fails.
    virtual void Fail(std::string_view name, std::string_view cause) = 0;

    void Value(std::string_view name, bool& value) { Bool(name, value); }
    void Value(std::string_view name, float& value) { Floats(name, {&value, 1}); }
    void Value(std::string_view name, double& value) { Double(name, value); }
    void Value(std::string_view name, std::string& value) { Text(name, value); }
    void Value(std::string_view name, std::vector<uint8_t>& value) { Blob(name, value); }
    void Value(std::string_view name, SharedBytes& value) { SharedBlob(name, value); }
    void Value(std::string_view name, Quaternion& value) { Rotation(name, value); }
    void Value(std::string_view name, Color& value) { Colour(name, value); }
    void Value(std::string_view name, Color32& value);
    void Value(std::string_view name, Vector2& value);
    void Value(std::string_view name, Vector3& value);
    void Value(std::string_view name, Vector4& value);
    void Value(std::string_view name, Rect& value);

    /// Column after column.
    void Value(std::string_view name, Matrix4x4& value);

    template <std::integral Number>
    void Value(std::string_view name, Number& value) {
        auto wide = static_cast<int64_t>(value);
        Integer(name, wide);
        Narrow(name, wide, value);
    }

    template <class Enum>
        requires std::is_enum_v<Enum>
    void Value(std::string_view name, Enum& value) {
        auto narrow = ToUnderlying(value);
        auto wide = static_cast<int64_t>(narrow);
        if constexpr (NamedEnum<Enum>) {
            Enumeration(name, wide, EnumInfoOf<Enum>());
        } else {
            Integer(name, wide);
        }
        Narrow(name, wide, narrow);
        value = static_cast<Enum>(narrow);
    }

    /// A reference to a scene object, a component or an asset.
    template <class T>
    void Value(std::string_view name, Handle<T>& value) {
        if (Object* target = value.Get(); VisitReference(name, target, T::StaticClass())) {
            value = static_cast<T*>(target);
        }
    }

    template <class Element>
    void Value(std::string_view name, std::vector<Element>& elements) {
        if (size_t count = elements.size(); BeginArray(name, count)) {
            elements.resize(count);
            Elements(std::span(elements));
        }
    }

    /// A source may hold fewer elements than the array has room for.
    template <class Element, size_t kSize>
    void Value(std::string_view name, std::array<Element, kSize>& elements) {
        if (size_t count = kSize; BeginArray(name, count)) {
            if (count > kSize) {
                Fail(name, "has too many elements");
                count = 0;
            }
            Elements(std::span<Element>(elements.data(), count));
        }
    }

    template <class Record>
        requires std::is_class_v<Record>
    void Value(std::string_view name, Record& record) {
        if constexpr (kIsPlainRecord<Record>) {
            if (CopyWhole(&record, &Assign<Record>)) {
                return;
            }
        }
        if (BeginRecord(name)) {
            Fields(*this, record);
            EndRecord();
        }
    }

protected:
    // What an archive implements. The elements of an array come in order and have the empty name.

    virtual void Bool(std::string_view name, bool& value) = 0;
    virtual void Integer(std::string_view name, int64_t& value) = 0;
    virtual void Double(std::string_view name, double& value) = 0;

    /// One float, or the fixed number that make up a vector, a rectangle or a matrix.
    virtual void Floats(std::string_view name, std::span<float> values) = 0;
    virtual void Text(std::string_view name, std::string& value) = 0;
    virtual void Blob(std::string_view name, std::vector<uint8_t>& value) = 0;

    /// Bytes that may be shared rather than copied. By default they are copied through Blob.
    virtual void SharedBlob(std::string_view name, SharedBytes& value);

    /// The target may be null. One that is loaded and is not of the wanted class fails the load.
    virtual void Reference(std::string_view name, Object*& target, const ObjectClass& wanted) = 0;

    /// These return false when the source lacks the field; the matching End is then not called.
    virtual bool BeginRecord(std::string_view name) = 0;
    virtual void EndRecord() = 0;

    /// A loading archive sets the count, and answers for its being one that the source can really hold.
    virtual bool BeginArray(std::string_view name, size_t& count) = 0;
    virtual void EndArray() = 0;

    // For an archive of text, which has friendlier forms for these. By default they are an integer and four floats.

    virtual void Enumeration(std::string_view name, int64_t& value, const EnumInfo&) { Integer(name, value); }
    virtual void Rotation(std::string_view name, Quaternion& value);
    virtual void Colour(std::string_view name, Color& value);

    using Assigner = void (*)(void* record, const void* source);

    /// For an archive that copies between objects of one class: takes a plain record whole, by the assigner, instead
    /// of field by field, and returns true. By default returns false, and the record is visited field by field.
    virtual bool CopyWhole(void* /*record*/, Assigner /*assign*/) { return false; }

private:
    template <class Record>
    static void Assign(void* record, const void* source) {
        *static_cast<Record*>(record) = *static_cast<const Record*>(source);
    }

    template <class Tuple>
    void FloatTuple(std::string_view name, Tuple& value);

    /// Returns whether there is a loaded target to keep.
    bool VisitReference(std::string_view name, Object*& target, const ObjectClass& wanted);

    template <class Number>
    void Narrow(std::string_view name, int64_t wide, Number& value) {
        const auto narrow = static_cast<Number>(wide);
        if (static_cast<int64_t>(narrow) == wide) {
            value = narrow;
        } else {
            Fail(name, "is out of range");
        }
    }

    template <class Element>
    void Elements(std::span<Element> elements) {
        for (Element& element : elements) {
            Value({}, element);
        }
        EndArray();
    }
};

void Fields(FieldArchive& archive, Vector2Int& vector);
void Fields(FieldArchive& archive, Bounds& bounds);
void Fields(FieldArchive& archive, Keyframe& key);
void Fields(FieldArchive& archive, AnimationCurve& curve);
void Fields(FieldArchive& archive, GradientColorKey& key);
void Fields(FieldArchive& archive, GradientAlphaKey& key);
void Fields(FieldArchive& archive, Gradient& gradient);

template <>
inline constexpr bool kIsPlainRecord<AnimationCurve> = true;
template <>
inline constexpr bool kIsPlainRecord<Gradient> = true;

}  // namespace Vellum
