/*
 * Passes vectors and colours on as plain spans of floats, so that an archive has to implement only
 * Floats for them. Colours go through the virtual Colour first, where an archive can treat them
 * differently.
 */
#include "client/rgui/core/records/rgui_archive.h"

#include <array>
#include <bit>

namespace Lightfoot {

template <class Tuple>
void RGUIArchive::FloatTuple(std::string_view name, Tuple& value) {
    // The current value goes in as well, so an archive that leaves the floats alone keeps the
    // default. A Vector3 of 12 bytes gives three floats, and a type whose size is no multiple of a
    // float does not compile.
    auto floats = std::bit_cast<std::array<float, sizeof(Tuple) / sizeof(float)>>(value);
    Floats(name, floats);
    value = std::bit_cast<Tuple>(floats);
}

void RGUIArchive::Value(std::string_view name, Vector2& value) {
    FloatTuple(name, value);
}

void RGUIArchive::Value(std::string_view name, Vector3& value) {
    FloatTuple(name, value);
}

void RGUIArchive::Value(std::string_view name, Vector4& value) {
    FloatTuple(name, value);
}

void RGUIArchive::Value(std::string_view name, Color& value) {
    Colour(name, value);
}

void RGUIArchive::Colour(std::string_view name, Color& value) {
    FloatTuple(name, value);
}

}  // namespace Lightfoot
