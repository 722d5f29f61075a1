/*
 * Compresses the cells in one pass with the stand-alone LZMA encoder, cuts the size field out of
 * its header and returns the rest as Base64. A failure to start or finish throws
 * std::runtime_error.
 */
#include "tests/support/grid_text_writer.h"

#include <lzma.h>

#include <stdexcept>

#include "base/digest.h"
#include "base/scope_exit.h"

namespace Base {
namespace {

constexpr size_t kPropertiesSize = 5;
constexpr size_t kSizeFieldSize = 8;

}  // namespace

std::string WriteGridText(ByteSpan cells) {
    lzma_options_lzma options;
    lzma_lzma_preset(&options, LZMA_PRESET_DEFAULT);
    lzma_stream encoder = LZMA_STREAM_INIT;
    if (lzma_alone_encoder(&encoder, &options) != LZMA_OK) {
        throw std::runtime_error("the LZMA encoder cannot start");
    }
    const ScopeExit endEncoder([&] { lzma_end(&encoder); });
    Bytes coded(lzma_stream_buffer_bound(cells.size()) + kPropertiesSize + kSizeFieldSize);
    encoder.next_in = cells.data();
    encoder.avail_in = cells.size();
    encoder.next_out = coded.data();
    encoder.avail_out = coded.size();
    // The buffer has room for the worst case, so this one call takes all the input and must reach
    // the end.
    if (lzma_code(&encoder, LZMA_FINISH) != LZMA_STREAM_END) {
        throw std::runtime_error("the LZMA encoder did not finish");
    }
    coded.resize(coded.size() - encoder.avail_out);
    // The header is 13 bytes, the properties at 0 to 4 and the size at 5 to 12; these eight go.
    coded.erase(coded.begin() + kPropertiesSize, coded.begin() + kPropertiesSize + kSizeFieldSize);
    return ToBase64(coded);
}

}  // namespace Base
