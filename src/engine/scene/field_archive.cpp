/*
 * Breaks compound values down into the few primitive visits that an archive implements, and lists
 * the fields of the math records. The same code runs for storing and loading: it takes the current
 * value, hands it to a virtual method that may overwrite it, and writes the result back. The names
 * and their order are therefore the stored format, and an archive that plays values back without
 * names depends on that order alone.
 */
#include "engine/scene/field_archive.h"

#include <bit>

#include "base/format.h"

namespace Vellum {

// Works only for types that are nothing but floats without padding, since the bits are
// reinterpreted in memory order. A Vector3 goes out as three floats, x first. If the archive
// leaves the array alone, the same bits return and the value is unchanged.
template <class Tuple>
void FieldArchive::FloatTuple(std::string_view name, Tuple& value) {
    auto floats = std::bit_cast<std::array<float, sizeof(Tuple) / sizeof(float)>>(value);
    Floats(name, floats);
    value = std::bit_cast<Tuple>(floats);
}

void FieldArchive::Value(std::string_view name, Color32& value) {
    // Goes by way of Color, so that an archive with its own form for colours needs to handle just
    // one type. The value is written back when storing too, which relies on the two conversions
    // undoing each other.
    Color color = ToColor(value);
    Colour(name, color);
    value = ToColor32(color);
}

void FieldArchive::Value(std::string_view name, Vector2& value) {
    FloatTuple(name, value);
}

void FieldArchive::Value(std::string_view name, Vector3& value) {
    FloatTuple(name, value);
}

void FieldArchive::Value(std::string_view name, Vector4& value) {
    FloatTuple(name, value);
}

void FieldArchive::Value(std::string_view name, Rect& value) {
    FloatTuple(name, value);
}

void FieldArchive::Value(std::string_view name, Matrix4x4& value) {
    FloatTuple(name, value);
}

void FieldArchive::SharedBlob(std::string_view name, SharedBytes& value) {
    Bytes copy = ToBytes(value.Get());
    Blob(name, copy);
    // When storing, the copy is dropped and the value goes on sharing its bytes. When loading, a
    // field that the source lacks gets back an equal copy of what it held.
    if (IsLoading()) {
        value = SharedBytes(std::move(copy));
    }
}

void FieldArchive::Rotation(std::string_view name, Quaternion& value) {
    FloatTuple(name, value);
}

void FieldArchive::Colour(std::string_view name, Color& value) {
    FloatTuple(name, value);
}

bool FieldArchive::VisitReference(std::string_view name, Object*& target, const ObjectClass& wanted) {
    Reference(name, target, wanted);
    // The caller casts the target to its handle's class without a check of its own, so a wrong
    // class must stop here; the handle then keeps its old target. Null passes, so a loaded null
    // clears the handle.
    if (target && !target->GetClass().IsA(wanted)) {
        Fail(name, Format("refers to a {0}, not to a {1}", target->GetClass().GetName(), wanted.GetName()));
        return false;
    }
    return IsLoading();
}

void Fields(FieldArchive& archive, Vector2Int& vector) {
    archive.Value("x", vector.x);
    archive.Value("y", vector.y);
}

void Fields(FieldArchive& archive, Bounds& bounds) {
    archive.Value("center", bounds.center);
    archive.Value("extents", bounds.extents);
}

void Fields(FieldArchive& archive, Keyframe& key) {
    archive.Value("time", key.time);
    archive.Value("value", key.value);
    archive.Value("inTangent", key.inTangent);
    archive.Value("outTangent", key.outTangent);
    archive.Value("inWeight", key.inWeight);
    archive.Value("outWeight", key.outWeight);
    archive.Value("weightedMode", key.weightedMode);
}

// An archive that takes plain records whole, as cloning does, assigns the curve and does not come
// here. A field left out of this list would thus still be cloned but not stored.
void Fields(FieldArchive& archive, AnimationCurve& curve) {
    archive.Value("keys", curve.keys);
    archive.Value("preWrapMode", curve.preWrapMode);
    archive.Value("postWrapMode", curve.postWrapMode);
}

void Fields(FieldArchive& archive, GradientColorKey& key) {
    archive.Value("color", key.color);
    archive.Value("time", key.time);
}

void Fields(FieldArchive& archive, GradientAlphaKey& key) {
    archive.Value("alpha", key.alpha);
    archive.Value("time", key.time);
}

void Fields(FieldArchive& archive, Gradient& gradient) {
    archive.Value("colorKeys", gradient.colorKeys);
    archive.Value("alphaKeys", gradient.alphaKeys);
    archive.Value("mode", gradient.mode);
}

}  // namespace Vellum
