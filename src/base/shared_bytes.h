#pragma once

#include <memory>

#include "base/bytes.h"

namespace Base {

/// Read-only bytes whose storage lives for as long as anything holds a part of it: a buffer that was handed over, or a
/// file mapped into memory (MapFile). A part shares the storage of the whole, so that an asset can keep its bytes
/// inside a bundle without copying them and without outliving them. Copies may be held on any thread.
class SharedBytes {
public:
    SharedBytes() = default;

    /// Takes the buffer over.
    explicit SharedBytes(Bytes&& bytes);

    /// Keeps `owner` alive for as long as the bytes are held; `bytes` must lie in what it owns.
    SharedBytes(std::shared_ptr<const void> owner, ByteSpan bytes) : owner(std::move(owner)), bytes(bytes) {}

    /// Bytes that the caller keeps alive for as long as these, or any part of them, are held: a way to read a large
    /// buffer as shared bytes without copying it.
    static SharedBytes Borrow(ByteSpan bytes) { return {nullptr, bytes}; }

    ByteSpan Get() const { return bytes; }
    const uint8_t* data() const { return bytes.data(); }
    size_t size() const { return bytes.size(); }
    bool empty() const { return bytes.empty(); }

    /// What keeps the storage alive, the same for every part of one whole; null for bytes that nothing owns.
    const void* GetStorage() const { return owner.get(); }

    /// The bytes at `part`, which must lie inside these.
    SharedBytes Share(ByteSpan part) const;

    /// By content, wherever it lies.
    friend bool operator==(const SharedBytes& left, const SharedBytes& right);

private:
    std::shared_ptr<const void> owner;
    ByteSpan bytes;
};

}  // namespace Base
