/*
 * Turns a populated text layout into caret positions, visible ranges and rectangles for an input
 * field. Small lookups for a line's start, end, top and caret offset come first, and the public
 * functions are built on them. Nothing is stored: a call reads the layout it is given, so an
 * answer holds only until the text is laid out again. Y grows upwards, so a line's bottom is its
 * top minus its height, and later lines have smaller values.
 */
#include "engine/ui/fields/field_geometry.h"

namespace Vellum {
namespace {

int GetLineStartPosition(const TextGenerator& layout, int line) {
    return layout.GetLines()[line].startCharIdx;
}

/// Before the character that breaks the line.
int GetLineEndPosition(const TextGenerator& layout, int line) {
    return line + 1 < layout.GetLineCount() ? GetLineStartPosition(layout, line + 1) - 1
                                            : layout.GetCharacterCountVisible();
}

int DetermineCharacterLine(const TextGenerator& layout, int position) {
    int line = 0;
    while (line + 1 < layout.GetLineCount() && GetLineStartPosition(layout, line + 1) <= position) {
        ++line;
    }
    return line;
}

float GetLineTop(const TextGenerator& layout, int line) {
    return layout.GetLines()[line].topY;
}

float GetLineBottom(const TextGenerator& layout, int line) {
    return GetLineTop(layout, line) - static_cast<float>(layout.GetLines()[line].height);
}

/// The spacing below the last line need not be in view.
float GetNeededBottom(const TextGenerator& layout, int line) {
    const bool isLast = line + 1 == layout.GetLineCount();
    return GetLineBottom(layout, line) + (isLast ? layout.GetLines()[line].leading : 0.0f);
}

// The range check lets callers ask for the position after the last character, which reads as 0.
// GetWidth has no such check, so its callers must stay below the character count.
float GetCaretX(const TextGenerator& layout, int position) {
    return position < layout.GetCharacterCount() ? layout.GetCharacters()[position].cursorPos.x : 0.0f;
}

float GetWidth(const TextGenerator& layout, int position) {
    return layout.GetCharacters()[position].charWidth;
}

// Stops at the first caret position at or right of x. A line too short to reach x gives its end,
// never a position on the next line.
int FindPositionInLine(const TextGenerator& layout, int line, float x) {
    int position = GetLineStartPosition(layout, line);
    while (position < GetLineEndPosition(layout, line) && GetCaretX(layout, position) < x) {
        ++position;
    }
    return position;
}

/// -1 above the text, and the line count below it.
int GetUnclampedCharacterLineFromPosition(const TextGenerator& layout, float y) {
    float lastBottom = 0.0f;
    for (int line = 0; line < layout.GetLineCount(); ++line) {
        const float top = GetLineTop(layout, line);
        // Here y lies in the gap above this line, and the nearer line wins. With the previous
        // bottom at 80 and this top at 70, the middle is 75: a y of 77 picks the previous line and
        // 72 picks this one.
        if (y > top) {
            return y > top - 0.5f * (top - lastBottom) ? line - 1 : line;
        }
        lastBottom = GetLineBottom(layout, line);
        if (y > lastBottom) {
            return line;
        }
    }
    return layout.GetLineCount();
}

Rect SpanOfLine(const TextGenerator& layout, int line, float left, float right) {
    return Rect::FromMinMax({left, GetLineBottom(layout, line)}, {right, GetLineTop(layout, line)});
}

}  // namespace

TextRange FitWindowToWidth(const TextGenerator& layout, TextRange window, int caret) {
    const int count = layout.GetCharacterCountVisible();
    const float room = layout.GetRectExtents().width;
    // The text may have shrunk since the window was last fitted, so both values are cut to it
    // before any width is read.
    caret = std::min(caret, count);
    window.end = std::min(window.end, count);

    float width = 0.0f;
    // The caret has passed the right edge, so the window is filled leftwards from it. With room
    // for five characters, window {0, 5} and caret 7 give {2, 7}. A caret exactly on the edge is
    // refilled too when text is hidden on the left, so that erasing at the end brings hidden
    // characters back into view.
    if (caret > window.end || (caret == window.end && window.start > 0)) {
        window = {caret, caret};
        while (window.start > 0 && width + GetWidth(layout, window.start - 1) <= room) {
            width += GetWidth(layout, --window.start);
        }
    } else {
        window.start = std::min(window.start, caret);
        window.end = window.start;
    }
    // Serves both cases: it fills the whole window in the second, and only the room left over in
    // the first.
    while (window.end < count && width + GetWidth(layout, window.end) <= room) {
        width += GetWidth(layout, window.end++);
    }
    return window;
}

TextRange FitWindowToLines(const TextGenerator& layout, TextRange window, int caret) {
    const float room = layout.GetRectExtents().height;
    // A caret below the window makes its line the last one shown, and the window then grows
    // upwards only. Otherwise the window starts at the caret or its old start, whichever comes
    // first, and grows downwards first.
    const bool isBelow = caret > window.end;
    int startLine = DetermineCharacterLine(layout, isBelow ? caret : std::min(caret, window.start));
    int endLine = startLine;

    float bottom = GetNeededBottom(layout, endLine);
    while (!isBelow && endLine + 1 < layout.GetLineCount()) {
        // When this line does not fit, bottom keeps its value, so the upward loop below also stops
        // at once. Lines are added above only if the text ran out first.
        bottom = GetNeededBottom(layout, endLine + 1);
        if (GetLineTop(layout, startLine) - bottom > room) {
            break;
        }
        ++endLine;
    }
    while (startLine > 0 && GetLineTop(layout, startLine - 1) - bottom <= room) {
        --startLine;
    }
    return {GetLineStartPosition(layout, startLine), GetLineEndPosition(layout, endLine)};
}

int LineUpCharacterPosition(const TextGenerator& layout, int position) {
    const int line = DetermineCharacterLine(layout, position);
    if (position >= layout.GetCharacterCount() || line == 0) {
        return 0;
    }
    return FindPositionInLine(layout, line - 1, GetCaretX(layout, position));
}

int LineDownCharacterPosition(const TextGenerator& layout, int position) {
    const int line = DetermineCharacterLine(layout, position);
    if (position >= layout.GetCharacterCountVisible() || line + 1 >= layout.GetLineCount()) {
        return layout.GetCharacterCountVisible();
    }
    return FindPositionInLine(layout, line + 1, GetCaretX(layout, position));
}

int GetCharacterIndexFromPosition(const TextGenerator& layout, Vector2 point, bool isMultiLine) {
    const int line = isMultiLine ? GetUnclampedCharacterLineFromPosition(layout, point.y) : 0;
    if (line < 0) {
        return 0;
    }
    if (line >= layout.GetLineCount()) {
        return layout.GetCharacterCountVisible();
    }
    int position = GetLineStartPosition(layout, line);
    // A character's middle decides the side. For one at x 100 and 10 wide, a point at 104 lands
    // before it and one at 105 after it.
    while (position < GetLineEndPosition(layout, line) &&
           point.x >= GetCaretX(layout, position) + GetWidth(layout, position) / 2.0f) {
        ++position;
    }
    return position;
}

Rect GetCaretRect(const TextGenerator& layout, int position, const Rect& bounds) {
    const float x = std::min(GetCaretX(layout, position), bounds.XMax());
    return SpanOfLine(layout, DetermineCharacterLine(layout, position), x, x);
}

std::vector<Rect> GetHighlightRects(const TextGenerator& layout, TextRange selection, const Rect& bounds) {
    std::vector<Rect> rects;
    const int end = std::min(selection.end, layout.GetCharacterCount());
    for (int start = selection.start; start < end;) {
        const int line = DetermineCharacterLine(layout, start);
        // The last character is inclusive here, while the selection's end is not. With a second
        // line starting at 6, selection {2, 9} gives characters 2 to 5 and then 6 to 8.
        const int last = std::min(end - 1, GetLineEndPosition(layout, line));
        const float right = GetCaretX(layout, last) + GetWidth(layout, last);
        // A right edge outside the bounds is replaced by the bounds' own right edge, so the
        // rectangle does not stick out on that side.
        const bool isInBounds = right >= bounds.XMin() && right <= bounds.XMax();
        rects.push_back(SpanOfLine(layout, line, GetCaretX(layout, start), isInBounds ? right : bounds.XMax()));
        start = last + 1;
    }
    return rects;
}

}  // namespace Vellum
