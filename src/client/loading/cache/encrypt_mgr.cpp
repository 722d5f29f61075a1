/*
 * Undoes the key scrambling of packaged files, either into memory or into a plain copy on disk for
 * readers that need a path. InitEncryptKey sets the one key that the reading methods share, so it
 * has to run before them.
 */
#include "client/loading/cache/encrypt_mgr.h"

#include "base/log.h"
#include "base/strings.h"
#include "engine/platform/application.h"

namespace Lightfoot {
namespace {

constexpr std::string_view kPlainCopyFolder = "AgentAssets";

Bytes encryptKey;

std::optional<Bytes> ReadDecrypted(const Path& path) {
    std::optional<Bytes> content = EncryptMgr::IsEncryptAsset() ? ReadFile(path) : std::nullopt;
    if (content) {
        EncryptMgr::ApplyKey(*content, encryptKey);
    }
    return content;
}

}  // namespace

void EncryptMgr::InitEncryptKey(std::string_view keyText) {
    // Replaces the earlier key even when the new text is malformed.
    encryptKey = CalcEncryptKey(keyText);
    if (encryptKey.empty() && !keyText.empty()) {
        Log::Error("[EncryptMgr] The key is not a list of numbers from 0 to 255, so encryption stays off");
    }
}

Bytes EncryptMgr::CalcEncryptKey(std::string_view text) {
    Bytes key;
    for (const std::string_view part : Split(text, ',')) {
        const std::optional<int32_t> value = ParseInt(part);
        // One bad part voids the whole key: "12,7,255" gives three bytes, while "12,256" gives
        // none.
        if (!value || !std::in_range<uint8_t>(*value)) {
            return {};
        }
        key.push_back(static_cast<uint8_t>(*value));
    }
    return key;
}

bool EncryptMgr::IsEncryptAsset() {
    return !encryptKey.empty();
}

void EncryptMgr::ApplyKey(std::span<uint8_t> content, ByteSpan key) {
    for (size_t index = 0; index < content.size() && !key.empty(); ++index) {
        // XOR is its own inverse, so one routine serves both directions. The key repeats from the
        // first byte: with a key of 3 bytes, index 4 uses key byte 1. Content must therefore start
        // at the beginning of the file. The loop condition keeps an empty key away from the
        // modulo.
        content[index] ^= key[index % key.size()];
    }
}

std::string EncryptMgr::ReadEncryptFile(const Path& path) {
    return std::string(AsText(ReadDecrypted(path).value_or(Bytes())));
}

Path EncryptMgr::DecryptAgentAssets(const Path& path) {
    // The copy keeps the file's path relative to the package, so files of the same name in
    // different folders do not collide.
    const Path inPackage =
        path.lexically_normal().lexically_relative(Application::GetPackagedRoot().lexically_normal());
    const std::optional<Path> target =
        JoinInside(Application::GetPersistentRoot() / kPlainCopyFolder, inPackage.native());
    if (!IsEncryptAsset() || !target || !FileExists(path)) {
        return {};
    }
    if (FileExists(*target)) {
        return *target;
    }
    // A copy that is there is used as it stands, so a power cut must leave none torn.
    const std::optional<Bytes> content = ReadDecrypted(path);
    if (!content || !WriteFile(*target, *content, {.isSynced = true})) {
        Log::Error("[EncryptMgr] Could not make a plain copy of {0}", path);
        return {};
    }
    return *target;
}

}  // namespace Lightfoot
