/*
 * Cuts a received byte stream into length-prefixed messages, and gathers outgoing ones. Bytes
 * enter the stream through Prepare and Submit or through Append; CutFrames then moves whole frames
 * to the queue and leaves a partial one for the next receive. Spans taken from a buffer point into
 * its storage, so a later Prepare or MoveFrom may invalidate them.
 */
#include "client/net/net_buffers.h"

#include <algorithm>
#include <cstring>

#include "base/byte_reader.h"
#include "base/errors.h"
#include "client/net/net_frame.h"

namespace Lightfoot {
// The storage is left unwritten, so the pages that a quiet connection never uses cost nothing.
NetBuffer::NetBuffer(size_t capacity)
    : buffer(std::make_unique_for_overwrite<uint8_t[]>(capacity)), capacity(capacity) {}

std::span<uint8_t> NetBuffer::Prepare(size_t length) {
    // With capacity 100, readPos 60 and writePos 90, asking for 20 finds 10 free; the wanted 50
    // fit, so Reserve slides the 30 pending bytes to the front. Asking for 80 wants 110 and grows
    // to 200.
    if (capacity - writePos < length) {
        Reserve(writePos - readPos + length);
    }
    return {buffer.get() + writePos, length};
}

void NetBuffer::Submit(size_t length) {
    Require(length <= capacity - writePos,
            "[NetClient]ProcessReadBuffer, NetClient receive buffer submit out of range.");
    writePos += length;
}

void NetBuffer::Append(ByteSpan bytes) {
    if (bytes.empty()) {
        return;
    }
    // A plain copy: the range form copies byte by byte here, which costs more than the delivery of a small message.
    std::memcpy(Prepare(bytes.size()).data(), bytes.data(), bytes.size());
    Submit(bytes.size());
}

void NetBuffer::MoveFrom(NetBuffer& source, size_t length) {
    const ByteSpan moved = source.GetPayload().first(length);
    const ByteSpan rest = source.GetPayload().subspan(length);
    // Into an empty buffer, moving 1000 bytes with 10 left over trades storage and copies 10; with
    // 1000 or more left over it appends.
    if (readPos != writePos || rest.size() >= moved.size()) {
        Append(moved);
        source.Consume(length);
        return;
    }
    std::swap(buffer, source.buffer);
    std::swap(capacity, source.capacity);
    readPos = source.readPos;
    writePos = source.readPos + length;
    source.readPos = 0;
    source.writePos = 0;
    // The rest still lies in the storage that this buffer took over.
    source.Append(rest);
}

void NetBuffer::Reserve(size_t wanted) {
    const ByteSpan pending = GetPayload();
    if (capacity < wanted) {
        capacity = std::max(2 * capacity, wanted);
        auto larger = std::make_unique_for_overwrite<uint8_t[]>(capacity);
        std::memcpy(larger.get(), pending.data(), pending.size());
        buffer = std::move(larger);
    } else {
        // The old and the new place can overlap, which memcpy does not allow.
        std::memmove(buffer.get(), pending.data(), pending.size());
    }
    readPos = 0;
    writePos = pending.size();
}

bool ReadMessage::CutFrames(NetBuffer& stream) {
    ByteReader reader(stream.GetPayload());
    size_t completeSize = 0;
    size_t length = 0;
    while (true) {
        length = reader.Read<uint32_t>();
        reader.Skip(length);
        if (reader.IsFailed() || length > kMaxPayloadSize) {
            break;
        }
        // Recorded only after a whole frame: payloads of 3 and 5 bytes followed by 2 more bytes
        // give 4 + 3 + 4 + 5 = 16, and the 2 stay in the stream.
        completeSize = reader.GetPosition();
        ++messageCount;
    }
    frames.MoveFrom(stream, completeSize);
    return length <= kMaxPayloadSize;
}

bool ReceiveBuffer::WriteBuffer(ByteSpan bytes) {
    stream.Append(bytes);
    return ProcessReadBuffer();
}

void WriteMessageGroup::SetData(ByteSpan payload) {
    AppendFrame(frames, payload);
    ++totalMessageCount;
}

ByteSpan WriteMessageGroup::GetFirstPayload() const {
    return FirstPayloadOf(frames);
}

void WriteMessageGroup::Clear() {
    frames.clear();
    totalMessageCount = 0;
}

}  // namespace Lightfoot
