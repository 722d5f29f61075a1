/*
 * Unpacks the init-config pack and deals its sections out to the services that own the tables.
 * ReadLzma has the body decompressed into a shared buffer and passed to ReadSections, which reads
 * a table of ranges and walks kSectionReaders in id order. The first damaged section ends the
 * walk, and tables filled before it stay filled. Readers set through SetSectionReader must be in
 * place before the pack is read.
 */
#include "client/loading/tables/webgl_init_cfg_lzma_bundle.h"

#include <array>

#include "base/log.h"
#include "client/loading/background/webgl_steal_download.h"
#include "client/loading/background/webgl_steal_load.h"
#include "client/loading/bundles/native_data_bundles.h"
#include "client/loading/download/webgl_cdn_br.h"
#include "client/loading/download/webgl_update_url.h"
#include "client/loading/languages/webgl_languages.h"
#include "client/loading/lua/webgl_lua_jit_native_datas.h"
#include "client/loading/lua/webgl_lua_native_datas.h"
#include "client/loading/packs/downloaded_pack.h"
#include "client/loading/packs/webgl_lzma_bundles.h"
#include "client/loading/tables/string_pool.h"
#include "client/loading/tables/webgl_alias_atlas.h"
#include "client/loading/tables/webgl_asset_bundle_manifest.h"
#include "client/loading/tables/webgl_database.h"
#include "client/scene/data/rscene_datas.h"
#include "client/scene/data/rscene_logic_datas.h"
#include "client/shell/logs/webgl_login_log.h"
#include "client/shell/lua/webgl_lua_confuse.h"
#include "engine/scene/time.h"

namespace Lightfoot {
namespace {

using Section = InitCfgSectionId;

struct SectionReader {
    Section id;
    bool (*read)(ByteSpan section);
};

// Starts out all null, which means that no reader has been given yet. Only MaterialDatas and
// RGUIDatas are looked up here.
std::array<WebGLInitCfgLzmaBundle::SectionReadFunction, kInitCfgSectionCount> givenReaders{};

// The id is a template argument because the plain function pointer in the table cannot carry it.
template <Section id>
bool ReadWithGivenReader(ByteSpan section) {
    const WebGLInitCfgLzmaBundle::SectionReadFunction read = givenReaders[ToUnderlying(id)];
    // Without a reader the section counts as read, so the walk goes on to the next one.
    return !read || read(section);
}

/// In the order of the ids, since later sections build on earlier ones.
constexpr SectionReader kSectionReaders[] = {
    {Section::StringPool, StringPool::ReadDataInBuffer},
    {Section::Manifest, WebGLAssetBundleManifest::ReadDataInBuffer},
    {Section::LzmaPacks, WebGLLzmaBundles::ReadLzmaInfoInBuffer},
    {Section::Database, WebGLDatabase::ReadDataInBuffer},
    {Section::StealDownload0, [](ByteSpan section) { return WebGLStealDownload::ReadDataInBuffer(section, 0); }},
    {Section::StealDownload1, [](ByteSpan section) { return WebGLStealDownload::ReadDataInBuffer(section, 1); }},
    {Section::LuaConfuse, WebGLLuaConfuse::ReadDataInBuffer},
    {Section::AliasAtlas, WebGLAliasAtlas::ReadDataInBuffer},
    {Section::StealLoad0, [](ByteSpan section) { return WebGLStealLoad::ReadDataInBuffer(section, 0); }},
    {Section::StealLoad1, [](ByteSpan section) { return WebGLStealLoad::ReadDataInBuffer(section, 1); }},
    {Section::UILodLzmaPacks, WebGLLzmaBundles::ReadUILodLzmaInfoInBuffer},
    {Section::MaterialDatas, ReadWithGivenReader<Section::MaterialDatas>},
    {Section::RGUIDatas, ReadWithGivenReader<Section::RGUIDatas>},
    {Section::SceneDatas, RSceneDatas::ReadDataInBuffer},
    {Section::SceneLogicDatas, RSceneLogicDatas::ReadDataInBuffer},
    {Section::NativeDataBundles, NativeDataBundles::ReadDataInBuffer},
    {Section::LuaPacks, WebGLLuaNativeDatas::ReadDataInBuffer},
    {Section::LuaJitPacks, WebGLLuaJitNativeDatas::ReadDataInBuffer},
    {Section::CdnBr, WebGLCdnBr::ReadDataInBuffer},
    {Section::Languages, WebGLLanguages::ReadDataInBuffer},
};
// A row put out of id order stops the build.
static_assert(std::ranges::is_sorted(kSectionReaders, {}, &SectionReader::id));

/// Unsigned, so that a negative value lies outside the block like any other that is too large.
struct SectionRange {
    // Counted from the end of the range table, not from the start of the block.
    uint32_t offset = 0;
    uint32_t size = 0;
};

bool ReadSection(const SectionReader& sectionReader, SectionRange range, ByteSpan sections) {
    ByteReader reader(sections);
    // A stored offset of -1 arrives here as 4294967295 and fails the reader, as does a size that
    // runs past the end; the test below catches both.
    reader.Seek(range.offset);
    const ByteSpan section = reader.ReadBytes(range.size);
    if (reader.IsFailed() || !sectionReader.read(section)) {
        Log::Error("[WebGLInitCfgLzmaBundle] ReadLzma Fail, the section {0} is damaged", sectionReader.id);
        return false;
    }
    return true;
}

// The header comes first because it gives the size of the buffer to decompress into. Each step
// returns early on failure and leaves the persistent copy to ReadLzma.
bool ReadPack(DownloadedPack& pack) {
    const float startTime = Time::GetRealtimeSinceStartup();
    if (!pack.ReadHeader("[WebGLInitCfgLzmaBundle] ReadLzma Fail, 大小不一致， {0}, {1}")) {
        return false;
    }
    // This pack is compressed whatever its flag says.
    SharedBufferLoan block(WebGLSharedBuffers::Allocate(pack.GetHeader().decompressSize, "InItCfgDecompress"),
                           WebGLSharedBuffers::DestroyType::Immediate);
    if (!pack.Decompress(std::move(block))) {
        return false;
    }
    const float decompressedTime = Time::GetRealtimeSinceStartup();
    WebGLLoginLog::LogStep(Format("[WebGLInitCfgLzmaBundle] ReadLzma，解压大小：{0}m => {1}m, Cost: {2}s ",
                                  pack.GetDownloadedMegabytes(), pack.GetBodyMegabytes(),
                                  decompressedTime - startTime));
    if (!WebGLInitCfgLzmaBundle::ReadSections(pack.GetBody())) {
        return false;
    }
    WebGLLoginLog::LogStep(Format("[WebGLInitCfgLzmaBundle] ReadLzma，反序列化读取数据：Cost: {0}s ",
                                  Time::GetRealtimeSinceStartup() - decompressedTime));
    return true;
}

}  // namespace

bool WebGLInitCfgLzmaBundle::ReadLzma(std::string_view lzmaName, std::string_view md5, SharedBufferLoan sharedBuffer,
                                      std::string_view filePath) {
    DownloadedPack pack(lzmaName, md5, std::move(sharedBuffer), filePath);
    if (!ReadPack(pack)) {
        // Otherwise a later start could read the same damaged copy again.
        pack.DeletePersistentCopy();
        return false;
    }
    // Offered only after the sections were accepted, so the host is not given a body that failed
    // to parse.
    pack.OfferBodyToHost();
    WebGLUpdateUrl::OnInitConfigRead();
    return true;
}

void WebGLInitCfgLzmaBundle::SetSectionReader(InitCfgSectionId id, SectionReadFunction read) {
    // Count itself is refused, since it would index one past the array.
    Require(id >= InitCfgSectionId::StringPool && id < InitCfgSectionId::Count, "No such section");
    givenReaders[ToUnderlying(id)] = read;
}

// The block is an int32 count, that many ranges of 8 bytes, then the sections. With 22 ranges the
// sections begin at byte 4 + 22 * 8 = 180.
bool WebGLInitCfgLzmaBundle::ReadSections(ByteSpan block) {
    ByteReader reader(block);
    const auto count = reader.Read<int32_t>();
    // A negative count becomes an empty table rather than a huge length.
    const std::vector<SectionRange> ranges = reader.ReadArray<SectionRange>(std::max(count, 0));
    if (reader.IsFailed()) {
        Log::Error("[WebGLInitCfgLzmaBundle] ReadLzma Fail, the table of sections is cut short");
        return false;
    }
    // A different count is logged but does not fail the read: with 20, CdnBr (20) and Languages
    // (21) are passed over, and with more than 22 the extra ranges are ignored.
    if (count != kInitCfgSectionCount) {
        Log::Error("[WebGLUnCompressCfg] ReadCfg, Error!, headCount数量不对，{0}", count);
    }
    const ByteSpan sections = block.subspan(reader.GetPosition());
    return std::ranges::all_of(kSectionReaders, [&](const SectionReader& sectionReader) {
        const int index = ToUnderlying(sectionReader.id);
        return index >= count || ReadSection(sectionReader, ranges[index], sections);
    });
}

}  // namespace Lightfoot
