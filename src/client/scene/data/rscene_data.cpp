/*
 * Parses one scene data file into an RSceneData. The file opens with a count and a table of
 * places; ReadDataInBuffer walks that table in order and hands each place to the reader at the
 * same index of kSectionReaders. Each reader fills its own members and returns how many records it
 * found, which serve only for the log. A section that runs past the file ends the parse, while one
 * of the wrong size is logged and kept.
 */
#include "client/scene/data/rscene_data.h"

#include "base/log.h"
#include "base/strings.h"
#include "client/loading/tables/string_pool.h"
#include "client/scene/data/sections.h"
#include "client/shell/logs/webgl_logs.h"

namespace Lightfoot {
namespace {

/// What a section's reader has found, for the message about a wrong size.
struct Counts {
    // Readers with one list leave second at 0, and those of single records leave both at 0; their
    // messages have no place for the unused numbers.
    size_t first = 0;
    size_t second = 0;
};

Counts ReadStringPool(ByteReader& reader, RSceneData& data) {
    // A string takes at least the two bytes of its own length, so the count is checked against
    // that smallest size before it sizes the pool.
    data.stringPool.resize(reader.CheckCount(ReadShortCount(reader), sizeof(int16_t)));
    for (std::string& text : data.stringPool) {
        text = reader.ReadText(ReadShortCount(reader));
    }
    return {data.stringPool.size()};
}

Counts ReadVectorPool(ByteReader& reader, RSceneData& data) {
    data.float3Pool = reader.ReadArray<Vector3>(ReadShortCount(reader));
    data.float4Pool = reader.ReadArray<Vector4>(ReadShortCount(reader));
    return {data.float3Pool.size(), data.float4Pool.size()};
}

// The name is an id into the content's shared string pool, not into the scene's own stringPool, so
// that shared pool must be loaded first. The text is copied, and the scene does not depend on the
// pool afterwards.
Counts ReadCommonData(ByteReader& reader, RSceneData& data) {
    SceneReader archive(reader);
    int32_t nameStrId = 0;
    CommonFields(archive, data, nameStrId);
    data.sceneName = StringPool::GetView(nameStrId);
    return {data.lightmaps.size(), data.shadowMasks.size()};
}

// For a section that holds exactly one record and no count. The member pointer is a template
// argument, so each member gets a plain function that fits the table.
template <auto kRecord>
Counts ReadSingle(ByteReader& reader, RSceneData& data) {
    ReadRecord<SceneReader>(reader, data.*kRecord);
    return {};
}

// For lists with a short count in front of the records.
template <auto kRecords>
Counts ReadCounted(ByteReader& reader, RSceneData& data) {
    SceneReader(reader).Elements({}, data.*kRecords, ReadShortCount(reader));
    return {(data.*kRecords).size()};
}

// Takes the record type from the member itself, so a new list needs only its pointer in the table.
template <auto kRecords>
Counts ReadStrided(ByteReader& reader, RSceneData& data) {
    auto& records = data.*kRecords;
    records = ReadStridedRecords<SceneReader, std::remove_cvref_t<decltype(records.front())>>(reader);
    return {records.size()};
}

struct SectionReader {
    Counts (*read)(ByteReader& reader, RSceneData& data);
    /// Takes the offset, the size and the counts.
    std::string_view mismatch;
};

// The order must be that of SerializeID, since the index alone links a section to its reader.
constexpr SectionReader kSectionReaders[] = {
    {ReadStringPool, "[RSceneData] UnSerializeStringPool，反序列化失败! {0}, {1}, 个数：{2}"},
    {ReadVectorPool, "[RSceneData] UnSerializeVectorPool，反序列化失败! {0}, {1}, 个数：{2}, {3}"},
    {ReadSingle<&RSceneData::environment>, "[RSceneData] UnSerializeEnvironmentData，反序列化失败! {0}, {1}"},
    {ReadCommonData, "[RSceneData] UnSerializeEnvData，反序列化失败! {0}, {1}, 个数：{2}, {3}"},
    {ReadStrided<&RSceneData::renderers>, "[RSceneData] UnSerializeTransforms，反序列化失败! {0}, {1}, 个数：{2}"},
    {ReadStrided<&RSceneData::effects>, "[RSceneData] UnSerializeEffects，反序列化失败! {0}, {1}, 个数：{2}"},
    {ReadStrided<&RSceneData::cameras>, "[RSceneData] UnSerializeCameras，反序列化失败! {0}, {1}, 个数：{2}"},
    {ReadStrided<&RSceneData::lights>, "[RSceneData] UnSerializeLights，反序列化失败! {0}, {1}, 个数：{2}"},
    {ReadStrided<&RSceneData::reflectionProbes>,
     "[RSceneData] UnSerializeReflectionProbes，反序列化失败! {0}, {1}, 个数：{2}"},
    {ReadSingle<&RSceneData::heightFog>, "[RSceneData] UnSerializeHeightFog，反序列化失败! {0}, {1}"},
    {ReadCounted<&RSceneData::emptys>, "[RSceneData] UnSerializeEmptys，反序列化失败! {0}, {1}, 个数：{2}"},
    {ReadCounted<&RSceneData::links>, "[RSceneData] UnSerializeLinks，反序列化失败! {0}, {1}, 个数：{2}"},
    {ReadSingle<&RSceneData::characterLight>, "[RSceneData] UnSerializeCharacterLight，反序列化失败! {0}, {1}"},
    {ReadStrided<&RSceneData::rotateThiss>, "[RSceneData] UnSerializeRotateThiss，反序列化失败! {0}, {1}, {2}"},
};
constexpr int kSectionCount = ToUnderlying(RSceneData::SerializeID::Max);
// Catches a kind that was added without a reader, but not two rows that changed places.
static_assert(std::size(kSectionReaders) == kSectionCount);

bool ReadSection(RSceneData::SerializeID id, SectionPlace place, ByteSpan buffer, RSceneData& data) {
    const SectionReader& section = kSectionReaders[ToUnderlying(id)];
    ByteReader reader = place.Open(buffer);
    const Counts counts = section.read(reader, data);
    // The second test refuses a section whose stated size passes the end even if its records did
    // not: offset 900 with size 200 fails in a file of 1000 bytes.
    if (reader.IsFailed() || place.offset + place.size > std::ssize(buffer)) {
        Log::Error("[RSceneData] The section {0} runs past the end of the file", id);
        return false;
    }
    // A wrong size does no harm to the next section, which opens at its own offset from the table.
    if (!place.IsReadExactlyBy(reader)) {
        Log::Error(section.mismatch, place.offset, place.size, counts.first, counts.second);
    }
    return true;
}

}  // namespace

// On false the members read so far stay filled, so the caller has to drop the object.
bool RSceneData::ReadDataInBuffer(ByteSpan buffer) {
    ByteReader reader(buffer);
    const auto count = reader.Read<int32_t>();
    const std::vector<SectionPlace> places = ReadSectionTable(reader, std::max(count, 0));
    if (reader.IsFailed()) {
        Log::Error("[RSceneData] The table of sections runs past the end of the file");
        return false;
    }
    if (count != kSectionCount) {
        Log::Error("[RSceneDatas] ReadDataInBuffer, Error!, headCount数量不对，{0}", count);
    }
    // The smaller count rules: with 12 sections the last two kinds keep their defaults, with 16
    // the extra two are passed over, and a negative count reads none and still returns true.
    for (int index = 0; index < std::min(count, kSectionCount); ++index) {
        if (!ReadSection(SerializeID{index}, places[index], buffer, *this)) {
            return false;
        }
    }
    return true;
}

void RSceneData::LogOutsidePool(int id) const {
    WebGLLogs::LogError(WebGLLogType::Error_One,
                        Log::Line("[RSceneData] The index {0} lies outside its pool, in the scene {1}", id, sceneName));
}

// "city_main" gives "scenes/mesh/city"; a name without "_main" is used as it is.
std::string RSceneData::GetMeshFolder(std::string_view sceneName) {
    return Format("scenes/mesh/{0}", Replace(sceneName, "_main", ""));
}

}  // namespace Lightfoot
