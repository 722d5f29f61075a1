#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"

namespace Lightfoot {

class WebGLNativeData;

/// One entry of the init-config pack's table of compressed copies.
struct CdnBrItem {
    /// The file below the content root, without its md5 and extension.
    int32_t nameStrId = 0;

    /// Of the compressed file.
    int32_t md5StrId = 0;
    int32_t compressSize = 0;
    int32_t deCompressSize = 0;
};

template <class Archive>
void Fields(Archive& archive, CdnBrItem& item) {
    archive.Value("nameStrId", item.nameStrId);
    archive.Value("md5StrId", item.md5StrId);
    archive.Value("compressSize", item.compressSize);
    archive.Value("deCompressSize", item.deCompressSize);
}

/// Knows which ".txt" files the server also holds as smaller ".br" files, and unpacks those. Main thread only.
class WebGLCdnBr {
public:
    struct Copy {
        std::string url;
        int size = 0;
    };

    /// Reads a count and that many items, after the string pool. False, with an empty table, for a damaged section.
    static bool ReadDataInBuffer(ByteSpan section);

    static bool IsUseCdnBr();
    static void SetIsIosAlipay(bool value);

    /// Takes a full URL or a path below the content root.
    static std::optional<Copy> TryGetCdnBrUrl(std::string_view url);

    /// A name that is not in the table is ignored.
    static void TryChangeCdnBrManifestForLang(std::string_view abName, int md5StrId, int byteSize, int deCompressSize);

    /// Replaces the compressed bytes that came for the ".txt" URL. False, with a log line, leaves them as they are;
    /// so do bytes whose md5 is not that of the copy in the table.
    [[nodiscard]] static bool DecompressNativeData(std::string_view url, WebGLNativeData& nativeData);
};

}  // namespace Lightfoot
