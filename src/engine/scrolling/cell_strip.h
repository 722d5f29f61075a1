#pragma once

#include <vector>

#include "base/numbers.h"

namespace Vellum {

/// The lengths of a row of cells with gaps between them, and where each one ends.
class CellStrip {
public:
    void Reset(float gapBetweenCells);
    void Append(float length);

    /// Appends that many copies of all present cells.
    void Repeat(int copyCount);

    int GetCount() const { return CountOf(lengths); }
    float GetTotal() const { return ends.empty() ? 0.0f : ends.back(); }

    // These are 0 for a cell that is not there.
    float GetLength(int index) const { return IsIndexOf(index, lengths) ? lengths[index] : 0.0f; }
    float GetEnd(int index) const { return IsIndexOf(index, ends) ? ends[index] : 0.0f; }

    /// The first cell that ends at the position or after it, when the strip begins at `origin`. Else the last, or 0.
    int FindCell(float position, float origin) const;

private:
    float gap = 0.0f;
    std::vector<float> lengths;
    std::vector<float> ends;
};

}  // namespace Vellum
