#include "client/actors/movement/grid_text.h"

#include <lzma.h>

#include <array>
#include <stdexcept>

#include "base/byte_reader.h"
#include "base/digest.h"
#include "base/scope_exit.h"

namespace Lightfoot {
namespace {

constexpr size_t kPropertiesSize = 5;
constexpr size_t kDictionarySizeOffset = 1;
/// The stand-alone header adds the uncompressed size, and all ones means that the end marker closes the stream.
constexpr size_t kHeaderSize = kPropertiesSize + sizeof(uint64_t);
constexpr uint32_t kSmallestDictionary = 4096;

/// A dictionary longer than the whole output holds nothing that a match could reach, so a smaller one decodes alike.
std::array<uint8_t, kHeaderSize> MakeHeader(ByteSpan properties, size_t outputLength) {
    std::array<uint8_t, kHeaderSize> header{};
    header.fill(0xFF);
    std::copy(properties.begin(), properties.end(), header.begin());
    ByteReader reader(properties.subspan(kDictionarySizeOffset));
    const uint32_t declared = reader.Read<uint32_t>();
    const uint64_t needed = std::max<uint64_t>(outputLength, kSmallestDictionary);
    const auto dictionary = static_cast<uint32_t>(std::min<uint64_t>(declared, needed));
    for (size_t i = 0; i < sizeof(dictionary); ++i) {
        header[kDictionarySizeOffset + i] = static_cast<uint8_t>(dictionary >> (8 * i));
    }
    return header;
}

}  // namespace

Bytes ReadGridText(std::string_view text) {
    Bytes coded = FromBase64(text).value_or(Bytes());
    if (coded.size() < kPropertiesSize) {
        throw std::runtime_error("input .lzma is too short");
    }
    return coded;
}

GridTextResult DecodeGridText(ByteSpan coded, std::span<uint8_t> target) {
    const ByteSpan properties = coded.first(kPropertiesSize);
    const ByteSpan stream = coded.subspan(kPropertiesSize);

    lzma_stream decoder = LZMA_STREAM_INIT;
    if (lzma_alone_decoder(&decoder, UINT64_MAX) != LZMA_OK) {
        return {};
    }
    const ScopeExit endDecoder([&] { lzma_end(&decoder); });
    decoder.next_out = target.data();
    decoder.avail_out = target.size();

    const std::array<uint8_t, kHeaderSize> header = MakeHeader(properties, target.size());
    decoder.next_in = header.data();
    decoder.avail_in = header.size();
    lzma_ret status = lzma_code(&decoder, LZMA_RUN);
    if (status == LZMA_OK) {
        decoder.next_in = stream.data();
        decoder.avail_in = stream.size();
        status = lzma_code(&decoder, LZMA_FINISH);
    }
    const size_t count = target.size() - decoder.avail_out;
    if (status == LZMA_OK && decoder.avail_out == 0) {
        // The end marker may still follow a full target; one more byte of room tells it from more cells.
        uint8_t spare = 0;
        decoder.next_out = &spare;
        decoder.avail_out = 1;
        status = lzma_code(&decoder, LZMA_FINISH);
        if (decoder.avail_out == 0) {
            status = LZMA_BUF_ERROR;
        }
    }
    return {.count = count, .isComplete = status == LZMA_STREAM_END};
}

}  // namespace Lightfoot
