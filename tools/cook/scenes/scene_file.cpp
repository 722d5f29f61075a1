/*
 * Serialises each scene's records into one binary data file and lists the finished files in a
 * table. CookScenes reads a scene, stores its name in the build's strings and hands the records to
 * WriteSceneFile, which fills one buffer per section id and joins them. A table row comes last,
 * because it needs the hash and size of the added file.
 */
#include "cook/scenes/scene_file.h"

#include "client/scene/data/rscene_datas.h"
#include "client/scene/data/sections.h"
#include "cook/content/content_build.h"
#include "cook/content/pack_writer.h"
#include "cook/scenes/scene_assets.h"
#include "cook/scenes/scene_steps.h"

namespace Lightfoot::Cook {

Bytes WriteSceneFile(RSceneData data, int32_t nameStrId) {
    using ID = RSceneData::SerializeID;
    // There is one writer for each id below Max, so a section that gets no bytes is still joined,
    // as an empty one, and the others keep their index.
    std::array<ByteWriter, ToUnderlying(ID::Max)> sections;
    const auto bytesOf = [&](ID id) -> ByteWriter& { return sections.at(ToUnderlying(id)); };
    const auto archiveOf = [&](ID id) { return SceneWriter(bytesOf(id)); };

    // No record refers to the file's own strings.
    bytesOf(ID::StringPool).WriteCount<int16_t>(0);
    // Both pools go into the same section, float3 before float4, so their order is part of the
    // format.
    archiveOf(ID::VectorPool).Array({}, data.float3Pool, kAsInt16);
    archiveOf(ID::VectorPool).Array({}, data.float4Pool, kAsInt16);
    archiveOf(ID::EnvironmentData).Value({}, data.environment);
    SceneWriter common = archiveOf(ID::CommonData);
    CommonFields(common, data, nameStrId);
    WriteStridedRecords<SceneWriter>(bytesOf(ID::Renderers), data.renderers);
    WriteStridedRecords<SceneWriter>(bytesOf(ID::Effects), data.effects);
    WriteStridedRecords<SceneWriter>(bytesOf(ID::Cameras), data.cameras);
    WriteStridedRecords<SceneWriter>(bytesOf(ID::Lights), data.lights);
    WriteStridedRecords<SceneWriter>(bytesOf(ID::ReflectionProbes), data.reflectionProbes);
    archiveOf(ID::HeightFog).Value({}, data.heightFog);
    archiveOf(ID::Emptys).Array({}, data.emptys, kAsInt16);
    archiveOf(ID::Links).Array({}, data.links, kAsInt16);
    archiveOf(ID::CharacterLight).Value({}, data.characterLight);
    WriteStridedRecords<SceneWriter>(bytesOf(ID::RotateThis), data.rotateThiss);

    std::vector<ByteSpan> contents;
    for (const ByteWriter& section : sections) {
        contents.emplace_back(section.GetBytes());
    }
    return JoinSections(contents);
}

void CookScenes(ContentBuild& build) {
    std::vector<RSceneDatas::Row> rows;
    for (const std::string& path : build.Claim(kSceneSuffix)) {
        // The row is pushed as the last step, so a scene that throws on the way leaves no row in
        // the table.
        build.Try([&] {
            const RSceneData data = ReadSceneSource(build, path);
            const int32_t nameStrId = build.strings.Add(data.sceneName);
            const FileId file =
                build.AddDataFile(std::string(RSceneDatas::kFolder) + data.sceneName, WriteSceneFile(data, nameStrId));
            rows.push_back({nameStrId, build.strings.Add(file.md5), file.size});
        });
    }
    RecordWriter(build.GetSection(InitCfgSectionId::SceneDatas)).Array({}, rows, kAsInt32);
}

}  // namespace Lightfoot::Cook
