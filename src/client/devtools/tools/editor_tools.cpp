#include "client/devtools/tools/editor_tools.h"

#include <filesystem>

#include "base/files.h"
#include "base/log.h"
#include "client/shell/io/script_paths.h"
#include "engine/platform/http_request.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {

bool EditorResourceMgr::IsExistsAsset(std::string_view /*bundleName*/, std::string_view /*assetName*/) {
    return false;
}

Handle<GameObject> EditorResourceMgr::LoadGameObject(std::string_view /*bundleName*/, std::string_view /*assetName*/) {
    return {};
}

Handle<Object> EditorResourceMgr::LoadObject(std::string_view /*bundleName*/, std::string_view /*assetName*/,
                                             const ObjectClass& /*type*/) {
    return {};
}

bool EditorResourceMgr::LoadLevelSync(std::string_view /*bundleName*/, std::string_view /*assetName*/,
                                      LoadSceneMode /*mode*/) {
    return false;
}

Handle<Object> EditorResourceMgr::LoadLevelAsync(std::string_view /*bundleName*/, std::string_view /*assetName*/,
                                                 LoadSceneMode /*mode*/) {
    return {};
}

void EditorResourceMgr::CacheOrginalInstanceMapping(const Handle<Object>& /*object*/,
                                                    const Handle<Object>& /*original*/) {}

void EditorResourceMgr::SweepOriginalInstanceIdMap() {}

bool EditorResourceMgr::IsCanLoadAssetInGameObj(const Handle<GameObject>& /*object*/, std::string_view /*bundleName*/,
                                                std::string_view /*assetName*/) {
    return true;
}

bool RuntimeAssetHelper::TryWriteWebRequestData(const std::string& filePath, const HttpRequest* request) {
    if (!request || request->GetBody().empty()) {
        return false;
    }
    const ScriptPath file = ResolveScriptWrite("RuntimeAssetHelper.TryWriteWebRequestData", filePath);
    if (!file) {
        Log::Error("{0}", file.refusal);
        return false;
    }
    // The project's write makes the folders itself; a failure keeps the old file and is the caller's to report.
    return static_cast<bool>(WriteFile(*file, request->GetBody()));
}

void RuntimeAssetHelper::DeleteDirectory(const std::string& path) {
    const auto logFailure = [](const Path& entry, const std::string& reason) {
        Log::Error("[RuntimeAssetHelper] {0}: {1}", entry, reason);
    };
    const ScriptPath folder = ResolveScriptRemoval("RuntimeAssetHelper.DeleteDirectory", path);
    if (!folder) {
        Log::Error("{0}", folder.refusal);
        return;
    }
    std::error_code error;
    if (!std::filesystem::is_directory(*folder, error)) {
        return;
    }
    // A link named as the tree goes as a link inside it does: by itself, so that nothing it leads to is touched.
    if (std::filesystem::is_symlink(*folder, error)) {
        if (!std::filesystem::remove(*folder, error) && error) {
            logFailure(*folder, error.message());
        }
        return;
    }
    RemoveFolderTree(*folder, logFailure);
}

void DrawColorBoxColider::Fields(FieldArchive& archive) {
    archive.Value("_layer", _layer);
    archive.Value("Color", Color);
}

void DrawColorBoxColider::Awake() {
    Destroy(Handle<DrawColorBoxColider>(this));
}

}  // namespace Lightfoot
