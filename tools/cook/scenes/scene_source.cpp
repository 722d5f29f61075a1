/*
 * Turns a scene's JSON into flat lists of records that refer to shared values by index.
 * ReadSceneSource creates one SceneBuilder, which holds the growing records, the value pools and
 * the meshes, and passes it to each reader. A SourceArchive wraps one JSON object, serves both
 * direct Get calls and the Fields functions that fill records, and in Finish refuses what was not
 * read. ReadObjects walks the tree depth first and hands each child its parent's pose and link id,
 * so stored transforms are relative to the scene's root.
 */
#include "base/format.h"
#include "base/strings.h"
#include "client/scene/streaming/mesh_streamer.h"
#include "cook/content/content_build.h"
#include "cook/json_source.h"
#include "cook/scenes/scene_assets.h"
#include "cook/scenes/scene_file.h"
#include "engine/scene/layers.h"

namespace Lightfoot::Cook {
namespace {

LIGHTFOOT_ENUM(ObjectKind, int, Empty, Renderer, Effect, Camera, Light, ReflectionProbe);

// What a record is when the source says nothing more.
constexpr Environment kEnvironment{.ambientMode = AmbientMode::Flat,
                                   .fogDensity = 0.01f,
                                   .fogMode = FogMode::Linear,
                                   .fogEndDistance = 300.0f,
                                   .ambientIntensity = 1.0f};
constexpr HeightFog kHeightFog{
    .fogDensity = 1.0f, .fogRate = 1.0f, .heightEnd = 10.0f, .heightRate = 1.0f, .depthRate = 1.0f};
constexpr CharacterLightData kCharacterLight{.intensity = 1.0f, .cameraTag = CameraTagFlag::MainCamera};
constexpr RendererItem kRenderer{.transform = {},
                                 .cullingDisType = CullingDisType::CullNone,
                                 .lightmapIndex = RendererItem::kNoLightmap,
                                 .renderingLayerMask = RenderingLayerMask::Default};
constexpr EffectItem kEffect{.transform = {}, .cullingDisType = CullingDisType::CullNone};
constexpr CameraItem kCamera{.transform = {},
                             .enabled = true,
                             .orthographicSize = 5.0f,
                             .clearFlags = CameraClearFlags::Skybox,
                             .cullingMask = -1,
                             .fieldOfView = 60.0f,
                             .nearClipPlane = 0.3f,
                             .farClipPlane = 1000.0f,
                             .minimapTextureWidth = 512,
                             .minimapTextureHeight = 512};
constexpr LightItem kLight{
    .transform = {}, .type = LightType::Directional, .intensity = 1.0f, .cullingMask = -1, .renderingLayerMask = 1};
constexpr ReflectionProbeItem kProbe{.transform = {}, .importance = 1, .intensity = 1.0f, .blendDistance = 1.0f};

/// A place under the scene's root.
struct Pose {
    // The order matters: the point is scaled and rotated in the object's own space, and only then
    // moved.
    Vector3 TransformPoint(Vector3 point) const { return position + rotation * (scale * point); }

    Vector3 position;
    Quaternion rotation = Quaternion::kIdentity;
    Vector3 scale = Vector3::kOne;
};

/// The scene as it grows, with the pools in which equal values are stored once.
class SceneBuilder {
public:
    // Only references to the build and the path are kept, so both must outlive the builder.
    SceneBuilder(ContentBuild& build, const std::string& path) : build(build), path(path) {}

    /// Everything in the file is counted in 16 bits.
    int16_t ToId(size_t index, std::string_view what) const {
        // The highest id is 32766, so a list can hold exactly 32767 entries; index 32767 would be
        // one too many and throws.
        if (index >= INT16_MAX) {
            throw CookError(path, {}, Format("has more than {0} {1}", INT16_MAX, what));
        }
        return static_cast<int16_t>(index);
    }

    int16_t Add(Vector3 value) { return AddTo(data.float3Pool, value, "different positions and scales"); }
    int16_t Add(Vector4 value) { return AddTo(data.float4Pool, value, "different rotations and colours"); }

    /// 0 for the empty path.
    int32_t GetGuid(const std::string& asset) const {
        RequireFile(asset);
        return asset.empty() ? 0 : build.GetGuidId(asset);
    }

    // The picture's own id is taken first, so a missing file is reported before a small copy of it
    // is asked for. An empty path gives 0 for both ids.
    BakedTexture AddPicture(const std::string& picture) const {
        const int32_t guid = GetGuid(picture);
        return {guid, picture.empty() ? 0 : GetGuid(AddLodPicture(build.sources, picture))};
    }

    /// A mesh has one id, and lies in the bundle that its first user chooses.
    void AddMesh(const std::string& mesh, RendererItem& item) {
        // Mesh ids count up from 0 in order of first use. If the first renderer of a mesh has size
        // type 1 and a later one has 2, the later one gets the same id and size type 1, since the
        // file was copied to that bundle only.
        if (!meshes.Contains(mesh)) {
            RequireFile(mesh);
            item.meshId = ToId(meshes.size(), "meshes");
            meshes.Add(mesh, item);
            const int sizeType = ToUnderlying(item.meshSizeType);
            // The folder depends on the scene's name, so sceneName must be set before any object
            // is read.
            const std::string folder = RSceneData::GetMeshFolder(data.sceneName);
            CopyMesh(build.sources, mesh,
                     Format("{0}/{1}", MeshStreamer::GetBundleName(folder, sizeType, item.meshId),
                            MeshStreamer::GetMeshName(sizeType, item.meshId)));
        }
        item.meshId = meshes.At(mesh).meshId;
        item.meshSizeType = meshes.At(mesh).meshSizeType;
    }

    ContentBuild& build;
    const std::string& path;
    RSceneData data;
    // The number of link ids given out so far, which is also the next id.
    size_t linkCount = 0;

private:
    void RequireFile(const std::string& asset) const {
        if (!asset.empty() && !build.sources.Contains(asset)) {
            throw CookError(path, {}, Format("there is no file {0}", asset));
        }
    }

    template <class Vector>
    int16_t AddTo(std::vector<Vector>& pool, Vector value, std::string_view what) {
        // The key is the value's bytes. A Vector3 gives a shorter key than a Vector4, so the two
        // pools can share one map without mixing up their entries.
        ByteWriter key;
        key.Write<Vector>(value);
        // The size before the push is the index that a new value will get. Adding A, B and A again
        // to an empty pool gives 0, 1 and 0, and the pool holds two values.
        const auto [found, isNew] = poolIds.try_emplace(std::string(AsText(key.GetBytes())), pool.size());
        if (isNew) {
            pool.push_back(value);
        }
        return ToId(found->second, what);
    }

    StringMap<size_t> poolIds;
    // By path, the item of the first renderer that used the mesh. Only its mesh id and size type
    // are read back.
    OrderedMap<std::string, RendererItem> meshes;
};

/// Reads one object of the JSON. It is also the archive that fills the file's records from that.
class SourceArchive {
public:
    // A missing object is read as an empty record, so its members all keep their defaults.
    SourceArchive(SceneBuilder& scene, const FieldValue& json, const std::string& field)
        : scene(scene), reader(json.IsNull() ? kNothing : json, field, UnknownFields::Refuse) {}

    template <class T>
    T Get(std::string_view name, T fallback = {}) {
        // The fallback doubles as the result: it is overwritten if the member is present and
        // returned as it was if not.
        reader.Value(name, fallback);
        return fallback;
    }

    template <class Record>
    Record Fill(Record record) {
        Fields(*this, record);
        return record;
    }

    /// Refuses the members that nobody has read.
    void Finish() {
        // Call this after the last read, because a member counts as unknown until something has
        // asked for it. The error gains the scene's path here, which the reader does not know.
        if (const std::optional<FieldError> error = reader.Finish()) {
            throw CookError(scene.path, error->field, error->cause);
        }
    }

    void Fail(std::string_view name, std::string_view cause) { reader.Fail(name, cause); }

    void Value(std::string_view name, auto& value, auto...) { reader.Value(name, value); }
    void Flag(std::string_view name, bool& flag) { reader.Value(name, flag); }
    // The record stores the pool index, not the vector. A missing member still puts its fallback
    // into the pool, so the id is valid either way.
    void Float3(std::string_view name, auto& id, Vector3 fallback = {}) { id = scene.Add(Get(name, fallback)); }
    void Float4(std::string_view name, auto& id, Vector4 fallback) { id = scene.Add(Get(name, fallback)); }
    // Colours become four-part vectors and share the pool of the rotations.
    void Colour(std::string_view name, auto& id, Color fallback) { id = scene.Add(ToVector4(Get(name, fallback))); }
    void Text(std::string_view name, int32_t& id) { id = scene.build.strings.Add(Get<std::string>(name)); }
    void Guid(std::string_view name, int32_t& id) { id = scene.GetGuid(Get<std::string>(name)); }
    // Such a field is not looked up in the source. It keeps what the record held before Fill, so
    // its value must be set before or after that call.
    void Derived(auto&) {}

private:
    static inline const FieldValue kNothing = FieldValue::Record();

    SceneBuilder& scene;
    FieldReader reader;
};

template <class Record>
Record TakeRecord(SceneBuilder& scene, FieldValue& json, const std::string& name, Record defaults) {
    // Taking the member out of the root object matters: the root's own archive is finished last
    // and would refuse it as unknown.
    const FieldValue member = json.Take(name);
    SourceArchive archive(scene, member, name);
    const Record record = archive.Fill(defaults);
    archive.Finish();
    return record;
}

SkyData ReadSky(SceneBuilder& scene, const FieldValue& json) {
    SourceArchive archive(scene, json, "sky");
    // The texture is read ahead of the other members because the record's starting values depend
    // on it: with no texture its id is 0, and the toon sky starts switched on.
    const BakedTexture texture = scene.AddPicture(archive.Get<std::string>("texture"));
    const SkyData sky = archive.Fill(SkyData{.skyboxTextureGuidStrId = texture.guidStrId,
                                             .skyboxTextureGuidStrIdLod = texture.guidStrIdLod,
                                             .skyboxEnableToonSky = texture.guidStrId == 0});
    archive.Finish();
    return sky;
}

std::vector<BakedTexture> ReadBakedTextures(SceneBuilder& scene, SourceArchive& archive, std::string_view name) {
    std::vector<BakedTexture> textures;
    for (const std::string& picture : archive.Get<std::vector<std::string>>(name)) {
        textures.push_back(scene.AddPicture(picture));
    }
    // A list of exactly kNoLightmap pictures still fits, as its last index is one below the value
    // that stands for no lightmap.
    if (textures.size() > RendererItem::kNoLightmap) {
        archive.Fail(name, "has too many pictures");
    }
    return textures;
}

// The item already lies in the scene's list of renderers, so nothing may be added to that list
// while this runs.
void CompleteRenderer(SceneBuilder& scene, SourceArchive& archive, const Pose& pose, RendererItem& item) {
    // The culling point is given in the object's own space and stored relative to the scene's
    // root. Without one, it is the object's position.
    item.cullingPosId = scene.Add(pose.TransformPoint(archive.Get<Vector3>("cullingPoint")));
    if (const auto material = archive.Get<std::string>("material"); !material.empty()) {
        // Material ids are found by lower-case path, so the spelling in the scene may differ in
        // case. The materials must have been cooked by now. An object without a material keeps the
        // id it was filled with.
        const auto found = scene.build.materialIds.find(ToLower(material));
        if (found == scene.build.materialIds.end()) {
            archive.Fail("material", Format("there is no material {0}", material));
        } else {
            item.materialId = scene.ToId(found->second, "materials before its own");
        }
    }
    if (const auto mesh = archive.Get<std::string>("mesh"); mesh.empty()) {
        archive.Fail("mesh", "is missing");
    } else {
        // The item has been filled by now, so its own size type can choose the bundle if it is the
        // first to use this mesh.
        scene.AddMesh(mesh, item);
    }
}

void AddRecord(SceneBuilder& scene, SourceArchive& archive, const Pose& pose, const TransformItem& transform) {
    const auto add = [&](auto& records, auto defaults) -> auto& {
        // Called only for its check that one more record can still be counted; the id itself is
        // not needed.
        scene.ToId(records.size(), "objects of one kind");
        // The transform is set before Fill and the defaults are a copy, so the constants stay
        // unchanged.
        defaults.transform = transform;
        return records.emplace_back(archive.Fill(defaults));
    };
    RSceneData& data = scene.data;
    // An object that names no kind is an empty one.
    switch (archive.Get("kind", ObjectKind::Empty)) {
        case ObjectKind::Renderer:
            CompleteRenderer(scene, archive, pose, add(data.renderers, kRenderer));
            break;
        case ObjectKind::Effect:
            add(data.effects, kEffect);
            break;
        case ObjectKind::Camera:
            add(data.cameras, kCamera);
            break;
        case ObjectKind::Light:
            add(data.lights, kLight);
            break;
        case ObjectKind::ReflectionProbe:
            add(data.reflectionProbes, kProbe);
            break;
        // Only the transform is kept, so a member that belongs to another kind, such as a mesh, is
        // left unread and refused by Finish.
        case ObjectKind::Empty:
            scene.ToId(data.emptys.size(), "objects of one kind");
            data.emptys.push_back(transform);
            break;
    }
}

// Combines the object's own pose with its parent's. A parent at (10, 0, 0) with scale (2, 2, 2)
// and no rotation puts a child at (1, 0, 0) with scale (3, 3, 3) at (12, 0, 0) with scale (6, 6,
// 6).
Pose ReadPose(SourceArchive& archive, const Pose& parent) {
    return {parent.TransformPoint(archive.Get<Vector3>("position")),
            parent.rotation * archive.Get("rotation", Quaternion::kIdentity),
            parent.scale * archive.Get("scale", Vector3::kOne)};
}

/// Only the objects that something refers to get a link id.
int16_t ReadLink(SceneBuilder& scene, SourceArchive& archive, bool isInFamily) {
    const auto name = archive.Get<std::string>("link");
    const auto spin = archive.Get<Vector3>("spin");
    // An object is in a family if it has children or a linked parent. Both members are read before
    // this return, so that Finish knows them even when no link is made.
    if (!isInFamily && name.empty() && spin == Vector3()) {
        return TransformItem::kNoLink;
    }
    // The id is taken once and shared by the name, the spin and the transform, which is how the
    // separate lists refer to the same object.
    const int16_t linkId = scene.ToId(scene.linkCount++, "linked objects");
    if (!name.empty()) {
        scene.data.links.push_back({scene.build.strings.Add(name), linkId});
    }
    if (spin != Vector3()) {
        scene.data.rotateThiss.push_back({linkId, scene.Add(spin), 1.0f});
    }
    return linkId;
}

void ReadObjects(SceneBuilder& scene, FieldValue list, const std::string& field, const Pose& parent,
                 int16_t parentLinkId) {
    FieldValue::Array* objects = list.As<FieldValue::Array>();
    if (!objects && !list.IsNull()) {
        throw CookError(scene.path, field, "must be an array");
    }
    // Parents are recorded before their children, so a parent's link id is lower than those of its
    // descendants.
    for (size_t index = 0; objects && index < objects->size(); ++index) {
        const std::string objectField = FieldPath(field, index);
        // Children are taken out first, since the archive would refuse them as unread. An empty
        // array is not null, so it also earns the object a link id.
        FieldValue children = (*objects)[index].Take("children");
        SourceArchive archive(scene, (*objects)[index], objectField);
        const Pose pose = ReadPose(archive, parent);
        const Quaternion& rotation = pose.rotation;
        const TransformItem transform{
            .tagStrId = scene.build.strings.Add(archive.Get<std::string>("tag", "Untagged")),
            .layer = archive.Get<uint8_t>("layer"),
            .positionId = scene.Add(pose.position),
            .rotationId = scene.Add(Vector4{rotation.x, rotation.y, rotation.z, rotation.w}),
            .scaleId = scene.Add(pose.scale),
            .linkId = ReadLink(scene, archive, !children.IsNull() || parentLinkId != TransformItem::kNoLink),
            .parentLinkId = parentLinkId,
        };
        if (!Layers::IsValid(transform.layer)) {
            archive.Fail("layer", "is out of range");
        }
        AddRecord(scene, archive, pose, transform);
        // Finishing before the descent means that a fault in an object is reported ahead of any in
        // its children.
        archive.Finish();
        ReadObjects(scene, std::move(children), FieldPath(objectField, "children"), pose, transform.linkId);
    }
}

}  // namespace

RSceneData ReadSceneSource(ContentBuild& build, const std::string& path) {
    SceneBuilder scene(build, path);
    RSceneData& data = scene.data;
    // The name is the file's stem in lower case: "levels/Town.rscene" gives "town". It must be
    // known before the objects are read, as the mesh folders are built from it.
    data.sceneName = ToLower(Path(path).stem().string());
    FieldValue json = ParseJson(path, AsText(build.sources.Read(path)));
    data.environment = TakeRecord(scene, json, "environment", kEnvironment);
    // The ambient light is the sky colour, so it shares that pool entry instead of being read.
    data.environment.ambientLightId = data.environment.ambientSkyColorId;
    data.heightFog = TakeRecord(scene, json, "heightFog", kHeightFog);
    data.characterLight = TakeRecord(scene, json, "characterLight", kCharacterLight);
    data.sky = ReadSky(scene, json.Take("sky"));
    ReadObjects(scene, json.Take("objects"), "objects", {}, TransformItem::kNoLink);

    // What is left of the root after the takes above is read here, so a misspelt top-level member
    // is refused by this Finish.
    SourceArchive archive(scene, json, {});
    archive.Float3("shadowLightRotation", data.shadowLightRotationId);
    data.lightmaps = ReadBakedTextures(scene, archive, "lightmaps");
    data.shadowMasks = ReadBakedTextures(scene, archive, "shadowMasks");
    archive.Finish();
    // The data is a member of the builder, so without the move it would be copied.
    return std::move(scene.data);
}

}  // namespace Lightfoot::Cook
