#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "base/byte_reader.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "client/net/net_frame.h"

namespace Lightfoot {

/// Bytes that are written at the back and taken from the front. Only Prepare moves them.
class NetBuffer {
public:
    explicit NetBuffer(size_t capacity);

    /// The bytes that were submitted and are not yet consumed.
    ByteSpan GetPayload() const { return {buffer.get() + readPos, writePos - readPos}; }

    /// Room for `length` more bytes. Submit says how many of them were filled.
    std::span<uint8_t> Prepare(size_t length);
    void Submit(size_t length);

    void Append(ByteSpan bytes);
    void Consume(size_t length) {
        readPos += length;
        if (readPos >= writePos) {
            readPos = 0;
            writePos = 0;
        }
    }

    /// Moves the first `length` bytes of the source's payload to the back of this one. An empty buffer rather trades
    /// storage with the source when that copies less, so that a large receive is not copied once more.
    void MoveFrom(NetBuffer& source, size_t length);

private:
    void Reserve(size_t wanted);

    std::unique_ptr<uint8_t[]> buffer;
    size_t capacity;
    size_t readPos = 0;
    size_t writePos = 0;
};

/// The payload of the first frame, or nothing when the frame is incomplete.
inline ByteSpan FirstPayloadOf(ByteSpan frames) {
    ByteReader reader(frames);
    return reader.ReadBytes(reader.Read<uint32_t>());
}

/// The queue of messages that are complete and not yet delivered.
class ReadMessage {
public:
    /// Moves every complete frame from the front of the stream into the queue. Returns false when it meets a length
    /// above kMaxPayloadSize, after which the stream makes no more sense; the frames before it are queued all the same.
    [[nodiscard]] bool CutFrames(NetBuffer& stream);

    int GetMessageCount() const { return messageCount; }

    /// The bytes of the queued messages, with their prefixes.
    size_t GetQueuedBytes() const { return frames.GetPayload().size(); }

    /// The oldest payload. Its bytes stay where they are, also once consumed, until the next CutFrames.
    /// Both are defined here, because a delivery pass calls them for every message.
    ByteSpan PeekBuffer() const { return FirstPayloadOf(frames.GetPayload()); }
    void ConsumeBuffer() {
        Require(messageCount > 0, "No message is queued");
        frames.Consume(kFramePrefixSize + PeekBuffer().size());
        --messageCount;
    }

private:
    static constexpr size_t kReadLength = 64 << 10;

    NetBuffer frames{kReadLength};
    int messageCount = 0;
};

/// A received byte stream together with the messages that were cut from it.
struct ReceiveBuffer {
    static constexpr size_t kDefaultBufferSize = 2 << 20;

    /// Cuts what has been submitted to the stream. False when the peer broke the framing.
    [[nodiscard]] bool ProcessReadBuffer() { return messages.CutFrames(stream); }
    [[nodiscard]] bool WriteBuffer(ByteSpan bytes);

    NetBuffer stream{kDefaultBufferSize};
    ReadMessage messages;
};

/// A few outgoing frames that are handed to the socket as one unit.
struct WriteMessageGroup {
    void SetData(ByteSpan payload);
    ByteSpan GetFirstPayload() const;

    /// Keeps the storage for the next use.
    void Clear();

    Bytes frames;
    int totalMessageCount = 0;
};

}  // namespace Lightfoot
