#pragma once

#include "engine/math/vector.h"

namespace Vellum {

/// The scale factor at which a display shows a layout made for the reference resolution. A match of 0 fits the width,
/// 1 the height, and values between blend the two geometrically. 1 when any of the sizes is not positive.
float ScaleToMatchScreen(Vector2 displaySize, Vector2 referenceResolution, float matchWidthOrHeight);

}  // namespace Vellum
