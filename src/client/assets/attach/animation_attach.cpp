/*
 * Fetches animation clips from the asset pools and starts the players once every listed clip is
 * loaded. The first EnableAnimations lists the clips and hides the renderers, UpdateClips then
 * polls the slots each frame, and StartPlaying adds the clips, shows the renderers and plays. The
 * flag hasAllClips divides the two phases: before it is set, PlayClip only notes a wish, and
 * afterwards it plays directly.
 */
#include "client/assets/attach/animation_attach.h"

#include "client/assets/renderers/renderer_visibles.h"
#include "client/assets/typed/animation_pools.h"
#include "client/loading/tables/string_pool.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot {
namespace {

LoadPriority ChoosePriority(const AssetSlot& clip) {
    return clip.GetBundleName() == "anims/ui_anim" ? LoadPriority::Sync : LoadPriority::Normal;
}

}  // namespace

static void Fields(FieldArchive& archive, AnimationAttachBase::AnimationClipItem& item) {
    archive.Value("guidStrId", item.guidStrId);
    archive.Value("nameStrId", item.nameStrId);
}

static void Fields(FieldArchive& archive, AnimationAttachBase::AnimationItem& item) {
    archive.Value("animation", item.animation);
    archive.Value("defaultNameId", item.defaultNameId);
    archive.Value("clips", item.clips);
    archive.Value("renderers", item.renderers);
}

void AnimationAttachBase::PlayClip(const Handle<Animation>& animation, std::string_view clipName) {
    if (hasAllClips) {
        animation->Play(clipName);
    } else if (const auto item = std::ranges::find(animations, animation, &AnimationItem::animation);
               item != animations.end()) {
        item->defaultName = clipName;
    }
}

// While clips are still to come the loop plays nothing and StartPlaying does it later. When the
// host is enabled again after that, the loop sets the players going anew.
void AnimationAttachBase::EnableAnimations(const Object& owner) {
    if (!std::exchange(isInitialized, true)) {
        ListClips(owner);
        SetHidden(true);
    }
    for (const AnimationItem& item : animations) {
        if (hasAllClips && item.animation) {
            item.animation->Play();
        }
    }
}

void AnimationAttachBase::UpdateClips() {
    if (hasAllClips) {
        return;
    }
    hasAllClips = true;
    for (LoadClipItem& clip : loadClipList) {
        // The &= doesn't short-circuit, so each slot is polled in each frame and the loads run
        // side by side. With no clips listed the flag stays true and playing starts at the first
        // update.
        hasAllClips &= clip.slot.Poll(ChoosePriority(clip.slot), /*isRetryDownloadAgain=*/true);
    }
    if (hasAllClips) {
        StartPlaying();
    }
}

void AnimationAttachBase::ReleaseClips() {
    if (!isInitialized) {
        return;
    }
    for (LoadClipItem& clip : loadClipList) {
        // Only loaded clips are given back; a load still under way is left to the pool.
        clip.slot.ReleaseIfLoaded();
    }
    for (const AnimationItem& item : animations) {
        std::ranges::for_each(item.renderers, RendererVisibles::UnRegister);
    }
}

void AnimationAttachBase::ListClips(const Object& owner) {
    for (const AnimationItem& item : animations) {
        if (!item.animation) {
            Log::Error("[AnimationAttach] Animation missing {0}", owner.GetName());
            continue;
        }
        for (const AnimationClipItem& clip : item.clips) {
            // A clip whose id doesn't resolve is left out, since its slot would never load and
            // would keep everything hidden for good.
            if (AssetSlot slot(AnimationClipPools::pools); slot.Resolve(clip.guidStrId)) {
                loadClipList.push_back({item.animation, clip.nameStrId, std::move(slot)});
            }
        }
    }
}

void AnimationAttachBase::SetHidden(bool isHidden) {
    for (const AnimationItem& item : animations) {
        for (const Handle<Renderer>& renderer : item.renderers) {
            RendererVisibles::SetForceRenderingOff(renderer, isHidden, RendererVisibles::RenderingReason::Anim);
        }
    }
}

// AddClip must come first, because GetClip below looks the clip up by the name it was added under.
void AnimationAttachBase::StartPlaying() {
    for (const auto& [animation, nameStrId, slot] : loadClipList) {
        if (animation) {
            animation->AddClip(slot.GetAsset().As<AnimationClip>(), StringPool::GetView(nameStrId));
        }
    }
    SetHidden(false);
    for (const AnimationItem& item : animations) {
        if (item.animation) {
            // A name noted by PlayClip wins: with the default "idle" and an earlier PlayClip of
            // "wave", "wave" is played.
            const std::string name = item.defaultName.value_or(StringPool::GetString(item.defaultNameId));
            item.animation->SetClip(item.animation->GetClip(name));
            item.animation->Play();
        }
    }
}

void AnimationAttach::Fields(FieldArchive& archive) {
    archive.Value("animations", animations);
}

}  // namespace Lightfoot
