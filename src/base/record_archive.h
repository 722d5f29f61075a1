#pragma once

// A stored record is described once, in wire order, beside its struct:
//
//     template <class Archive>
//     void Fields(Archive& archive, Lantern& lantern) {
//         archive.Value("radius", lantern.radius);
//         archive.Value("mode", lantern.mode, kAsByte);
//         archive.String("name", lantern.name, kAsInt16);
//         archive.Array("tassels", lantern.tassels, kAsInt32);
//     }
//
// The archives here read and write that description as bytes and ignore the names. A folder that needs more words
// derives from BasicRecordReader and BasicRecordWriter; nested records then see the derived archive too.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/byte_reader.h"
#include "base/byte_writer.h"

namespace Base {

/// Names the stored type of a value or of a count.
template <class T>
struct StoredAs {};

inline constexpr StoredAs<uint8_t> kAsByte;
inline constexpr StoredAs<int8_t> kAsInt8;
inline constexpr StoredAs<int16_t> kAsInt16;
inline constexpr StoredAs<uint16_t> kAsUInt16;
inline constexpr StoredAs<int32_t> kAsInt32;
inline constexpr StoredAs<uint32_t> kAsUInt32;

template <class T, class Archive>
concept DescribedRecord = requires(Archive& archive, T& record) { Fields(archive, record); };

/// Fills records from a ByteReader, which keeps the failure when the bytes run out.
template <class Self>
class BasicRecordReader {
public:
    static constexpr bool kReading = true;

    explicit BasicRecordReader(ByteReader& reader) : reader(reader) {}

    ByteReader& GetReader() { return reader; }

    /// A record with its own Fields, or else anything that ByteReader::Read takes.
    template <class T>
    void Value(std::string_view, T& value) {
        if constexpr (DescribedRecord<T, Self>) {
            Fields(GetSelf(), value);
        } else {
            value = reader.Read<T>();
        }
    }

    template <class T, size_t kSize>
    void Value(std::string_view name, std::array<T, kSize>& values) {
        for (T& value : values) {
            GetSelf().Value(name, value);
        }
    }

    /// A number, bool or enum that is stored in another width than it is held in.
    template <class T, class Stored>
    void Value(std::string_view, T& value, StoredAs<Stored>) {
        value = static_cast<T>(reader.Read<Stored>());
    }

    /// UTF-8 text behind its length in bytes.
    template <class Prefix>
    void String(std::string_view, std::string& text, StoredAs<Prefix>) {
        text = reader.ReadString<Prefix>();
    }

    /// Values behind their count.
    template <class T, class Prefix>
    void Array(std::string_view name, std::vector<T>& values, StoredAs<Prefix>) {
        Elements(name, values, reader.Read<Prefix>());
    }

    /// Elements behind their count, each described by `describe(element)`.
    template <class T, class Prefix, class Describe>
    void Array(std::string_view, std::vector<T>& values, StoredAs<Prefix>, Describe describe) {
        ReadEach(values, reader.ReadCount<Prefix>(), describe);
    }

    /// Values whose count follows from earlier fields.
    template <class T, class Count>
    void Elements(std::string_view name, std::vector<T>& values, Count count) {
        if constexpr (std::is_arithmetic_v<T>) {
            values = reader.ReadArray<T>(reader.CheckCount(count));
        } else {
            ReadEach(values, reader.CheckCount(count), [&](T& value) { GetSelf().Value(name, value); });
        }
    }

    /// A flag byte, then the value when the flag is set.
    template <class T>
    void Optional(std::string_view name, std::optional<T>& value) {
        value.reset();
        if (reader.Read<bool>()) {
            GetSelf().Value(name, value.emplace());
        }
    }

    /// A value behind its length in bytes. It cannot read past that length, and what it leaves unread is skipped.
    template <class T, class Prefix>
    void Sized(std::string_view name, T& value, StoredAs<Prefix>) {
        const ByteReader range = reader.ReadRange(reader.ReadCount<Prefix>());
        const ByteReader behind = std::exchange(reader, range);
        GetSelf().Value(name, value);
        if (std::exchange(reader, behind).IsFailed()) {
            reader.Fail();
        }
    }

    /// Bytes that carry nothing.
    void Padding(size_t size) { reader.Skip(size); }

private:
    Self& GetSelf() { return static_cast<Self&>(*this); }

    template <class T, class Describe>
    void ReadEach(std::vector<T>& values, size_t count, Describe describe) {
        // An element can be far larger in memory than in the file, so a false count must not reserve for them all.
        values.clear();
        values.reserve(std::min(count, reader.GetRemaining() / sizeof(T) + 1));
        while (values.size() < count && !reader.IsFailed()) {
            describe(values.emplace_back());
        }
    }

    ByteReader& reader;
};

/// Writes records to a ByteWriter. Each word mirrors that of BasicRecordReader.
template <class Self>
class BasicRecordWriter {
public:
    static constexpr bool kReading = false;

    explicit BasicRecordWriter(ByteWriter& writer) : writer(writer) {}

    ByteWriter& GetWriter() { return writer; }

    template <class T>
    void Value(std::string_view, T& value) {
        if constexpr (DescribedRecord<T, Self>) {
            Fields(GetSelf(), value);
        } else {
            writer.Write<T>(value);
        }
    }

    template <class T, size_t kSize>
    void Value(std::string_view name, std::array<T, kSize>& values) {
        for (T& value : values) {
            GetSelf().Value(name, value);
        }
    }

    template <class T, class Stored>
    void Value(std::string_view, T& value, StoredAs<Stored>) {
        const auto stored = static_cast<Stored>(value);
        Require(static_cast<T>(stored) == value, "a value is too large for its stored width");
        writer.Write<Stored>(stored);
    }

    template <class Prefix>
    void String(std::string_view, std::string& text, StoredAs<Prefix>) {
        writer.WriteString<Prefix>(text);
    }

    template <class T, class Prefix>
    void Array(std::string_view name, std::vector<T>& values, StoredAs<Prefix>) {
        writer.WriteCount<Prefix>(values.size());
        Elements(name, values, values.size());
    }

    template <class T, class Prefix, class Describe>
    void Array(std::string_view, std::vector<T>& values, StoredAs<Prefix>, Describe describe) {
        writer.WriteCount<Prefix>(values.size());
        for (T& value : values) {
            describe(value);
        }
    }

    template <class T, class Count>
    void Elements(std::string_view name, std::vector<T>& values, Count count) {
        Require(std::cmp_equal(values.size(), count), "an array disagrees with the field that counts it");
        // In one piece, as the reader reads them: a bundle in the cook's cache is millions of bytes.
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
            writer.WriteArray(values);
        } else {
            for (T& value : values) {
                GetSelf().Value(name, value);
            }
        }
    }

    template <class T>
    void Optional(std::string_view name, std::optional<T>& value) {
        writer.Write<bool>(value.has_value());
        if (value) {
            GetSelf().Value(name, *value);
        }
    }

    template <class T, class Prefix>
    void Sized(std::string_view name, T& value, StoredAs<Prefix>) {
        const auto length = writer.Reserve<Prefix>();
        GetSelf().Value(name, value);
        writer.PatchLength(length);
    }

    void Padding(size_t size) { writer.WriteZeros(size); }

private:
    Self& GetSelf() { return static_cast<Self&>(*this); }

    ByteWriter& writer;
};

/// The reading archive for records that need no further words.
class RecordReader : public BasicRecordReader<RecordReader> {
public:
    using BasicRecordReader::BasicRecordReader;
};

/// The writing archive for records that need no further words.
class RecordWriter : public BasicRecordWriter<RecordWriter> {
public:
    using BasicRecordWriter::BasicRecordWriter;
};

/// Returns false when the reader has failed; the record is then only partly filled.
template <class Archive = RecordReader, class Record>
bool ReadRecord(ByteReader& reader, Record& record) {
    Archive archive(reader);
    archive.Value({}, record);
    return !reader.IsFailed();
}

template <class Archive = RecordWriter, class Record>
void WriteRecord(ByteWriter& writer, const Record& record) {
    Archive archive(writer);
    // One Fields function serves both directions, so it takes a mutable record; writing changes nothing.
    archive.Value({}, const_cast<Record&>(record));
}

}  // namespace Base
