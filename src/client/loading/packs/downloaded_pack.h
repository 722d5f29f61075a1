#pragma once

#include <string>
#include <string_view>

#include "client/loading/memory/webgl_shared_buffers.h"
#include "client/shell/io/memory_stream_utility.h"

namespace Lightfoot {

/// A pack on its way from downloaded bytes to a body that can be read. It holds the loan of one shared buffer at a
/// time, which gives the buffer back with its lender's wish when the pack moves on or goes.
class DownloadedPack {
public:
    using DestroyType = WebGLSharedBuffers::DestroyType;

    DownloadedPack(std::string_view lzmaName, std::string_view md5, SharedBufferLoan downloaded,
                   std::string_view filePath);

    /// When the header does not suit the download, logs the pattern with the real and the stated size.
    [[nodiscard]] bool ReadHeader(std::string_view failurePattern);
    /// Moves on to a buffer of at least the decompressed size, which the host's copy or the decoder fills. Logs when
    /// neither can.
    [[nodiscard]] bool Decompress(SharedBufferLoan target);

    const std::string& GetName() const { return lzmaName; }
    const PackHeader& GetHeader() const { return header; }
    /// What follows the header, or what Decompress made of that.
    ByteSpan GetBody() const { return body; }
    float GetDownloadedMegabytes() const;
    float GetBodyMegabytes() const;

    /// Some hosts keep a decompressed body, so that the next start need not decode it.
    void OfferBodyToHost() const;
    /// For a damaged pack, so that the next attempt goes to the server.
    void DeletePersistentCopy() const;

private:
    bool TryLoadFromHost(SharedBuffer& target) const;
    bool Decode(SharedBuffer& target);

    std::string lzmaName;
    std::string md5;
    std::string filePath;
    SharedBufferLoan buffer;
    PackHeader header;
    ByteSpan body;
    bool isDecodedHere = false;
};

}  // namespace Lightfoot
