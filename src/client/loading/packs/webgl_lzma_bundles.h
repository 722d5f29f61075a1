#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/record_archive.h"
#include "client/loading/memory/webgl_shared_buffers.h"

namespace Lightfoot {

/// One pack as the init-config pack lists it.
struct LzmaItem {
    std::string lzmaName;
    std::string md5;
    /// 0 or less for a pack that is not to be had.
    int32_t size = 0;
    std::vector<std::string> abNameList;
    /// Until it has been opened once. After that its bundles are fetched one by one.
    bool valid = false;
};

template <class Archive>
void Fields(Archive& archive, LzmaItem& item) {
    archive.String("lzmaName", item.lzmaName, kAsInt16);
    archive.String("md5", item.md5, kAsInt16);
    archive.Value("size", item.size);
    archive.Array("abNameList", item.abNameList, kAsInt32,
                  [&](std::string& name) { archive.String("name", name, kAsInt16); });
}

/// Small bundles that are needed together come as one compressed pack. This keeps the table of packs, and opens the
/// bundles of a downloaded one into the bundle cache. Main thread only.
class WebGLLzmaBundles {
public:
    /// Not in the table: its file is this name, "_" and the asset version.
    static constexpr std::string_view initResLzma = "lzmas/initres_brotli";
    static constexpr std::string_view loginBaseresLzma = "lzmas/login_baseres_brotli";
    static constexpr std::string_view loginAttachresLzma = "lzmas/login_attachres_brotli";
    static constexpr std::string_view gameBaseres_lzma = "lzmas/game_baseres_brotli";
    static constexpr std::string_view gameBaseResXinshou_lzma = "lzmas/game_baseres_xinshou_brotli";
    static constexpr std::string_view gameAttachres_lzma = "lzmas/game_attachres_brotli";
    static constexpr std::string_view gameAttachresXinshou_lzma = "lzmas/game_attachres_xinshou_brotli";
    static constexpr std::string_view xinshouscene_lzma = "lzmas/xinshouscene_brotli";
    static constexpr std::string_view xinshou0_lzma = "lzmas/xinshou0_brotli";
    static constexpr std::string_view xinshou1_lzma = "lzmas/xinshou1_brotli";

    static void Initialize();
    /// Opens a few bundles of the packs that are spread over frames.
    static void Update();
    /// Drops those packs without calling back.
    static void OnGameStop();

    /// The first replaces the table and tells the manifest; the second only adds to the table. False when damaged.
    static bool ReadLzmaInfoInBuffer(ByteSpan section);
    static bool ReadUILodLzmaInfoInBuffer(ByteSpan section);

    /// Opens every bundle of the pack, and releases the buffer. A bundle that nobody takes within five minutes is
    /// unloaded. False, with a log line, when the pack is damaged; its persistent copy is then deleted.
    static bool ReadLzmaAndLoadAB(std::string_view lzmaName, std::string_view md5, SharedBufferLoan sharedBuffer,
                                  std::string_view filePath);
    /// The same over frames. The callback follows the last bundle; there is none when this returns false.
    static bool AsyncReadLzmaAndLoadAB(std::string_view lzmaName, std::string_view md5, SharedBufferLoan sharedBuffer,
                                       std::string_view filePath, std::function<void()> readCompleteCallback);

    /// Whether the pack is listed and has not been used yet.
    static bool IsValid(std::string_view lzmaName);
    static void InvalidLzmaItem(std::string_view lzmaName);
    // Empty or null for a pack that is not listed.
    static std::string GetLzmaMd5(std::string_view lzmaName);
    static std::string GetFirstABName(std::string_view lzmaName);
    static const std::vector<std::string>* GetAllABName(std::string_view lzmaName);

    static void TryChangeLzmaManifestForLang(std::string_view lzmaName, std::string_view md5, int byteSize);
};

}  // namespace Lightfoot
