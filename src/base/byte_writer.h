#pragma once

#include <cstring>
#include <iterator>
#include <string_view>
#include <type_traits>
#include <utility>

#include "base/bytes.h"
#include "base/errors.h"

namespace Base {

/// Builds the little-endian bytes that a ByteReader reads. A count too large for its prefix throws.
class ByteWriter {
public:
    /// Room for a value that is known only after what follows it has been written.
    template <class T>
    struct Slot {
        size_t offset = 0;
    };

    size_t GetSize() const { return bytes.size(); }
    const Bytes& GetBytes() const { return bytes; }
    Bytes TakeBytes() { return std::exchange(bytes, {}); }

    /// Name the type, as in Write<int16_t>(3), so that the width is never an accident.
    template <class T>
    void Write(const std::type_identity_t<T>& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        Append(&value, sizeof(T));
    }

    template <class Prefix = int32_t>
    void WriteCount(size_t count) {
        Write<Prefix>(Narrow<Prefix>(count));
    }

    void WriteBytes(ByteSpan source) { Append(source.data(), source.size()); }
    void WriteText(std::string_view text) { Append(text.data(), text.size()); }
    void WriteZeros(size_t size) { bytes.resize(bytes.size() + size); }

    /// Text behind its length in bytes.
    template <class Prefix = int32_t>
    void WriteString(std::string_view text) {
        WriteCount<Prefix>(text.size());
        WriteText(text);
    }

    /// The elements of a contiguous container, without a count.
    template <class Container>
    void WriteArray(const Container& values) {
        static_assert(std::is_trivially_copyable_v<std::remove_reference_t<decltype(*std::data(values))>>);
        Append(std::data(values), std::size(values) * sizeof(*std::data(values)));
    }

    template <class T = int32_t>
    Slot<T> Reserve() {
        WriteZeros(sizeof(T));
        return {bytes.size() - sizeof(T)};
    }

    template <class T>
    void Patch(Slot<T> slot, const std::type_identity_t<T>& value) {
        Require(slot.offset + sizeof(T) <= bytes.size(), "the slot lies outside the written bytes");
        std::memcpy(bytes.data() + slot.offset, &value, sizeof(T));
    }

    /// Fills the slot with the number of bytes written behind it.
    template <class T>
    void PatchLength(Slot<T> slot) {
        Patch(slot, Narrow<T>(bytes.size() - slot.offset - sizeof(T)));
    }

private:
    template <class Prefix>
    static Prefix Narrow(size_t count) {
        Require(std::in_range<Prefix>(count), "a count is too large for its prefix");
        return static_cast<Prefix>(count);
    }

    void Append(const void* source, size_t size) {
        const auto* first = static_cast<const uint8_t*>(source);
        bytes.insert(bytes.end(), first, first + size);
    }

    Bytes bytes;
};

}  // namespace Base
