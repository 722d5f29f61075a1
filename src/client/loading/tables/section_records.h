#pragma once

// The two ways in which the init-config pack stores a run of records. Both hand each whole record to `take`, and
// return false when the bytes end inside one.

#include "base/record_archive.h"

namespace Lightfoot {

template <class Record, class Take>
bool ReadRecordsToEnd(ByteReader& reader, Take take) {
    while (!reader.IsAtEnd()) {
        if (Record record; ReadRecord(reader, record)) {
            take(record);
        }
    }
    return !reader.IsFailed();
}

/// A count of 0 or less means none.
template <class Record, class Take>
bool ReadCountedRecords(ByteReader& reader, Take take) {
    for (auto left = reader.Read<int32_t>(); left > 0 && !reader.IsFailed(); --left) {
        if (Record record; ReadRecord(reader, record)) {
            take(record);
        }
    }
    return !reader.IsFailed();
}

/// Reads a count that only says how much room to make, and so is cut down to what the bytes can hold.
inline size_t ReadCountHint(ByteReader& reader, size_t minBytesEach) {
    const auto count = static_cast<size_t>(std::max(reader.Read<int32_t>(), 0));
    return std::min(count, reader.GetRemaining() / minBytesEach);
}

}  // namespace Lightfoot
