/*
 * Feeds one framed stream to a ReceiveBuffer in pieces of various sizes, takes messages out
 * between the writes, and compares the result with the payloads that went in.
 */
#include "client/net/net_buffers.h"

#include <gmock/gmock.h>

#include "tests/client/net/net_test.h"

namespace Lightfoot {
namespace {

// A long payload among short ones, so that a cut leaves now a small rest of the stream and now a large one.
std::vector<std::string> MixedPayloads() {
    std::vector<std::string> payloads;
    for (int index = 0; index < 300; ++index) {
        const size_t length = index == 100 ? 200'000 : index % 50;
        // Apart from the long one, the text lengths run from 0 to 49, so payloads without text
        // occur too; the changing letter shows a swap.
        payloads.push_back(Message(7, std::string(length, static_cast<char>('a' + index % 26))));
    }
    return payloads;
}

TEST(ReceiveBufferTest, PayloadsComeOutWholeAndInOrderHoweverTheStreamIsSplitAndTaken) {
    const std::vector<std::string> payloads = MixedPayloads();
    const Bytes stream = Frames(payloads);
    struct Case {
        size_t chunk;
        int takenPerCut;
    };
    // The pair {7, 0} takes nothing until the stream has ended, so everything piles up, while 1 <<
    // 20 exceeds the whole stream and delivers it in one write.
    for (const auto [chunk, takenPerCut] : {Case{1, 1}, {7, 0}, {4096, 1'000}, {100'000, 3}, {1 << 20, 1'000}}) {
        ReceiveBuffer buffer;
        std::vector<std::string> got;
        const auto take = [&](int count) {
            for (; count > 0 && buffer.messages.GetMessageCount() > 0; --count) {
                // The bytes are copied out before ConsumeBuffer gives up their place.
                got.emplace_back(AsText(buffer.messages.PeekBuffer()));
                buffer.messages.ConsumeBuffer();
            }
        };
        for (size_t at = 0; at < stream.size(); at += chunk) {
            ASSERT_TRUE(buffer.WriteBuffer(ByteSpan(stream).subspan(at, std::min(chunk, stream.size() - at))));
            take(takenPerCut);
        }
        take(std::ssize(payloads));
        EXPECT_TRUE(got == payloads) << "chunks of " << chunk << ", " << takenPerCut << " taken per cut";
        EXPECT_TRUE(buffer.stream.GetPayload().empty());
    }
}

}  // namespace
}  // namespace Lightfoot
