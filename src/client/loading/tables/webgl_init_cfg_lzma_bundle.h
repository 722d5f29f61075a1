#pragma once

#include <string_view>

#include "base/enum_names.h"
#include "client/loading/memory/webgl_shared_buffers.h"

namespace Lightfoot {

/// The sections of the init-config pack, in the order in which they are stored and read.
LIGHTFOOT_ENUM(InitCfgSectionId, int, StringPool, Manifest, Reserved2, LzmaPacks, Database, StealDownload0,
               StealDownload1, LuaConfuse, AliasAtlas, StealLoad0, StealLoad1, UILodLzmaPacks, MaterialDatas, RGUIDatas,
               SceneDatas, SceneLogicDatas, Reserved16, NativeDataBundles, LuaPacks, LuaJitPacks, CdnBr, Languages,
               Count);

inline constexpr int kInitCfgSectionCount = ToUnderlying(InitCfgSectionId::Count);

/// Reads the one file that carries every lookup table of the content, and hands each section to the service that owns
/// the table. It keeps nothing itself. Main thread only.
class WebGLInitCfgLzmaBundle {
public:
    /// The file is this name, "_" and the asset version.
    static constexpr std::string_view kPackName = "lzmas/initcfg_brotli";

    /// Releases the buffer. The asset version serves as `md5`. False, with a log line, when the pack is damaged; its
    /// persistent copy is then deleted, and the tables are not to be used.
    [[nodiscard]] static bool ReadLzma(std::string_view lzmaName, std::string_view md5, SharedBufferLoan sharedBuffer,
                                       std::string_view filePath);

    /// The part of that which follows decompression.
    [[nodiscard]] static bool ReadSections(ByteSpan block);

    /// Reads one section into its tables; false when it is damaged.
    using SectionReadFunction = bool (*)(ByteSpan section);

    /// The material table and the interface's data directory belong to later rooms, which give their readers as they
    /// initialise. Until a room has, its section is passed over.
    static void SetSectionReader(InitCfgSectionId id, SectionReadFunction read);
};

}  // namespace Lightfoot
