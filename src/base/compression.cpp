/*
 * Runs Brotli over whole buffers, one call in each direction. Compressing allocates for the worst
 * case and then trims; decompressing writes into the caller's memory and reports a bad stream in
 * its result rather than by throwing.
 */
#include "base/compression.h"

#include <brotli/decode.h>
#include <brotli/encode.h>

#include <memory>
#include <new>

#include "base/errors.h"

namespace Base {

Bytes BrotliCompress(ByteSpan source, int quality) {
    size_t size = BrotliEncoderMaxCompressedSize(source.size());
    Bytes compressed(size);
    // On entry size is the room in the buffer, on return the bytes written, which the resize below
    // keeps.
    const bool done = BrotliEncoderCompress(quality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, source.size(),
                                            source.data(), &size, compressed.data());
    Require(done, "the Brotli encoder refused its input");
    compressed.resize(size);
    return compressed;
}

DecodeResult BrotliDecompress(ByteSpan source, std::span<uint8_t> target) {
    const std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> decoder(
        BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), BrotliDecoderDestroyInstance);
    if (!decoder) {
        throw std::bad_alloc();
    }

    const uint8_t* input = source.data();
    size_t inputLeft = source.size();
    uint8_t* output = target.data();
    size_t roomLeft = target.size();
    const BrotliDecoderResult status =
        BrotliDecoderDecompressStream(decoder.get(), &inputLeft, &input, &roomLeft, &output, nullptr);

    DecodeResult result{.count = target.size() - roomLeft};
    // A full target is no error: 100 bytes of room for a stream of 300 give a count of 100 and an
    // empty error.
    if (status == BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT) {
        result.error = "the Brotli stream is cut short";
    } else if (status == BROTLI_DECODER_RESULT_ERROR) {
        result.error = "the Brotli stream is damaged";
    }
    return result;
}

}  // namespace Base
