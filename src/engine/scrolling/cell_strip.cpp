/*
 * Keeps a running end for each cell, so that FindCell can halve the strip instead of adding up
 * lengths.
 */
#include "engine/scrolling/cell_strip.h"

#include <algorithm>

namespace Vellum {

void CellStrip::Reset(float gapBetweenCells) {
    gap = gapBetweenCells;
    lengths.clear();
    ends.clear();
}

void CellStrip::Append(float length) {
    // No gap precedes the first cell: lengths 10 and 20 with gap 5 end at 10 and 35.
    ends.push_back(ends.empty() ? length : ends.back() + (length + gap));
    lengths.push_back(length);
}

void CellStrip::Repeat(int copyCount) {
    // Taken before the strip grows, so that only the original cells are copied.
    const int count = GetCount();
    for (int copy = 0; copy < copyCount; ++copy) {
        for (int index = 0; index < count; ++index) {
            Append(lengths[index]);
        }
    }
}

int CellStrip::FindCell(float position, float origin) const {
    // By hand, because negative sizes may leave the ends out of order.
    int first = 0;
    int last = GetCount() - 1;
    while (first < last) {
        const int middle = first + (last - first) / 2;
        if (position <= ends[middle] + origin) {
            last = middle;
        } else {
            first = middle + 1;
        }
    }
    return first;
}

}  // namespace Vellum
