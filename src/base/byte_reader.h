#pragma once

#include <bit>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/bytes.h"

namespace Base {

static_assert(std::endian::native == std::endian::little, "stored values are copied as they lie in memory");

/// Reads little-endian values from bytes that it does not own and does not trust.
///
/// A read past the end fails the reader for good, and from then on every read gives zero or nothing. A parser can
/// therefore read a whole record without checks and ask IsFailed once at the end.
class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(ByteSpan bytes) : bytes(bytes) {}

    bool IsFailed() const { return failed; }
    bool IsAtEnd() const { return position == bytes.size(); }
    size_t GetPosition() const { return position; }
    size_t GetSize() const { return bytes.size(); }
    size_t GetRemaining() const { return bytes.size() - position; }

    /// Also for parsers that meet a value which makes no sense.
    void Fail() {
        failed = true;
        position = bytes.size();
    }

    /// Reads a number, an enum, a one-byte bool, or a struct of numbers without padding.
    template <class T>
    T Read() {
        static_assert(std::is_trivially_copyable_v<T>);
        if constexpr (std::is_same_v<T, bool>) {
            return Read<uint8_t>() != 0;
        } else {
            T value{};
            if (Holds(sizeof(T))) [[likely]] {
                std::memcpy(static_cast<void*>(&value), bytes.data() + position, sizeof(T));
                position += sizeof(T);
            }
            return value;
        }
    }

    /// Reads a count and refuses one that is negative or that the remaining bytes cannot hold, so the result is safe
    /// to allocate for.
    template <class Prefix = int32_t>
    size_t ReadCount(size_t minBytesEach = 1) {
        return CheckCount(Read<Prefix>(), minBytesEach);
    }

    /// The check of ReadCount, for a count that was read earlier.
    template <class Count>
    size_t CheckCount(Count count, size_t minBytesEach = 1) {
        if (std::cmp_less(count, 0) || std::cmp_greater(count, GetRemaining() / (minBytesEach ? minBytesEach : 1))) {
            Fail();
            return 0;
        }
        return static_cast<size_t>(count);
    }

    /// The next bytes, without a copy.
    ByteSpan ReadBytes(size_t size) {
        if (!Holds(size)) {
            return {};
        }
        position += size;
        return bytes.subspan(position - size, size);
    }

    std::string_view ReadText(size_t size) { return AsText(ReadBytes(size)); }

    /// Text behind its length in bytes.
    template <class Prefix = int32_t>
    std::string_view ReadString() {
        return ReadText(ReadCount<Prefix>());
    }

    /// Reads `count` values with one copy.
    template <class T>
    std::vector<T> ReadArray(size_t count) {
        static_assert(std::is_trivially_copyable_v<T> && !std::is_same_v<T, bool>);
        std::vector<T> values(CheckCount(count, sizeof(T)));
        if (!values.empty()) {
            const ByteSpan source = ReadBytes(values.size() * sizeof(T));
            std::memcpy(static_cast<void*>(values.data()), source.data(), source.size());
        }
        return values;
    }

    /// Steps over the next bytes and returns a reader confined to them. Its later failures stay its own.
    ByteReader ReadRange(size_t size) {
        ByteReader range(ReadBytes(size));
        range.failed = failed;
        return range;
    }

    /// A reader confined to a range counted from the start; a failed one when the range lies outside.
    ByteReader GetRange(size_t offset, size_t size) const {
        ByteReader whole(bytes);
        whole.Seek(offset);
        return whole.ReadRange(size);
    }

    void Skip(size_t size) { ReadBytes(size); }

    void Seek(size_t offset) {
        if (failed || offset > bytes.size()) {
            Fail();
        } else {
            position = offset;
        }
    }

private:
    bool Holds(size_t size) {
        if (size > GetRemaining()) [[unlikely]] {
            Fail();
            return false;
        }
        return true;
    }

    ByteSpan bytes;
    size_t position = 0;
    bool failed = false;
};

}  // namespace Base
