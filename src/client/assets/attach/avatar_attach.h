#pragma once

#include <vector>

#include "engine/animation/animator/animator.h"

namespace Lightfoot {

/// Counts the loaded templates that use each avatar, and unloads it with the last. Main thread only.
class AvatarAttachs {
public:
    /// Both ignore an empty handle.
    static void OnGetAvatar(const Handle<Avatar>& avatar);
    static void ReleaseAvatar(const Handle<Avatar>& avatar);
};

/// Holds the avatars of a template's animators, on its root, so that they can be unloaded with the template.
class AvatarAttach : public Component {
    VELLUM_CLASS(AvatarAttach, Component)
public:
    struct AvatarItem {
        Handle<Animator> animator;
        Handle<Avatar> avatar;
    };

    /// As the template is loaded, and as it is unloaded.
    void ApplyAvatars() const;
    void ReleaseAvatars() const;

    std::vector<AvatarItem> avatars;

protected:
    void Fields(FieldArchive& archive) override;
};

}  // namespace Lightfoot
