#include "client/loading/download/bindings.h"

#include "client/loading/cache/encrypt_mgr.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/loading/memory/webgl_memory.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

void BindQueue(ScriptRegistry& registry) {
    registry.StaticClass("WebGLLoadUtility")
        .Field("downloadingCount", &WebGLLoadUtility::downloadingCount)
        .Static("SetDoloadSpeedRatio", &WebGLLoadUtility::SetDoloadSpeedRatio)
        .Static("SetMaxDownloadCount", &WebGLLoadUtility::SetMaxDownloadCount)
        .Static("SetMaxDownloadKbSize", &WebGLLoadUtility::SetMaxDownloadKbSize)
        .Static("SetBusyQueueDownloadingCount", &WebGLLoadUtility::SetBusyQueueDownloadingCount)
        .Static("SetMaxSynLoadCountOnce", &WebGLLoadUtility::SetMaxSynLoadCountOnce)
        .Static("SetIsUseSyncLoadFromWxCache", &WebGLLoadUtility::SetIsUseSyncLoadFromWxCache)
        .Static("SetIsOffDownloadLoginAttachLzma", &WebGLLoadUtility::SetIsOffDownloadLoginAttachLzma);
    registry.Enum<LoadPriority>("WebGLLoadUtility.LoadPriority");
    registry.Enum<LoadResult>("WebGLLoadUtility.LoadResult");
}

void BindEncryption(ScriptRegistry& registry) {
    registry.StaticClass("EncryptMgr")
        .Static("IsEncryptAsset", &EncryptMgr::IsEncryptAsset)
        .Static("ReadEncryptFile", [](const std::string& path) { return EncryptMgr::ReadEncryptFile(path); })
        .Static("DecryptAgentAssets",
                [](const std::string& path) { return EncryptMgr::DecryptAgentAssets(path).string(); })
        // Packaged files keep their names, so there are no aliases to look up.
        .Static("GetAliasResPath", [](const std::string& path) { return path; })
        .Static("GetEncryptPath", [](std::string_view) { return std::string(); })
        .Static("LoadAliasResPathMap", [] {});
}

}  // namespace

void BindDownloads(ScriptRegistry& registry) {
    BindQueue(registry);
    BindEncryption(registry);
    registry.StaticClass("WebGLMemory")
        .Static("SetMemoryThreshold", &WebGLMemory::SetMemoryThreshold)
        .Static("SetMemoryTagWarmingSizeMbs", &WebGLMemory::SetMemoryTagWarmingSizeMbs);
}

}  // namespace Lightfoot
