#pragma once

#include <string>
#include <vector>

#include "client/assets/attach/asset_slot.h"
#include "engine/animation/clips/animation.h"
#include "engine/graphics/renderers/renderer.h"

namespace Lightfoot {

/// Loads the clips of the clip players in a template of either toolkit. Until all have come, nothing plays and the
/// renderers that they move are hidden. The clips are held until the host is destroyed. Main thread only.
class AnimationAttachBase {
public:
    struct AnimationClipItem {
        int guidStrId = 0;
        int nameStrId = 0;
    };

    struct AnimationItem {
        Handle<Animation> animation;
        int defaultNameId = 0;
        std::vector<AnimationClipItem> clips;
        std::vector<Handle<Renderer>> renderers;
        /// A script's choice, in place of the default.
        std::optional<std::string> defaultName;
    };

    /// Now, or else as soon as the clips have come.
    void PlayClip(const Handle<Animation>& animation, std::string_view clipName);

    std::vector<AnimationItem> animations;

protected:
    ~AnimationAttachBase() = default;

    // As the host is enabled, in each frame, and as it is destroyed.
    void EnableAnimations(const Object& owner);
    void UpdateClips();
    void ReleaseClips();

private:
    struct LoadClipItem {
        Handle<Animation> animation;
        int nameStrId = 0;
        AssetSlot slot;
    };

    void ListClips(const Object& owner);
    void SetHidden(bool isHidden);
    void StartPlaying();

    std::vector<LoadClipItem> loadClipList;
    bool isInitialized = false;
    bool hasAllClips = false;
};

/// Stands in an engine template in place of the clips of its clip players.
class AnimationAttach : public Behaviour, public AnimationAttachBase {
    VELLUM_CLASS(AnimationAttach, Behaviour)
protected:
    void Fields(FieldArchive& archive) override;
    void OnEnable() override { EnableAnimations(*this); }
    void OnDestroy() override { ReleaseClips(); }

private:
    void Update() override { UpdateClips(); }
};

}  // namespace Lightfoot
