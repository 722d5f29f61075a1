#pragma once

#include <concepts>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "base/enum_names.h"
#include "base/record_archive.h"
#include "client/rgui/core/records/rgui_value_pools.h"
#include "engine/math/quaternion.h"

namespace Lightfoot {

/// How a whole number is stored. Callers write kAsByte, kAsInt16 and so on.
struct StoredWidth {
    template <std::integral T>
    constexpr StoredWidth(StoredAs<T>) : size(sizeof(T)), isSigned(std::is_signed_v<T>) {}

    size_t size;
    bool isSigned;
};

/// A visitor of the fields of a component's record, in wire order:
///
///     void Fields(RGUIArchive& archive, LanternItem& item) {
///         archive.Indexed("color", item.color);
///         archive.Value("fuel", item.fuel, kAsByte);
///         archive.Link("hook", item.hookLinkId);
///     }
///
/// The client's archive reads a data file. The cooker's takes each field from JSON by its name, keeping the record's
/// default where the source is silent, and writes it at once. Both fill the field, so a later field may depend on it
/// with a plain `if`.
class RGUIArchive {
public:
    virtual ~RGUIArchive() = default;

    /// One byte, which is true only when it is 1.
    void Value(std::string_view name, bool& value) { Flag(name, value); }

    // Floats that lie in the record itself.
    void Value(std::string_view name, float& value) { Floats(name, {&value, 1}); }
    void Value(std::string_view name, Vector2& value);
    void Value(std::string_view name, Vector3& value);
    void Value(std::string_view name, Vector4& value);
    void Value(std::string_view name, Color& value);

    /// A whole number, stored as wide as it is held unless a width is given.
    template <std::integral Number>
    void Value(std::string_view name, Number& value, StoredWidth width = StoredAs<Number>()) {
        Whole(name, value, width, Meaning::Number);
    }

    /// Sources may give it by name. A stored value that has no name is kept.
    template <NamedEnum Enum>
    void Value(std::string_view name, Enum& value, StoredWidth width = kAsByte) {
        Whole(name, value, width, Meaning::Number, &EnumInfoOf<Enum>());
    }

    /// A nested record. Call its Fields directly to have its fields lie beside these in sources too.
    template <class Record>
        requires DescribedRecord<Record, RGUIArchive>
    void Value(std::string_view name, Record& record) {
        BeginRecord(name);
        Fields(*this, record);
        EndRecord();
    }

    /// A Quaternion lies in the float4 pool.
    using PoolValue =
        std::variant<Vector2*, Vector3*, Vector4*, Quaternion*, Color*, FontItem*, AnimationCurve*, Gradient*>;

    /// The record holds the value, and the file an index into the pool of its type. An index out of range is logged
    /// and leaves the default.
    template <class T>
    void Indexed(std::string_view name, T& value, StoredWidth width = kAsUInt16) {
        PoolEntry(name, &value, width);
    }

    /// An id for RGUICom::GetString, which is asked late because a language may replace the text. Sources give the
    /// text; -1 is the empty one.
    template <std::integral Id>
    void String(std::string_view name, Id& id, StoredWidth width = kAsInt32) {
        Whole(name, id, width, Meaning::String);
    }

    /// A link id for RGUINode::GetLinkEntityNode. Sources give the node's path; -1, in any width, is no node.
    template <std::integral Id>
    void Link(std::string_view name, Id& id, StoredWidth width = kAsInt16) {
        Whole(name, id, width, Meaning::Link);
    }

    /// The content string id of an asset's guid. Sources give the asset's path.
    void Guid(std::string_view name, int32_t& id) { Whole(name, id, kAsInt32, Meaning::Guid); }

    /// An id of the material table. Sources give {"$material": "path"}.
    template <std::integral Id>
    void MaterialId(std::string_view name, Id& id, StoredWidth width = StoredAs<Id>()) {
        Whole(name, id, width, Meaning::MaterialId);
    }

    /// Sources give a list of layer names, or the number.
    void LayerMask(std::string_view name, int32_t& mask) { Whole(name, mask, kAsInt32, Meaning::LayerMask); }

    /// Elements behind their count. `describe(element)` visits one, with the empty name.
    template <class T, class Describe>
    void Array(std::string_view name, std::vector<T>& values, StoredWidth countWidth, Describe describe) {
        Elements(name, values, Count(name, countWidth), describe);
    }

    /// Of anything that Value takes.
    template <class T>
    void Array(std::string_view name, std::vector<T>& values, StoredWidth countWidth) {
        Array(name, values, countWidth, [this](T& value) { Value({}, value); });
    }

    template <std::integral Id>
    void Links(std::string_view name, std::vector<Id>& ids, StoredWidth countWidth, StoredWidth width = kAsInt16) {
        Array(name, ids, countWidth, [&](Id& id) { Link({}, id, width); });
    }

    /// How a count stored multiplied by a factor becomes a length, when it is no multiple of the factor. Rounded up,
    /// a count below 1 stores no element at all.
    enum class Rounding { Down, Up };

    /// The length of the array `name`, for a count that is stored apart from its elements, or multiplied by a factor.
    virtual size_t Count(std::string_view name, StoredWidth width, size_t factor = 1,
                         Rounding rounding = Rounding::Down) = 0;

    /// Elements whose count is known. Those that a source lacks keep their defaults.
    template <class T, class Describe>
    void Elements(std::string_view name, std::vector<T>& values, size_t count, Describe describe) {
        values.clear();
        BeginArray(name);
        while (values.size() < count && !IsFailed()) {
            describe(values.emplace_back());
        }
        EndArray();
    }

    /// Switches that share one stored number, from its lowest bit up. Sources give each by its own name.
    using NamedBits = std::initializer_list<std::pair<std::string_view, bool*>>;
    virtual void Bits(NamedBits bits, StoredWidth width) = 0;

    /// Bytes that carry nothing.
    virtual void Padding(size_t size) = 0;
    virtual bool IsFailed() const = 0;

protected:
    /// What a stored whole number stands for, which decides how a source spells it.
    enum class Meaning : uint8_t { Number, String, Link, Guid, MaterialId, LayerMask };

    // What an archive implements. Within an array, each call with the empty name is the next element.

    virtual void Flag(std::string_view name, bool& value) = 0;
    virtual void Floats(std::string_view name, std::span<float> values) = 0;
    virtual void Integer(std::string_view name, int64_t& value, StoredWidth width, Meaning meaning,
                         const EnumInfo* names) = 0;
    virtual void PoolEntry(std::string_view name, PoolValue value, StoredWidth width) = 0;
    virtual void Colour(std::string_view name, Color& value);

    virtual void BeginRecord(std::string_view /*name*/) {}
    virtual void EndRecord() {}
    virtual void BeginArray(std::string_view /*name*/) {}
    virtual void EndArray() {}

private:
    template <class T>
    void Whole(std::string_view name, T& value, StoredWidth width, Meaning meaning, const EnumInfo* names = nullptr) {
        auto wide = static_cast<int64_t>(value);
        Integer(name, wide, width, meaning, names);
        value = static_cast<T>(wide);
    }

    template <class Tuple>
    void FloatTuple(std::string_view name, Tuple& value);
};

/// The record of a component type that has a data pool but no settings. Nothing is stored for it.
struct NoFields {};

inline void Fields(RGUIArchive&, NoFields&) {}

}  // namespace Lightfoot
