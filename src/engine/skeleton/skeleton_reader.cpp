/*
 * Reads the JSON of a skeleton and its atlas into SkeletonData, and reports the first fault as
 * text. Bones are read first, then slots, skins and animations, because each step looks up names
 * that earlier ones have numbered. Names become indices and pictures become vertices, uvs and
 * triangles tied to bones. A fault at any depth is thrown and ends the whole reading; Parse
 * catches it, so no half-read skeleton gets out.
 */
#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "base/format.h"
#include "engine/math/rect.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/triangle_clipping.h"

namespace Vellum {
namespace {

using Json = nlohmann::json;
using Ease = SkeletonAnimation::Ease;

/// Triangulation takes cubic time at worst, and clipping pays for every corner in every frame.
constexpr size_t kMaxClipCorners = 256;

/// Ends the reading, as the JSON library's own errors do. It never leaves this file.
class Fault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The member, or a null value, which has no elements.
const Json& OptionalMember(const Json& object, const char* name) {
    // Being static, the null value outlives the call, so a reference to it can be returned. Loops
    // over it run zero times, which lets callers skip the test for a missing list.
    static const Json kAbsent;
    return object.contains(name) ? object[name] : kAbsent;
}

float ReadNumber(const Json& number) {
    const double value = number.get<double>();
    // JSON numbers are read as doubles, and converting one beyond the range of a float would be
    // undefined. A value that is no number has already made the library throw.
    if (std::abs(value) > std::numeric_limits<float>::max()) {
        throw Fault("a number is too large");
    }
    return static_cast<float>(value);
}

Vector2 ReadPair(const Json& pair) {
    // The checked access makes a list that is too short throw; elements after the second are
    // ignored.
    return {ReadNumber(pair.at(0)), ReadNumber(pair.at(1))};
}

Color ReadColor(const Json& color) {
    return {ReadNumber(color.at(0)), ReadNumber(color.at(1)), ReadNumber(color.at(2)), ReadNumber(color.at(3))};
}

template <class Value>
Value ReadOr(const Json& object, const char* name, Value (*read)(const Json&), Value fallback) {
    return object.contains(name) ? read(object[name]) : fallback;
}

std::vector<Vector2> ReadPairs(const Json& list) {
    std::vector<Vector2> pairs;
    std::ranges::transform(list, std::back_inserter(pairs), ReadPair);
    return pairs;
}

SkeletonBonePose ReadPlacement(const Json& object) {
    return {ReadOr(object, "position", ReadPair, Vector2::kZero), ReadOr(object, "rotation", ReadNumber, 0.0f),
            ReadOr(object, "scale", ReadPair, Vector2::kOne)};
}

Ease ReadEase(const Json& ease) {
    const auto name = ease.get<std::string>();
    if (name == "linear") {
        return Ease::Linear;
    }
    if (name == "step") {
        return Ease::Step;
    }
    if (name == "smooth") {
        return Ease::Smooth;
    }
    throw Fault(Format("unknown ease '{0}'", name));
}

/// Raises `duration` to the time of the last key.
template <class Read>
auto ReadKeys(const Json& list, Read read, float& duration) {
    std::vector<SkeletonAnimation::Key<decltype(read(list))>> keys;
    for (const Json& key : list) {
        const float time = ReadNumber(key.at("time"));
        // Times start at 0 or later and may repeat but not fall: 0, 1, 1 is accepted and makes a
        // jump at 1, while 0, 2, 1 is a fault. The binary search for keys relies on this order.
        if (time < (keys.empty() ? 0.0f : keys.back().time)) {
            throw Fault("keys are not in order of time");
        }
        keys.push_back({time, read(key.at("value")), ReadOr(key, "ease", ReadEase, Ease::Linear)});
        // One animation passes the same duration to all its lists, so it ends as the time of the
        // latest key in any of them.
        duration = std::max(duration, time);
    }
    return keys;
}

/// The bones or the slots that have been read so far.
class NameList {
public:
    explicit NameList(const char* kindOfItem) : kind(kindOfItem) {}

    void Add(const std::string& name) {
        // The size before the insertion is the new index, so names count 0, 1, 2 in the order of
        // adding. This matches the positions in the data's lists, as long as each bone or slot is
        // added exactly once.
        if (!indices.emplace(name, static_cast<int>(indices.size())).second) {
            throw Fault(Format("{0} '{1}' is declared twice", kind, name));
        }
    }

    int IndexOf(const std::string& name) const {
        const auto found = indices.find(name);
        if (found == indices.end()) {
            throw Fault(Format("unknown {0} '{1}'", kind, name));
        }
        return found->second;
    }

private:
    const char* kind;
    std::unordered_map<std::string, int> indices;
};

/// Turns names into checked indices, so that playing a skeleton needs no checks at all.
class SkeletonReader {
public:
    explicit SkeletonReader(std::string_view atlasJson) : atlas(Json::parse(atlasJson)) {}

    // The result is moved out at the end, so a reader serves for one reading; the qualifier allows
    // the call only on a temporary or moved reader.
    SkeletonData Read(const Json& root) && {
        data.mixSeconds = ReadOr(root, "mix", ReadNumber, 0.0f);
        for (const Json& bone : root.at("bones")) {
            ReadBone(bone);
        }
        // Needs all bones, and must come before the skins, whose weighted meshes are converted
        // with these matrices.
        data.PlaceBones(data.restPose, Matrix4x4::kIdentity, restMatrices);
        for (const Json& slot : root.at("slots")) {
            ReadSlot(slot);
        }
        for (const auto& [name, skin] : OptionalMember(root, "skins").items()) {
            data.skins.push_back(ReadSkin(name, skin));
        }
        for (const auto& [name, animation] : OptionalMember(root, "animations").items()) {
            data.animations.push_back(ReadAnimation(name, animation));
        }
        return std::move(data);
    }

private:
    void ReadBone(const Json& bone) {
        // The parent is looked up before the bone's own name is added. A bone that names itself or
        // a later bone is thus an unknown one, which rules out cycles and keeps parents in front
        // of their children.
        data.boneParents.push_back(bone.contains("parent") ? bones.IndexOf(bone["parent"]) : SkeletonData::kNoParent);
        data.restPose.bones.push_back(ReadPlacement(bone));
        bones.Add(bone.at("name"));
    }

    void ReadSlot(const Json& slot) {
        data.slotBones.push_back(bones.IndexOf(slot.at("bone")));
        data.restPose.slots.push_back(
            {ReadOr(slot, "color", ReadColor, Color::kWhite), ReadAttachmentName(OptionalMember(slot, "attachment"))});
        slots.Add(slot.at("name"));
    }

    int ReadAttachmentName(const Json& name) {
        if (name.is_null()) {
            return SkeletonSlotPose::kNoAttachment;
        }
        // A known name keeps its number, since emplace does not overwrite: "a", "b", "a" give 0,
        // 1, 0. Slots, skins and animations share this numbering, which is how a keyed attachment
        // finds its counterpart in whichever skin is worn.
        return attachmentNames.emplace(name.get<std::string>(), static_cast<int>(attachmentNames.size())).first->second;
    }

    SkeletonSkin ReadSkin(const std::string& name, const Json& source) {
        SkeletonSkin skin{name};
        // Every slot gets a list, even an empty one, because SkeletonSkin::Find indexes by slot
        // without a check.
        skin.slots.resize(data.slotBones.size());
        for (const auto& [slotName, attachments] : source.items()) {
            const int slot = slots.IndexOf(slotName);
            for (const auto& [attachmentName, attachment] : attachments.items()) {
                skin.slots[slot].push_back(
                    {ReadAttachmentName(attachmentName), ReadAttachment(attachment, data.slotBones[slot])});
            }
        }
        return skin;
    }

    SkeletonAttachment ReadAttachment(const Json& source, int bone) const {
        const std::string type = source.value("type", "region");
        if (type == "region") {
            return ReadRegion(source, bone);
        }
        if (type == "mesh") {
            return ReadMesh(source, bone);
        }
        if (type == "clip") {
            return ReadClip(source, bone);
        }
        throw Fault(Format("unknown attachment type '{0}'", type));
    }

    SkeletonAttachment ReadRegion(const Json& source, int bone) const {
        const Rect image = FindImage(source.at("image"));
        const Vector2 size = ReadOr(source, "size", ReadPair, image.Size());
        const Matrix4x4 placement = ReadPlacement(source).ToMatrix();
        const std::vector<Vector2> corners{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        std::vector<Vector2> vertices;
        for (const Vector2 corner : corners) {
            // Centres the rectangle on its origin before placing it: for a size of 4 by 2, corner
            // (0, 0) becomes (-2, -1) and corner (1, 1) becomes (2, 1). Position, rotation and
            // scale are worked into the vertices here, so they need no further step during play.
            vertices.push_back(placement.MultiplyPoint3x4(ToVector3(corner * size - size / 2.0f)).XY());
        }
        SkeletonAttachment region = FixedToBone(vertices, bone);
        // The unit corners serve as uvs too, with (0, 0) at the bottom left of the image.
        region.uvs = ToAtlas(corners, image);
        region.triangles = {0, 1, 2, 2, 3, 0};
        return region;
    }

    SkeletonAttachment ReadMesh(const Json& source, int bone) const {
        SkeletonAttachment mesh = FixedToBone(ReadPairs(source.at("vertices")), bone);
        mesh.uvs = ToAtlas(ReadPairs(source.at("uvs")), FindImage(source.at("image")));
        // The generator appends vertices and uvs side by side, so unequal counts would shift the
        // uvs of everything added after this mesh.
        if (std::ssize(mesh.uvs) != mesh.vertexCount) {
            throw Fault("a mesh needs one uv for each vertex");
        }
        for (const Json& index : source.at("triangles")) {
            // The type test refuses negative numbers and fractions. The uv count stands for the
            // vertex count, as the two have just been found equal.
            if (!index.is_number_unsigned() || index.get<size_t>() >= mesh.uvs.size()) {
                throw Fault("a triangle names a vertex that the mesh lacks");
            }
            mesh.triangles.push_back(index.get<int>());
        }
        if (mesh.triangles.size() % 3 != 0) {
            throw Fault("a mesh ends in an incomplete triangle");
        }
        if (source.contains("weights")) {
            // Only the influences are replaced; the vertex count and the triangles stay valid,
            // because the shares keep the vertex numbers.
            mesh.influences = ShareAmongBones(mesh.influences, source["weights"]);
        }
        return mesh;
    }

    SkeletonAttachment ReadClip(const Json& source, int bone) const {
        const std::vector<Vector2> outline = ReadPairs(source.at("vertices"));
        // The limits are checked before triangulating, so an oversized outline never incurs that
        // cost.
        if (outline.size() < 3 || outline.size() > kMaxClipCorners) {
            throw Fault(Format("a clipping outline needs 3 to {0} corners", kMaxClipCorners));
        }
        std::optional<std::vector<int>> triangles = TriangulateOutline(outline);
        if (!triangles) {
            throw Fault("a clipping outline crosses itself");
        }
        SkeletonAttachment clip = FixedToBone(outline, bone);
        clip.triangles = std::move(*triangles);
        // Without "until" the value is one past the last slot: with 6 slots it is 6, and all slots
        // after the area are clipped. Skins are read after all slots, so the name may be that of a
        // later slot.
        clip.lastClippedSlot = source.contains("until") ? slots.IndexOf(source["until"]) : std::ssize(data.slotBones);
        return clip;
    }

    static SkeletonAttachment FixedToBone(const std::vector<Vector2>& vertices, int bone) {
        SkeletonAttachment attachment;
        for (const Vector2 vertex : vertices) {
            // The counter numbers the vertex and counts it in one step. The weight stays at its
            // default of 1, so the vertex follows this bone alone.
            attachment.influences.push_back({attachment.vertexCount++, bone, vertex});
        }
        return attachment;
    }

    /// Hands each vertex to the bones that its weights name, so that it keeps its place in the rest pose.
    std::vector<SkeletonAttachment::Influence> ShareAmongBones(const std::vector<SkeletonAttachment::Influence>& fixed,
                                                               const Json& weights) const {
        std::vector<SkeletonAttachment::Influence> shared;
        for (const SkeletonAttachment::Influence& vertex : fixed) {
            const Json& shares = weights.at(vertex.vertex);
            // Takes the vertex from its slot's bone into the space of the rest pose, the common
            // ground from which each sharing bone gets its own version.
            const Vector3 atRest = restMatrices[vertex.bone].MultiplyPoint3x4(ToVector3(vertex.position));
            float total = 0.0f;
            for (const Json& share : shares) {
                total += ReadNumber(share);
            }
            // The total is the divisor below, so it must be above zero; this also catches a vertex
            // whose list of shares is empty.
            if (total <= 0.0f) {
                throw Fault("a vertex has no weight");
            }
            for (const auto& [boneName, share] : shares.items()) {
                const int bone = bones.IndexOf(boneName);
                const Vector2 position = restMatrices[bone].Inverse().MultiplyPoint3x4(atRest).XY();
                // Dividing by the total makes the weights add up to 1, so the text may use any
                // scale: shares of 3 and 1 become 0.75 and 0.25.
                shared.push_back({vertex.vertex, bone, position, ReadNumber(share) / total});
            }
        }
        return shared;
    }

    /// In pixels from the atlas's top left.
    Rect FindImage(const std::string& name) const {
        const Json& images = atlas.at("images");
        if (!images.contains(name)) {
            throw Fault(Format("the atlas has no image '{0}'", name));
        }
        return Rect::FromPositionSize(ReadPair(images[name].at("position")), ReadPair(images[name].at("size")));
    }

    std::vector<Vector2> ToAtlas(std::vector<Vector2> uvs, const Rect& image) const {
        const Vector2 atlasSize = ReadPair(atlas.at("size"));
        // The size is a divisor below, so zero must be refused along with negative values.
        if (atlasSize.x <= 0.0f || atlasSize.y <= 0.0f) {
            throw Fault("the atlas has no area");
        }
        // The atlas text measures down from the top, uvs go up from the bottom. In an atlas 100
        // high, an image at 10 with a height of 20 ends at 30, so its bottom lies at 70 and its
        // uvs run from 0.7 to 0.9.
        const Vector2 bottomLeft{image.x, atlasSize.y - image.YMax()};
        for (Vector2& uv : uvs) {
            uv = (bottomLeft + uv * image.Size()) / atlasSize;
        }
        return uvs;
    }

    SkeletonAnimation ReadAnimation(const std::string& name, const Json& source) {
        SkeletonAnimation animation{name};
        float& duration = animation.duration;
        for (const auto& [bone, keys] : OptionalMember(source, "bones").items()) {
            animation.bones.push_back({bones.IndexOf(bone),
                                       ReadKeys(OptionalMember(keys, "position"), ReadPair, duration),
                                       ReadKeys(OptionalMember(keys, "rotation"), ReadNumber, duration),
                                       ReadKeys(OptionalMember(keys, "scale"), ReadPair, duration)});
        }
        // A null value gives kNoAttachment, so a key can empty a slot. A name that no skin has
        // gets a fresh number, for which Find returns null.
        const auto readName = [this](const Json& attachment) { return ReadAttachmentName(attachment); };
        for (const auto& [slot, keys] : OptionalMember(source, "slots").items()) {
            animation.slots.push_back({slots.IndexOf(slot),
                                       ReadKeys(OptionalMember(keys, "color"), ReadColor, duration),
                                       ReadKeys(OptionalMember(keys, "attachment"), readName, duration)});
        }
        return animation;
    }

    const Json atlas;
    SkeletonData data;
    NameList bones{"bone"};
    NameList slots{"slot"};
    std::unordered_map<std::string, int> attachmentNames;
    // The place of each bone in the rest pose, with the skeleton at the origin; filled once
    // between bones and slots.
    std::vector<Matrix4x4> restMatrices;
};

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view skeletonJson, std::string_view atlasJson,
                                                        std::string& error) {
    try {
        return std::make_shared<SkeletonData>(SkeletonReader(atlasJson).Read(Json::parse(skeletonJson)));
    } catch (const Json::exception& fault) {
        error = fault.what();
    } catch (const Fault& fault) {
        error = fault.what();
    }
    return nullptr;
}

}  // namespace Vellum
