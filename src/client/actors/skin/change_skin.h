#pragma once

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/arena.h"
#include "client/actors/skin/skin_parts.h"
#include "client/assets/objects/game_objects.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot {

class ActorRender;
class RGUIChangeSkin;

/// Changes an actor's fashion parts. Its renderer for a part stays and takes over the part object's mesh, its bones
/// rebuilt on the actor's skeleton by name, its materials and its attachments; the part object itself is left to the
/// caller. It sits on the actor's root.
///
/// Once all three parts are known for a second, the actor's bones are stripped but for the exposed ones; a part
/// that changes brings them back at once.
class ChangeSkin final : public Behaviour, public SkinChangeLogic {
    VELLUM_CLASS(ChangeSkin, Behaviour)
public:
    /// Bone name to its path from the actor's root.
    using BonePaths = std::unordered_map<std::string, std::string>;

    /// A part of the id that the actor wears already changes nothing.
    void ChangeBody(const Handle<ActorRender>& newPartAR, int resId) { ChangePart(SkinType::Body, newPartAR, resId); }
    void ChangeFace(const Handle<ActorRender>& newPartAR, int resId) { ChangePart(SkinType::Face, newPartAR, resId); }
    void ChangeHair(const Handle<ActorRender>& newPartAR, int resId) { ChangePart(SkinType::Hair, newPartAR, resId); }

    /// The mesh, bone and material step alone.
    void Change(const Handle<SkinnedMeshRenderer>& oldRenderer, const Handle<ActorRender>& newPartAR, SkinType type);

    static void ClearBoneArray() { useBonesPool.Clear(); }
    static void ClearCacheDic() { initialDic.clear(); }

    /// Shared by every actor of the template's name.
    const BonePaths& GetBoneDic();

private:
    void Update() override { UpdateBones(); }
    void OnEnable() override { EnableBones(); }
    void OnDisable() override { DisableBones(); }
    void OnDestroy() override { DestroyBones(); }
    void Fields(FieldArchive& archive) override;
    Handle<GameObject> GetActorObject() const override { return GetGameObject(); }

    void ChangePart(SkinType type, const Handle<ActorRender>& newPartAR, int resId);
    const std::vector<std::string>& GetPartBoneNames(ActorRender& part, SkinType type);

    std::shared_ptr<const BonePaths> boneDic;

    /// Bone arrays for the part changes of this kind of actor, kept for the whole run.
    static inline BoneArrayPool useBonesPool;

    // Kept for the whole run, by the template's name.
    static inline std::unordered_map<std::string, std::shared_ptr<const BonePaths>> initialDic;
    static inline std::array<std::unordered_map<std::string, std::vector<std::string>>, 3> partBoneNames;
};

/// Steps the part changes of engine actors: at most one queued three-part change a frame, and the creation of actors
/// whose pooled instances are reused only when their stripped skeletons fit. The stripping itself is the step of
/// RChangeSkinBones, which the root runs beside this, so that it stays one a frame over both toolkits.
class ChangeSkinBones {
public:
    LIGHTFOOT_MEMBER_ENUM(ChangeSkinState, int, None, Waiting, Cancel, Succ);

    struct ChangeSkinItem {
        Handle<ChangeSkin> changeSkin;
        Handle<ActorRender> bodyPartAr;
        Handle<ActorRender> facePartAr;
        Handle<ActorRender> hairPartAr;
        int bodyResId = 0;
        int faceResId = 0;
        int hairResId = 0;
        ChangeSkinState state = ChangeSkinState::None;
    };

    /// Hands out a pooled actor only when its parts are those of the request, or its skeleton is whole. It serves
    /// actors of both toolkits.
    class ChangeSkinBoneObjRequester final : public GameObjects::IRequester {
    public:
        void OnCreate(const Handle<GameObject>& object) override;
        void OnGetInPool(IRequester* oldRequester) override;
        bool IsCanGetInObjPool(IRequester* requester) override;
        void Dispose() override;

        int bodyResId = 0;
        int faceResId = 0;
        int hairResId = 0;
        Handle<ChangeSkin> changeSkin;
        Ref<RGUIChangeSkin> rguiChangeSkin;

    private:
        bool IsOptimized() const;
        int GetSkinBoneResId(SkinType type) const;
    };

    static void Upate();
    static void OnGameStop();

    static int CreateInId(int bundleNameId, int assetNameId, GameObjects::Completion complete,
                          LoadPriority loadPriority, int bodyResId, int faceResId, int hairResId);
    static int CreateAndAttachInId(int bundleNameId, int assetNameId, GameObjects::Completion complete,
                                   LoadPriority loadPriority, int bodyResId, int faceResId, int hairResId);

    /// The latest request before the next step wins, in the place of the first in the queue.
    static void ChangeSkinAllPartAsync(const Handle<ChangeSkin>& changeSkin, const Handle<ActorRender>& bodyPartAr,
                                       const Handle<ActorRender>& facePartAr, const Handle<ActorRender>& hairPartAr,
                                       int bodyResId, int faceResId, int hairResId);
    static void CancelChangeSkinAllPart(const Handle<ChangeSkin>& changeSkin);

    static void AddChangeSkin(RChangeSkinBone& bone) { RChangeSkinBones::AddChangeSkin(bone); }
    static void RemoveChangeSkin(RChangeSkinBone& bone) { RChangeSkinBones::RemoveChangeSkin(bone); }

    /// Whether any actor has a change queued, or a cancelled one still waits for its turn.
    static bool HasPendingChanges() { return !state.changeSkinDic.empty() || !state.waitChangeSkinQueue.empty(); }

private:
    /// All that the service keeps, which a restart forgets at once.
    struct State {
        /// The pending change of each actor, and the queue in request order. Both hold items of the pool.
        std::unordered_map<Handle<ChangeSkin>, ChangeSkinItem*> changeSkinDic;
        std::deque<ChangeSkinItem*> waitChangeSkinQueue;
        /// Items keep their addresses and are cleared as they come back.
        std::deque<ChangeSkinItem> itemStore;
        std::vector<ChangeSkinItem*> changeSkinItemPool;
    };

    static ChangeSkinItem* TakeItem();
    static void ReturnItem(ChangeSkinItem* item);
    static int Request(int bundleNameId, int assetNameId, GameObjects::Completion complete, LoadPriority loadPriority,
                       std::shared_ptr<ChangeSkinBoneObjRequester> requester, bool isAttaching);

    static inline State state;
};

}  // namespace Lightfoot
