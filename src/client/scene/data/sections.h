#pragma once

#include <vector>

#include "base/record_archive.h"

// The framing that the scene data file and the logic grid table share.

namespace Lightfoot {

/// Where a section lies, counted from the start of the buffer. Nothing says that it lies inside.
struct SectionPlace {
    int64_t offset = 0;
    int64_t size = 0;

    /// A reader of the whole buffer that stands at the section's start, so that a wrong size loses no data.
    ByteReader Open(ByteSpan buffer) const {
        ByteReader reader(buffer);
        reader.Seek(static_cast<size_t>(offset));
        return reader;
    }

    bool IsReadExactlyBy(const ByteReader& reader) const {
        return !reader.IsFailed() && std::cmp_equal(reader.GetPosition(), offset + size);
    }
};

/// Reads the pairs of offset and size that follow the count of sections.
inline std::vector<SectionPlace> ReadSectionTable(ByteReader& reader, int count) {
    constexpr size_t kEntrySize = 2 * sizeof(int32_t);
    std::vector<SectionPlace> places(reader.CheckCount(count, kEntrySize));
    const auto firstBody = static_cast<int64_t>(reader.GetPosition() + places.size() * kEntrySize);
    for (SectionPlace& place : places) {
        place.offset = firstBody + reader.Read<int32_t>();
        place.size = reader.Read<int32_t>();
    }
    return places;
}

/// A 16-bit count, of which a negative one means none.
inline size_t ReadShortCount(ByteReader& reader) {
    return std::max<int>(reader.Read<int16_t>(), 0);
}

/// A count, the distance from one record to the next, and the records. Ends right behind the last record's fields.
template <class Archive, class Record>
std::vector<Record> ReadStridedRecords(ByteReader& reader) {
    const size_t count = ReadShortCount(reader);
    const size_t stride = reader.Read<uint16_t>();
    const size_t start = reader.GetPosition();
    std::vector<Record> records;
    records.reserve(count);
    for (Record record; records.size() < count; records.push_back(record)) {
        reader.Seek(start + records.size() * stride);
        if (!ReadRecord<Archive>(reader, record)) {
            break;
        }
    }
    return records;
}

template <class Archive, class Record>
void WriteStridedRecords(ByteWriter& writer, const std::vector<Record>& records) {
    ByteWriter sample;
    WriteRecord<Archive>(sample, Record());
    writer.WriteCount<int16_t>(records.size());
    writer.WriteCount<uint16_t>(sample.GetSize());
    for (const Record& record : records) {
        WriteRecord<Archive>(writer, record);
    }
}

}  // namespace Lightfoot
