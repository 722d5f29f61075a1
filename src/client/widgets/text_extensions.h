#pragma once

#include <functional>

#include "engine/tween/tween.h"

namespace Vellum {
class Text;
}

namespace Lightfoot {

/// Numbers that count up or down in a label. Callbacks may be empty.
class TextExtensions {
public:
    /// Writes each whole number into the label, for as long as that exists.
    static Tween DoNumberTo(Text& text, int64_t from, int64_t to, float duration, std::function<void()> complete);

    /// Leaves the writing to `update`.
    static Tween DoFloatNumberTo(Text& text, float from, float to, float duration, std::function<void()> complete,
                                 std::function<void(float)> update);
};

}  // namespace Lightfoot
