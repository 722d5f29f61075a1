/*
 * Reads a table of compressed files and, if it is accepted, decompresses the bytes behind its
 * first item under a fixed file name.
 */
#include "base/byte_writer.h"
#include "base/compression.h"
#include "base/numbers.h"
#include "base/record_archive.h"
#include "client/loading/download/webgl_cdn_br.h"
#include "client/loading/download/webgl_native_data.h"
#include "client/loading/tables/string_pool.h"
#include "fuzz/support/fuzz_target.h"

namespace Lightfoot {
namespace {

// A count and one item. This finds the compressed bytes only while a CdnBrItem takes as many bytes
// written as in memory.
constexpr size_t kOneItemTableSize = sizeof(int32_t) + sizeof(CdnBrItem);

/// The input is a table, and from the end of its first item also the compressed file that the table describes.
void ReadCompressedCopies(ByteSpan input) {
    StringPool::ReadDataInSo({"", "scene", "md5"});
    // The size must be greater, not equal, so that at least one compressed byte is left.
    if (WebGLCdnBr::ReadDataInBuffer(input) && input.size() > kOneItemTableSize) {
        WebGLNativeData data(NativeArray(ToBytes(input.subspan(kOneItemTableSize))));
        std::ignore = WebGLCdnBr::DecompressNativeData("scene_md5.txt", data);
    }
}

std::vector<Bytes> MakeSeeds() {
    const std::string_view text = "hills and hills and more hills";
    const Bytes compressed = BrotliCompress(AsBytes(text));
    ByteWriter writer;
    writer.Write<int32_t>(1);
    // Strings 1 and 2 are "scene" and "md5", as in the looked-up name; then come the compressed
    // size and the plain size, 30.
    WriteRecord(writer, CdnBrItem{1, 2, CountOf(compressed), CountOf(text)});
    writer.WriteBytes(compressed);
    return {writer.GetBytes()};
}

const FuzzTarget target("compressed_copies", ReadCompressedCopies, MakeSeeds);

}  // namespace
}  // namespace Lightfoot
