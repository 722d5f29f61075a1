/*
 * Cuts an arbitrary stream into messages twice, once whole and once in small pieces, and compares
 * the results. Framing the messages again must give back the start of the stream, and both ways
 * must agree.
 */
#include "base/errors.h"
#include "client/net/net_buffers.h"
#include "client/net/net_frame.h"
#include "fuzz/support/fuzz_target.h"

namespace Lightfoot {
namespace {

/// Feeds the stream in pieces of one size, and frames again whatever comes out.
Bytes CutAndJoin(ByteSpan stream, size_t pieceSize) {
    NetBuffer received(1);
    ReadMessage messages;
    Bytes joined;
    // An unsound frame ends the loop, but the messages cut before it are still joined. An empty
    // stream never enters it, so a piece size of 0 does no harm.
    for (bool isSound = true; isSound && !stream.empty();) {
        const ByteSpan piece = stream.first(std::min(pieceSize, stream.size()));
        stream = stream.subspan(piece.size());
        received.Append(piece);
        isSound = messages.CutFrames(received);
        for (; messages.GetMessageCount() > 0; messages.ConsumeBuffer()) {
            ReadSceneChange(messages.PeekBuffer());
            AppendFrame(joined, messages.PeekBuffer());
        }
    }
    return joined;
}

void CutStream(ByteSpan stream) {
    const Bytes whole = CutAndJoin(stream, stream.size());
    // Only a prefix is required, since the stream may end in an unfinished or unsound frame.
    Require(AsText(stream).starts_with(AsText(whole)), "The messages are not the bytes that arrived");
    Require(CutAndJoin(stream, 3) == whole, "The messages depend on how the stream was split");
}

std::vector<Bytes> MakeSeeds() {
    Bytes stream;
    // The payloads include an empty one and one of 300 bytes, more than a single byte can count.
    for (const Bytes& payload : {Bytes{}, Bytes{1}, Bytes{0x4c, 0x04, 0, 0, 7, 0, 0, 0}, Bytes(300, 9)}) {
        AppendFrame(stream, payload);
    }
    return {stream};
}

const FuzzTarget target("net_frames", CutStream, MakeSeeds);

}  // namespace
}  // namespace Lightfoot
