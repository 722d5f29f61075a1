#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "client/rgui/scene/animation/rchange_skin_bone.h"
#include "engine/scene/game_object.h"

namespace Vellum {
class SkinnedMeshRenderer;
}

namespace Lightfoot {

class ActorRenderBase;

/// The fashion parts of an actor.
using SkinType = RChangeSkinBone::SkinType;

/// Reusable bone arrays. Up to 100 bones a renderer gets an array of 100, whose entries beyond the part's bones are
/// empty; a larger array is made to measure and not kept. Each twin keeps one.
class BoneArrayPool {
public:
    static constexpr size_t kPooledLength = 100;

    std::vector<Handle<Transform>> Get(size_t count);
    void Return(std::vector<Handle<Transform>>&& bones);
    void Clear() { pooled.clear(); }

private:
    std::vector<std::vector<Handle<Transform>>> pooled;
};

/// The actor's renderer for each part: the first whose object's name ends in "Body", "Face" or "Hair".
using SkinDictionary = std::array<Handle<SkinnedMeshRenderer>, 3>;
SkinDictionary ClassifySkins(std::span<const Handle<SkinnedMeshRenderer>> renderers);

/// Fills a bone array for the part; each twin finds the actor's bones its own way.
using BindBones = std::function<void(std::vector<Handle<Transform>>& bones)>;

/// One part change on an actor, the same in both twins once they have found their renderers and bones.
struct SkinPartChange {
    ActorRenderBase* actorRender = nullptr;
    ActorRenderBase* partRender = nullptr;
    /// The actor's renderer for the part, which stays and takes over the part's mesh, bones and materials.
    Handle<SkinnedMeshRenderer> oldRenderer;
    SkinType type = SkinType::Body;

    /// The part's material group goes to the actor's material attachment, its mesh ids to the actor's mesh attachment.
    void ChangeAttachments() const;

    /// The mesh, bone and material step. `boneCount` bones are bound into an array from the pool.
    void Change(BoneArrayPool& pool, size_t boneCount, const BindBones& bind) const;
};

/// What both skin changers keep and do alike: the tracker that strips the actor's hidden bones, the actor's renderers
/// by part, and the order of a part change. Each host finds the bones of a part its own way. Main thread only.
class SkinChangeLogic {
public:
    /// Makes the tracker, once, when the template names exposed transforms.
    void TryUseBoneOptimize();
    bool IsBoneBeOptimized() const { return skinBone && skinBone->IsBoneBeOptimized(); }
    int GetSkinBoneResId(SkinType type) const { return skinBone ? skinBone->GetSkinResId(type) : 0; }

    /// Built at the first read and kept.
    const SkinDictionary& GetSkinDic();

    /// Ids of the content string pool.
    std::vector<int32_t> exposedTransformStrIds;
    std::unique_ptr<RChangeSkinBone> skinBone;

protected:
    ~SkinChangeLogic() = default;

    /// The actor's root, whose renderers and bones are changed.
    virtual Handle<GameObject> GetActorObject() const = 0;

    /// The host's mesh, bone and material step for the actor's renderer of the part.
    using ChangeMesh = std::function<void(const Handle<SkinnedMeshRenderer>& oldRenderer)>;

    /// A part of the id that the actor wears already changes nothing.
    void ChangePart(SkinType type, int resId, ActorRenderBase* actorRender, ActorRenderBase* partRender,
                    const ChangeMesh& changeMesh);

    void UpdateBones();
    void EnableBones();
    void DisableBones();

    /// Lets the tracker go, and gives the actor's renderers their shared materials back.
    void DestroyBones();

private:
    std::optional<SkinDictionary> skinDic;
};

}  // namespace Lightfoot
