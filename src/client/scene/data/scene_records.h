/*
 * Describes the contents of a scene data file as plain structs, with Fields functions that list
 * the members of one in the order of the file. The same Fields fills a record when it runs with a
 * SceneReader and stores it when it runs with a SceneWriter, so both directions share one layout.
 * SceneWords adds the calls that tell what kind of value an id stands for. The records of placed
 * objects begin with a TransformItem, while LinkItem and RotateThisItem refer to an object by its
 * link id.
 */
#pragma once

#include "base/record_archive.h"
#include "client/render/frame/execute.h"
#include "client/render/settings/render_enums.h"
#include "client/scene/streaming/culling_round.h"
#include "engine/graphics/renderers/drawable.h"
#include "engine/graphics/view/camera.h"
#include "engine/graphics/view/light.h"
#include "engine/graphics/view/render_settings.h"

// The records of a scene data file. A member that ends in "StrId" is an id of the content's StringPool, a link id names
// an object of the scene, and the other ids of vectors and colours index the file's own pools.

namespace Lightfoot {

// RGUI has records of the same names.
inline namespace SceneRecords {

/// The words beyond Value in which the records are described. In the file each is a plain number; the cooker's source
/// has the vector, the text or the path itself, and the last argument is the value of one that it leaves out.
template <class BinaryArchive>
class SceneWords : public BinaryArchive {
public:
    using BinaryArchive::BinaryArchive;

    // Here the fallback may be omitted, and is then a default Vector3; Float4 and Colour make the
    // caller name one. The base depends on the template parameter, so Value is found only through
    // this.
    void Float3(std::string_view name, auto& id, Vector3 = {}) { this->Value(name, id); }
    // The type of the id sets the width in the file: the lightmap's scale and offset has an
    // int16_t and takes two bytes, the sky's has an int32_t and takes four. Changing a member's
    // type changes the format.
    void Float4(std::string_view name, auto& id, Vector4) { this->Value(name, id); }
    void Colour(std::string_view name, auto& id, Color) { this->Value(name, id); }
    // Text and Guid bind to an int32_t only. A 16-bit string id, such as the name in
    // TransformItem, cannot be passed to them and goes through Derived.
    void Text(std::string_view name, int32_t& id) { this->Value(name, id); }
    void Guid(std::string_view name, int32_t& id) { this->Value(name, id); }

    /// What the cooker works out, and so is not in the source.
    void Derived(auto& value) { this->Value({}, value); }

    /// A byte that is true only when it is 1.
    void Flag(std::string_view name, bool& flag) {
        // When writing, true becomes 1 and false 0. When reading, the byte from the file replaces
        // this first value.
        uint8_t stored = flag;
        this->Value(name, stored);
        // A stored 2 reads as false, and would be written back as 0.
        if constexpr (BinaryArchive::kReading) {
            flag = stored == 1;
        }
    }
};

// Passes itself to the base, so that the base can hand the complete type to the Fields of a nested
// record. The transform's Fields calls Derived, which the base alone does not have.
class SceneReader : public SceneWords<BasicRecordReader<SceneReader>> {
public:
    using SceneWords::SceneWords;
};

// Takes the same calls as SceneReader, so one Fields template serves both.
class SceneWriter : public SceneWords<BasicRecordWriter<SceneWriter>> {
public:
    using SceneWords::SceneWords;
};

// Scale 1 and offset 0 leave a texture coordinate as it is: 0.25 * 1 + 0 = 0.25.
inline constexpr Vector4 kUnitScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};

/// An object's pose under the scene's root. Its parent is a logical one only.
struct TransformItem {
    // The packed size in the file: 2 for the name, 4 for the tag, 1 for the layer and 5 * 2 for
    // the remaining ids make 17. It is not sizeof, which alignment makes larger, and it must
    // follow any change to the fields.
    static constexpr int transformByteSize = 17;
    // The link ids below start at 0, not at this value, so a default item does not count as
    // unlinked.
    static constexpr int16_t kNoLink = -1;

    int16_t nameStrId = 0;
    int32_t tagStrId = 0;
    uint8_t layer = 0;
    int16_t positionId = 0;
    int16_t rotationId = 0;
    int16_t scaleId = 0;
    int16_t linkId = 0;
    int16_t parentLinkId = 0;
};

// The order of the calls is the layout. Swapping two of the same width still reads without an
// error, but exchanges their values. Other records put their own fields behind this one, so a
// field added here shifts all of those too.
template <class Archive>
void Fields(Archive& archive, TransformItem& item) {
    archive.Derived(item.nameStrId);
    archive.Derived(item.tagStrId);
    archive.Derived(item.layer);
    archive.Derived(item.positionId);
    archive.Derived(item.rotationId);
    archive.Derived(item.scaleId);
    archive.Derived(item.linkId);
    archive.Derived(item.parentLinkId);
}

/// Ambient light and distance fog.
struct Environment {
    int16_t subtractiveShadowColorId = 0;
    int16_t ambientLightId = 0;
    int16_t ambientGroundColorId = 0;
    int16_t ambientEquatorColorId = 0;
    int16_t ambientSkyColorId = 0;
    AmbientMode ambientMode{};
    float fogDensity = 0.0f;
    int16_t fogColorId = 0;
    FogMode fogMode{};
    float fogEndDistance = 0.0f;
    float fogStartDistance = 0.0f;
    bool isEnableFog = false;
    float ambientIntensity = 0.0f;
};

template <class Archive>
void Fields(Archive& archive, Environment& item) {
    archive.Colour("subtractiveShadowColor", item.subtractiveShadowColorId, Color::kGray);
    archive.Derived(item.ambientLightId);
    archive.Colour("ambientGroundColor", item.ambientGroundColorId, Color::kGray);
    archive.Colour("ambientEquatorColor", item.ambientEquatorColorId, Color::kGray);
    archive.Colour("ambientSkyColor", item.ambientSkyColorId, Color::kGray);
    archive.Value("ambientMode", item.ambientMode);
    archive.Value("fogDensity", item.fogDensity);
    archive.Colour("fogColor", item.fogColorId, Color::kGray);
    archive.Value("fogMode", item.fogMode);
    // The end comes before the start, unlike in HeightFog. Both are floats, so a swap would go
    // unnoticed by the reader.
    archive.Value("fogEndDistance", item.fogEndDistance);
    archive.Value("fogStartDistance", item.fogStartDistance);
    archive.Flag("isEnableFog", item.isEnableFog);
    archive.Value("ambientIntensity", item.ambientIntensity);
}

/// The dome, with a texture or with the three colours of a toon sky.
struct SkyData {
    int32_t skyboxMeshGuidStrId = 0;
    int32_t skyboxTextureGuidStrId = 0;
    int32_t skyboxTextureGuidStrIdLod = 0;
    int32_t skyboxMainTextureSTId = 0;
    // Kept as the byte itself and not as a flag, so a value other than 0 or 1 survives reading and
    // writing.
    uint8_t skyboxEnableToonSky = 0;
    int32_t skyboxColorTopId = 0;
    int32_t skyboxColorMidId = 0;
    int32_t skyboxColorBotId = 0;
    float skyboxSkyPos = 0.0f;
};

template <class Archive>
void Fields(Archive& archive, SkyData& sky) {
    // The string is the key in the cooker's source and need not match the member, which can be
    // renamed without touching the source.
    archive.Guid("mesh", sky.skyboxMeshGuidStrId);
    archive.Derived(sky.skyboxTextureGuidStrId);
    archive.Derived(sky.skyboxTextureGuidStrIdLod);
    archive.Float4("scaleOffset", sky.skyboxMainTextureSTId, kUnitScaleOffset);
    archive.Derived(sky.skyboxEnableToonSky);
    // The byte must be read before this test, as it decides the record's length: 4 * 4 + 1 = 17
    // bytes without the toon colours, and 16 more, 33, with them. Without them the four members
    // keep what they held. WriteStridedRecords takes its stride from a default record, 17 here, so
    // a list of that kind would not fit a toon sky.
    if (sky.skyboxEnableToonSky == 1) {
        archive.Colour("topColor", sky.skyboxColorTopId, Color::kGray);
        archive.Colour("midColor", sky.skyboxColorMidId, Color::kGray);
        archive.Colour("botColor", sky.skyboxColorBotId, Color::kGray);
        archive.Value("skyPos", sky.skyboxSkyPos);
    }
}

/// A lightmap or a shadow mask, in full and in low resolution.
struct BakedTexture {
    int32_t guidStrId = 0;
    int32_t guidStrIdLod = 0;
};

/// Which bundle holds a mesh: the scene's common one, one of its own, or the one that comes with the scene's data.
LIGHTFOOT_ENUM(MeshSizeType, uint8_t, Base, Own, High);

struct RendererItem {
    // The highest value of the byte, which leaves 0 to 254 for real lightmaps. The index below
    // starts at 0, so having none must be set explicitly.
    static constexpr uint8_t kNoLightmap = 255;

    TransformItem transform;
    int16_t cullingPosId = 0;
    CullingDisType cullingDisType{};
    MeshSizeType meshSizeType{};
    int16_t meshId = 0;
    int16_t materialId = 0;
    uint8_t lightmapIndex = 0;
    int16_t lightmapScaleOffsetId = 0;
    ReflectionProbeUsage reflectionProbeUsage{};
    RenderingLayerMask renderingLayerMask{};
    bool useCollider = false;
};

template <class Archive>
void Fields(Archive& archive, RendererItem& item) {
    // Expands to the transform's 17 bytes in place, ahead of the renderer's own fields.
    archive.Derived(item.transform);
    archive.Derived(item.cullingPosId);
    archive.Value("culling", item.cullingDisType);
    archive.Value("meshBundle", item.meshSizeType);
    archive.Derived(item.meshId);
    archive.Derived(item.materialId);
    archive.Value("lightmapIndex", item.lightmapIndex);
    archive.Float4("lightmapScaleOffset", item.lightmapScaleOffsetId, kUnitScaleOffset);
    archive.Value("reflectionProbeUsage", item.reflectionProbeUsage);
    archive.Value("renderingLayerMask", item.renderingLayerMask);
    archive.Flag("useCollider", item.useCollider);
}

// Names the effect by a bundle and an asset within it, both as ids of strings.
struct EffectItem {
    TransformItem transform;
    CullingDisType cullingDisType{};
    int32_t abNameStrId = 0;
    int32_t assetNameStrId = 0;
};

template <class Archive>
void Fields(Archive& archive, EffectItem& item) {
    archive.Derived(item.transform);
    archive.Value("culling", item.cullingDisType);
    archive.Text("bundle", item.abNameStrId);
    archive.Text("asset", item.assetNameStrId);
}

struct CameraItem {
    TransformItem transform;
    bool enabled = false;
    bool orthographic = false;
    float orthographicSize = 0.0f;
    CameraClearFlags clearFlags{};
    int16_t colorId = 0;
    int32_t cullingMask = 0;
    float fieldOfView = 0.0f;
    float nearClipPlane = 0.0f;
    float farClipPlane = 0.0f;
    float depth = 0.0f;
    // The minimap's members are stored for every camera, whether this is set or not, which keeps
    // the records at one length as a strided list needs. The same goes for the orthographic size
    // and the field of view.
    bool isMinimapCamera = false;
    int32_t minimapTextureWidth = 0;
    int32_t minimapTextureHeight = 0;
    float minimapSnapEulerAnglesY = 0.0f;
};

template <class Archive>
void Fields(Archive& archive, CameraItem& item) {
    archive.Derived(item.transform);
    archive.Flag("enabled", item.enabled);
    archive.Flag("orthographic", item.orthographic);
    archive.Value("orthographicSize", item.orthographicSize);
    archive.Value("clearFlags", item.clearFlags);
    archive.Colour("color", item.colorId, Color::kBlack);
    archive.Value("cullingMask", item.cullingMask);
    archive.Value("fieldOfView", item.fieldOfView);
    archive.Value("nearClipPlane", item.nearClipPlane);
    archive.Value("farClipPlane", item.farClipPlane);
    archive.Value("depth", item.depth);
    archive.Flag("isMinimapCamera", item.isMinimapCamera);
    archive.Value("minimapTextureWidth", item.minimapTextureWidth);
    archive.Value("minimapTextureHeight", item.minimapTextureHeight);
    archive.Value("minimapSnapEulerAnglesY", item.minimapSnapEulerAnglesY);
}

struct LightItem {
    TransformItem transform;
    LightType type{};
    int16_t colorId = 0;
    float intensity = 0.0f;
    int32_t cullingMask = 0;
    // A plain number here, where RendererItem has the enum type for its mask.
    int32_t renderingLayerMask = 0;
};

template <class Archive>
void Fields(Archive& archive, LightItem& item) {
    archive.Derived(item.transform);
    archive.Value("type", item.type);
    // A light without a colour in the source is white, whereas a camera's background falls back to
    // black.
    archive.Colour("color", item.colorId, Color::kWhite);
    archive.Value("intensity", item.intensity);
    archive.Value("cullingMask", item.cullingMask);
    archive.Value("renderingLayerMask", item.renderingLayerMask);
}

struct ReflectionProbeItem {
    TransformItem transform;
    int32_t guidStrId = 0;
    int32_t importance = 0;
    float intensity = 0.0f;
    float blendDistance = 0.0f;
    int16_t sizeId = 0;
    int16_t centerId = 0;
};

template <class Archive>
void Fields(Archive& archive, ReflectionProbeItem& item) {
    archive.Derived(item.transform);
    archive.Guid("texture", item.guidStrId);
    archive.Value("importance", item.importance);
    archive.Value("intensity", item.intensity);
    archive.Value("blendDistance", item.blendDistance);
    // A probe whose source gives neither vector gets a size of one on each axis and the default
    // Vector3 as its centre.
    archive.Float3("size", item.sizeId, Vector3::kOne);
    archive.Float3("center", item.centerId);
}

struct HeightFog {
    bool isEnable = false;
    int16_t heightColorId = 0;
    float fogDensity = 0.0f;
    float fogRate = 0.0f;
    float heightStart = 0.0f;
    float heightEnd = 0.0f;
    float heightRate = 0.0f;
    float depthStart = 0.0f;
    float depthEnd = 0.0f;
    float depthRate = 0.0f;
};

template <class Archive>
void Fields(Archive& archive, HeightFog& fog) {
    // The rest follows even when the fog is off, so the record has a fixed length: 1 + 2 + 8 * 4 =
    // 35 bytes.
    archive.Flag("isEnable", fog.isEnable);
    archive.Colour("color", fog.heightColorId, Color::kGray);
    archive.Value("fogDensity", fog.fogDensity);
    archive.Value("fogRate", fog.fogRate);
    archive.Value("heightStart", fog.heightStart);
    archive.Value("heightEnd", fog.heightEnd);
    archive.Value("heightRate", fog.heightRate);
    archive.Value("depthStart", fog.depthStart);
    archive.Value("depthEnd", fog.depthEnd);
    archive.Value("depthRate", fog.depthRate);
}

/// The name by which scripts find an object.
struct LinkItem {
    int32_t nameStrId = 0;
    // Matches the linkId of the object's TransformItem, which is how a name leads to the object.
    int16_t linkId = 0;
};

template <class Archive>
void Fields(Archive& archive, LinkItem& item) {
    archive.Derived(item.nameStrId);
    archive.Derived(item.linkId);
}

struct CharacterLightData {
    bool isEnable = false;
    float intensity = 0.0f;
    int16_t amibentColorID = 0;
    int16_t reflectColorID = 0;
    PassEvent passEvent{};
    CameraTagFlag cameraTag{};
    int32_t probeTexGuidStrID = 0;
};

template <class Archive>
void Fields(Archive& archive, CharacterLightData& light) {
    archive.Flag("isEnable", light.isEnable);
    archive.Value("intensity", light.intensity);
    archive.Colour("ambientColor", light.amibentColorID, Color::kBlack);
    archive.Colour("reflectColor", light.reflectColorID, Color::kBlack);
    // The width is given explicitly, so these two enums take two bytes each whatever their
    // underlying types are.
    archive.Value("passEvent", light.passEvent, kAsInt16);
    archive.Value("cameraTag", light.cameraTag, kAsInt16);
    archive.Guid("probeTexture", light.probeTexGuidStrID);
}

/// An object that turns by itself, in degrees a second.
struct RotateThisItem {
    // The object is found by this id, so the record carries no transform. It takes 2 + 2 + 4 = 8
    // bytes.
    int16_t linkId = 0;
    int16_t rotationSpeedId = 0;
    float rotationSpeedRadio = 0.0f;
};

template <class Archive>
void Fields(Archive& archive, RotateThisItem& item) {
    archive.Derived(item.linkId);
    archive.Derived(item.rotationSpeedId);
    archive.Derived(item.rotationSpeedRadio);
}

}  // namespace SceneRecords
}  // namespace Lightfoot
