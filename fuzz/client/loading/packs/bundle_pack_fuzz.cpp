/*
 * Hands arbitrary bytes to the bundle pack loader in a shared buffer, with the bundle cache
 * started before and stopped after each run. The seeds hold the same two entries, once stored
 * plainly and once compressed.
 */
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/loading/packs/webgl_lzma_bundles.h"
#include "client/shell/io/memory_stream_utility.h"
#include "cook/content/pack_writer.h"
#include "engine/assets/bundle_file.h"
#include "fuzz/support/fuzz_target.h"
#include "fuzz/support/running_engine.h"

namespace Lightfoot {
namespace {

void OpenPack(ByteSpan input) {
    SharedBufferLoan buffer(WebGLSharedBuffers::Allocate(WebGLSharedBuffers::BufferSizeType::Zero, "fuzz"),
                            WebGLSharedBuffers::DestroyType::Delay);
    buffer->bytes = ToBytes(input);
    // The length is kept apart from the bytes, so it has to be set along with them.
    buffer->length = static_cast<int>(input.size());
    WebGLBundleCache::Initialize();
    WebGLLzmaBundles::ReadLzmaAndLoadAB("pack", "md5", std::move(buffer), "pack_md5");
    WebGLBundleCache::OnGameStop();
}

std::vector<Bytes> MakeSeeds() {
    const Bytes bundle = BundleFile::Write("a", {});
    const Bytes body =
        Cook::JoinWithIndex<BundlePackEntry>(std::array<Cook::PackedFile, 2>{{{"a", bundle}, {"b", AsBytes("junk")}}});
    ByteWriter stored;
    // The size in the header counts the header itself as well as the body.
    WriteRecord(stored, PackHeader{.bytesSize = MemoryStreamUtility::LzmaHeadByteSize + static_cast<int>(body.size())});
    stored.WriteBytes(body);
    Cook::CookCache cache;
    // In the plain seed a changed byte lands directly in the index or a bundle; in the other it
    // passes through decompression first.
    return {stored.TakeBytes(), Cook::CompressPack("pack", body, cache)};
}

const FuzzTarget target("bundle_pack", OpenPack, MakeSeeds, Within<RunningEngine>);

}  // namespace
}  // namespace Lightfoot
