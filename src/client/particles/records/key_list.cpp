/*
 * Turns a struct of key ids and indices into settings. Apply finds each key by its place in the
 * list and visits its target with an Assignment, where the target's type decides which pool the
 * index points into. Plain values are copied, numbers go through the key's setter, and curves,
 * gradients and bursts are structs themselves: they get a KeyList of their own from the ListKeys
 * functions and go through Apply again.
 */
#include "client/particles/records/key_list.h"

namespace Lightfoot {
namespace {

using NumberPool = KeyList::NumberPool;

/// Gives one setting the value that its key points to.
class Assignment {
public:
    Assignment(const KeySource& source, int32_t index) : source(source), values(source.values), index(index) {}

    // An ignored key has an empty setter, and calling that would throw, so the setter is tested as
    // well as the value.
    void operator()(const KeyList::Number& number) const {
        if (const std::optional<double> value = FindNumber(number.pool); value && number.set) {
            number.set(*value);
        }
    }

    void operator()(Vector2* target) const { Copy(values.float2Pool, *target); }
    void operator()(Vector3* target) const { Copy(values.float3Pool, *target); }
    void operator()(Vector4* target) const { Copy(values.float4Pool, *target); }
    void operator()(Color* target) const { Copy(values.colorPool, *target); }
    void operator()(AnimationCurve* target) const { Copy(values.animationCurvePool, *target); }
    void operator()(Gradient* target) const { Copy(values.gradientPool, *target); }
    void operator()(Bounds* target) const { Copy(source.boxes, *target); }
    void operator()(ParticleColorArrayValue* target) const { Copy(source.colorValues, *target); }
    void operator()(ParticleMinMaxCurveValue* target) const { Copy(source.curveValues, *target); }
    void operator()(MinMaxCurve* target) const { Decode(MinMaxCurve(), *target); }
    void operator()(MinMaxGradient* target) const { Decode(MinMaxGradient(Color::kClear), *target); }

    // Both parts come from one float2 entry and pass through ToInt. An index outside the pool
    // leaves the target as it was.
    void operator()(Vector2Int* target) const {
        if (IsIndexOf(index, values.float2Pool)) {
            *target = {ToInt(values.float2Pool[index].x), ToInt(values.float2Pool[index].y)};
        }
    }

    // The index is checked before emplace_back, so a missing struct adds no empty burst. The blank
    // has zeros in place of Burst's own defaults, and keys absent from the struct keep them.
    void operator()(std::vector<Burst>* bursts) const {
        if (IsIndexOf(index, source.structs)) {
            Decode(Burst{.count = {}, .cycleCount = 0, .repeatInterval = 0, .probability = 0}, bursts->emplace_back());
        }
    }

private:
    template <class Pool>
    std::optional<double> Find(const Pool& pool) const {
        return IsIndexOf(index, pool) ? std::optional<double>(pool[index]) : std::nullopt;
    }

    // A double holds each int32 and float exactly, so one setter type serves all the pools. With
    // None the index itself is the number, which means that such a key finds a value whatever its
    // index is.
    std::optional<double> FindNumber(NumberPool pool) const {
        switch (pool) {
            case NumberPool::Byte:
                return Find(values.bytePool);
            case NumberPool::Short:
                return Find(values.shortPool);
            case NumberPool::Int:
                return Find(values.intPool);
            case NumberPool::Float:
                return Find(values.floatPool);
            default:
                return index;
        }
    }

    template <class Pool, class T>
    void Copy(const Pool& pool, T& target) const {
        if (IsIndexOf(index, pool)) {
            target = pool[index];
        }
    }

    // The target is reset before its keys are listed, because the keys point into it. A struct
    // thus replaces the whole value, and settings made by earlier keys are lost. A burst may lead
    // on to its count curve, but no type here contains itself, so the nesting ends.
    template <class T>
    void Decode(T blank, T& target) const {
        if (IsIndexOf(index, source.structs)) {
            target = std::move(blank);
            KeyList keys;
            ListKeys(keys, target);
            keys.Apply(source.structs[index], source);
        }
    }

    const KeySource& source;
    const RGUIValuePools& values;
    int32_t index;
};

}  // namespace

// Only a stored 1 means true; 0, 2 or 255 all give false.
void KeyList::Value(std::string_view name, bool& value) {
    Add(name, {NumberPool::Byte, value ? 1.0 : 0.0, [&value](double number) { value = number == 1; }, Spelling::Flag});
}

void KeyList::Multiplier(std::string_view name, MinMaxCurve& curve) {
    const auto set = [&curve](double number) { curve.SetMultiplier(static_cast<float>(number)); };
    Add(name, {NumberPool::Float, curve.constantMax, set});
}

void KeyList::Action(std::string_view name, std::function<void()> action) {
    Add(name, {NumberPool::None, 0, [action = std::move(action)](double) { action(); }, Spelling::Flag});
}

// The list only translates ids; the struct's order decides what runs first. When two keys reach
// one setting, the later one wins.
void KeyList::Apply(const StructItem& item, const KeySource& source) const {
    for (const auto& [keyId, index] : item.keyValues) {
        if (keyId < keys.size()) {
            std::visit(Assignment(source, index), keys[keyId].target);
        }
    }
}

// The keys constant and curve are second names for constantMax and curveMax, and none of the
// number keys changes the mode.
void ListKeys(KeyList& keys, MinMaxCurve& curve) {
    keys.Value("mode", curve.mode);
    keys.Value("curveMultiplier", curve.curveMultiplier);
    keys.Value("curveMax", curve.curveMax);
    keys.Value("curveMin", curve.curveMin);
    keys.Value("constantMax", curve.constantMax);
    keys.Value("constantMin", curve.constantMin);
    keys.Value("constant", curve.constantMax);
    keys.Value("curve", curve.curveMax);
}

void ListKeys(KeyList& keys, MinMaxGradient& gradient) {
    keys.Value("mode", gradient.mode);
    keys.Value("gradientMax", gradient.gradientMax);
    keys.Value("gradientMin", gradient.gradientMin);
    keys.Value("colorMax", gradient.colorMax);
    keys.Value("colorMin", gradient.colorMin);
    keys.Value("color", gradient.colorMax);
    keys.Value("gradient", gradient.gradientMax);
}

// The counts lie in the short pool and write straight into the count curve. The key curveIndex
// replaces that whole curve, so counts that come before it in a struct do not last.
void ListKeys(KeyList& keys, Burst& burst) {
    keys.Value("time", burst.time);
    keys.Stored("minCount", burst.count.constantMin, NumberPool::Short);
    keys.Stored("maxCount", burst.count.constantMax, NumberPool::Short);
    keys.Value("cycleCount", burst.cycleCount);
    keys.Value("repeatInterval", burst.repeatInterval);
    keys.Value("probability", burst.probability);
    keys.Value("curveIndex", burst.count);
}

}  // namespace Lightfoot
