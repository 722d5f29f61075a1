#pragma once

#include <vector>

#include "engine/text/text_generator.h"
#include "engine/ui/fields/text_buffer.h"

// What an input field reads from a laid-out text. The generator must have been populated, and points and rectangles are
// in its pixels.

namespace Vellum {

/// Moves the visible window no further than it takes to contain the caret, and fills the generator's extents.
TextRange FitWindowToWidth(const TextGenerator& layout, TextRange window, int caret);
TextRange FitWindowToLines(const TextGenerator& layout, TextRange window, int caret);

/// The position straight above or below another. Beyond the first and the last line lie the two ends of the text.
int LineUpCharacterPosition(const TextGenerator& layout, int position);
int LineDownCharacterPosition(const TextGenerator& layout, int position);

/// The caret position nearest to a point.
int GetCharacterIndexFromPosition(const TextGenerator& layout, Vector2 point, bool isMultiLine);

/// Has no width, and never lies to the right of the bounds.
Rect GetCaretRect(const TextGenerator& layout, int position, const Rect& bounds);

/// One for each line that the selection touches.
std::vector<Rect> GetHighlightRects(const TextGenerator& layout, TextRange selection, const Rect& bounds);

}  // namespace Vellum
