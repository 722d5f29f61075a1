#pragma once

#include <cstddef>
#include <cstdint>

namespace Base {

/// Whether this processor multiplies without carries, which FoldCrc32 needs.
bool CanFoldCrc32();

/// Advances the IEEE CRC-32 state (the inverted form of the result) over the first bytes of `data`, in blocks of 16,
/// sixteen bytes at a time by carry-less multiplication. Needs at least 64 bytes; returns how many it used, which
/// leaves fewer than 16 for the table-driven code. Call only where CanFoldCrc32() is true.
size_t FoldCrc32(const uint8_t* data, size_t size, uint32_t& state);

}  // namespace Base
