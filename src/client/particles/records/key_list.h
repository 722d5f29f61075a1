#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "base/enum_names.h"
#include "client/particles/multi/particle_values.h"
#include "client/particles/records/module_records.h"
#include "client/rgui/core/records/rgui_value_pools.h"
#include "engine/math/geometry.h"
#include "engine/particles/particle_modules.h"

namespace Lightfoot {

/// The pools that the keys of one section point into.
struct KeySource {
    const RGUIValuePools& values;
    std::span<const StructItem> structs = {};
    std::span<const Bounds> boxes = {};
    std::span<const ParticleColorArrayValue> colorValues = {};
    std::span<const ParticleMinMaxCurveValue> curveValues = {};
};

/// The keys of one module, each tied to the setting that it stands for. A key's id is its place in the list. The
/// client applies structs through it, and the cooker makes structs from the same names.
class KeyList {
public:
    /// With None the key's own value is the number.
    enum class NumberPool : uint8_t { None, Byte, Short, Int, Float };

    /// How a source gives a number.
    enum class Spelling : uint8_t { Number, Flag, Link };

    struct Number {
        NumberPool pool = NumberPool::None;
        double present = 0;
        std::function<void(double)> set = {};
        Spelling spelling = Spelling::Number;
        const EnumInfo* names = nullptr;
    };

    /// A Vector2Int lies in the float2 pool. Each key of the bursts appends one.
    using Target = std::variant<Number, Vector2*, Vector2Int*, Vector3*, Vector4*, Color*, AnimationCurve*, Gradient*,
                                MinMaxCurve*, MinMaxGradient*, std::vector<Burst>*, Bounds*, ParticleColorArrayValue*,
                                ParticleMinMaxCurveValue*>;

    struct Key {
        std::string_view name;
        Target target;
    };

    void Value(std::string_view name, bool& value);
    void Value(std::string_view name, uint8_t& value) { Stored(name, value, NumberPool::Byte); }
    void Value(std::string_view name, int& value) { Stored(name, value, NumberPool::Int); }
    void Value(std::string_view name, float& value) { Stored(name, value, NumberPool::Float); }

    template <NamedEnum Enum>
    void Value(std::string_view name, Enum& value, NumberPool pool = NumberPool::Byte) {
        const auto set = [&value](double number) { value = static_cast<Enum>(ToInt(number)); };
        Add(name, {pool, static_cast<double>(ToUnderlying(value)), set, Spelling::Number, &EnumInfoOf<Enum>()});
    }

    template <class T>
        requires std::is_class_v<T>
    void Value(std::string_view name, T& value) {
        keys.push_back({name, &value});
    }

    /// A number that lies in another pool than that of its type.
    template <class T>
    void Stored(std::string_view name, T& value, NumberPool pool) {
        Add(name, {pool, static_cast<double>(value), [&value](double number) { value = static_cast<T>(number); }});
    }

    void Multiplier(std::string_view name, MinMaxCurve& curve);

    /// A key whose value is not read.
    void Action(std::string_view name, std::function<void()> action);
    void Ignored(std::string_view name) { Add(name, {}); }
    void Add(std::string_view name, Number number) { keys.push_back({name, std::move(number)}); }

    /// In the struct's order. Keys that the list lacks, and values that their pool lacks, are passed over.
    void Apply(const StructItem& item, const KeySource& source) const;

    std::vector<Key> keys;
};

// The values that are structs themselves.
void ListKeys(KeyList& keys, MinMaxCurve& curve);
void ListKeys(KeyList& keys, MinMaxGradient& gradient);
void ListKeys(KeyList& keys, Burst& burst);

}  // namespace Lightfoot
