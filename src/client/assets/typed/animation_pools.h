#pragma once

#include "client/assets/typed/typed_asset_pool.h"
#include "engine/animation/clips/animation_clip.h"
#include "engine/animation/clips/avatar.h"

namespace Lightfoot {

/// The pool of animation clips.
class AnimationClipPools : public TypedAssetPool<AnimationClip> {
public:
    static void Initialize() {
        Start({
            .maxLoadCountInFrames = {1, 1, 3, 5, 8},
            .maxTotalLoadCountInFrame = 7,
            .loadRequester = LoadRequester::AnimationPool,
        });
    }

    static constexpr auto TryGetClip = Get;
    static constexpr auto TryLoadClip = Load;
    static constexpr auto TryGetOrLoadClip = GetOrLoad;
    static constexpr auto ReleaseClip = Release;
    static constexpr auto GetClipCount = GetCount;
};

/// The pool of avatars.
class AvatarPools : public TypedAssetPool<Avatar> {
public:
    static void Initialize() { Start({.loadRequester = LoadRequester::AvatarPool}); }

    static constexpr auto TryGetOrLoadAvatar = GetOrLoadTagged;
    static constexpr auto ReleaseAvatar = Release;
};

/// The attach-point data of GPU skinning. Nothing asks for any, so this pool is never started and finds nothing.
class AttachPointPools : public TypedAssetPool<Asset> {
public:
    static constexpr auto ReleaseData = Release;
};

}  // namespace Lightfoot
