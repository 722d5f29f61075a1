/*
 * Puts avatars on a template's animators and counts their users across templates, so that a shared
 * avatar is unloaded only with its last user. Each ApplyAvatars has to be matched by one
 * ReleaseAvatars with the list unchanged, since the counts are kept per avatar and not per
 * template.
 */
#include "client/assets/attach/avatar_attach.h"

#include <unordered_map>
#include "base/state_text.h"

#include "client/shell/logs/webgl_logs.h"
#include "engine/animation/clips/avatar.h"
#include "engine/assets/resources.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot {
namespace {

/// The attachments count their avatars in and out, so the counts empty as the scenes go.
struct State {
    std::unordered_map<Handle<Avatar>, int> avatarRefCountDic;

    bool operator==(const State&) const = default;
};

State state;
const Base::ServiceStates::Entry entry{"AvatarAttachs", state};

}  // namespace

static void Fields(FieldArchive& archive, AvatarAttach::AvatarItem& item) {
    archive.Value("animator", item.animator);
    archive.Value("avatar", item.avatar);
}

void AvatarAttachs::OnGetAvatar(const Handle<Avatar>& avatar) {
    if (avatar) {
        // A first use creates the entry at 0 and so counts 1.
        ++state.avatarRefCountDic[avatar];
    }
}

void AvatarAttachs::ReleaseAvatar(const Handle<Avatar>& avatar) {
    if (!avatar) {
        return;
    }
    const auto counted = state.avatarRefCountDic.find(avatar);
    if (counted == state.avatarRefCountDic.end()) {
        WebGLLogs::LogError(
            WebGLLogType::Error_One,
            Log::Line("[AvatarAttachs] ReleaseAvatar Error, BigBug!!!! avatar不存在0, {0}", avatar->GetName()));
    } else if (--counted->second < 1) {
        // Two templates with the same avatar bring it to 2; the first release leaves 1, the second
        // reaches 0, drops the entry and unloads.
        state.avatarRefCountDic.erase(counted);
        Resources::UnloadAsset(avatar);
    }
}

void AvatarAttach::ApplyAvatars() const {
    for (const auto& [animator, avatar] : avatars) {
        if (animator) {
            animator->SetAvatar(avatar);
        }
        // Counted even when the animator is gone, because ReleaseAvatars does not look at the
        // animator either.
        AvatarAttachs::OnGetAvatar(avatar);
    }
}

void AvatarAttach::ReleaseAvatars() const {
    for (const AvatarItem& item : avatars) {
        AvatarAttachs::ReleaseAvatar(item.avatar);
    }
}

void AvatarAttach::Fields(FieldArchive& archive) {
    archive.Value("avatars", avatars);
}

}  // namespace Lightfoot
