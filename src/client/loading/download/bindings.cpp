/*
 * Gives scripts their controls over downloads, encrypted files and memory levels by registering
 * static classes with the script registry. BindDownloads is the one entry point and calls a helper
 * for the queue and another for encryption before it declares the memory class itself. Most
 * entries are bound by address, so a script call lands directly in the C++ function and works on
 * the state that the loader itself uses. Reading an encrypted file takes a detour through a
 * wrapper that resolves the script's path first.
 */
#include "client/loading/download/bindings.h"

#include "base/log.h"
#include "client/loading/cache/encrypt_mgr.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/loading/memory/webgl_memory.h"
#include "client/shell/io/script_paths.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

/// The client reads its packaged files by their own paths; a script's path may lead only where a script reads.
std::string ReadEncryptFileOfScript(const std::string& path) {
    // The resolver gets the name of the script call along with the path. A refused path ends as an
    // empty text, so a script that needs to tell a refusal from an empty file has only the log to
    // go by. The refusal is passed as an argument and not as the pattern, so braces in it are not
    // taken for placeholders.
    const ScriptPath file = ResolveScriptRead("EncryptMgr.ReadEncryptFile", path);
    if (!file) {
        Log::Error("{0}", file.refusal);
        return {};
    }
    return EncryptMgr::ReadEncryptFile(*file);
}

// Each Describe belongs to the entry declared just before it, so a new entry has to go after the
// previous entry's Describe, or the two texts end up on the wrong members. Functions bound by
// address show their C++ parameters to the scripts: changing a signature here changes what scripts
// have to pass.
void BindQueue(ScriptRegistry& registry) {
    registry.StaticClass("WebGLLoadUtility")
        .Describe(
            "The client's one download queue: requests for a bundle merge, wait by priority and start as the limits on "
            "count and bytes allow.")
        .Field("downloadingCount", &WebGLLoadUtility::downloadingCount)
        .Describe("the downloads under way now.")
        .Static("SetDoloadSpeedRatio", &WebGLLoadUtility::SetDoloadSpeedRatio)
        .Describe(
            "scales both limits on downloads at once, the count and the bytes; a count limit never falls below 1.")
        .Static("SetMaxDownloadCount", &WebGLLoadUtility::SetMaxDownloadCount)
        .Describe("the most downloads at once, before the ratio scales it.")
        .Static("SetMaxDownloadKbSize", &WebGLLoadUtility::SetMaxDownloadKbSize)
        .Describe("the most bytes downloading at once, in kilobytes, before the ratio scales it.")
        .Static("SetBusyQueueDownloadingCount", &WebGLLoadUtility::SetBusyQueueDownloadingCount)
        .Describe(
            "the downloads under way above which the loading view counts as held up, so that its interface loads from "
            "the WeChat host's cache.")
        .Static("SetMaxSynLoadCountOnce", &WebGLLoadUtility::SetMaxSynLoadCountOnce)
        .Describe("the most downloads from the WeChat host's cache that one pass starts, beyond the count limit.")
        .Static("SetIsUseSyncLoadFromWxCache", &WebGLLoadUtility::SetIsUseSyncLoadFromWxCache)
        .Describe("whether loads may come at once from the WeChat host's cache; set for the WeChat host at start.")
        .Static("SetIsOffDownloadLoginAttachLzma", &WebGLLoadUtility::SetIsOffDownloadLoginAttachLzma)
        .Describe("a switch kept for the scripts; no download here reads it.");
    registry.Enum<LoadPriority>("WebGLLoadUtility.LoadPriority")
        .Describe("How soon a load starts: higher values first, from StealLow, work done ahead of need, to WxSync.");
    registry.Enum<LoadResult>("WebGLLoadUtility.LoadResult")
        .Describe(
            "How a load ended: Succ, NotExists in the manifest, ErrorFile of a wrong size or a failed write, BadError "
            "of the network, ExceptionFile that would not open, or Cancel.");
}

// ReadEncryptFile is bound to the wrapper above; binding EncryptMgr::ReadEncryptFile in its place
// would skip ResolveScriptRead. The last three entries are stubs that keep script calls valid:
// GetAliasResPath("a/b") gives back "a/b", and GetEncryptPath ignores its argument.
void BindEncryption(ScriptRegistry& registry) {
    registry.StaticClass("EncryptMgr")
        .Describe("The packaged files' encryption.")
        .Static("IsEncryptAsset", &EncryptMgr::IsEncryptAsset)
        .Describe("whether packaged files are encrypted, which they are when a key is set.")
        .Static("ReadEncryptFile", &ReadEncryptFileOfScript)
        .Describe(
            "a packaged file's text, decrypted; the empty text when it cannot be read, and, with an error, for a path "
            "outside the data folder and the package, a link leading there included.")
        .Static("DecryptAgentAssets",
                [](const std::string& path) { return EncryptMgr::DecryptAgentAssets(path).string(); })
        .Describe(
            "the path of a plain copy of a packaged file, made on first use; the empty text when there can be none.")
        // Packaged files keep their names, so there are no aliases to look up.
        .Static("GetAliasResPath", [](const std::string& path) { return path; })
        .Describe("the path as given: packaged files keep their names, so there are no aliases.")
        .Static("GetEncryptPath", [](std::string_view) { return std::string(); })
        .Describe("the empty text: no packaged file has a path of its own when encrypted.")
        .Static("LoadAliasResPathMap", [] {})
        .Describe("does nothing: there are no aliases to load.");
}

}  // namespace

void BindDownloads(ScriptRegistry& registry) {
    BindQueue(registry);
    BindEncryption(registry);
    // Both setters take megabytes, whereas the queue's byte limit above is set in kilobytes.
    registry.StaticClass("WebGLMemory")
        .Describe(
            "The memory in use against the thresholds of the device's class, which decide how eagerly every pool "
            "unloads.")
        .Static("SetMemoryThreshold", &WebGLMemory::SetMemoryThreshold)
        .Describe("sets where the states Safe, Warm, Dangerous and Crash begin, in megabytes of memory in use.")
        .Static("SetMemoryTagWarmingSizeMbs", &WebGLMemory::SetMemoryTagWarmingSizeMbs)
        .Describe(
            "sets, in megabytes, where scene textures, scene meshes, actor textures, actor meshes, raw images and icon "
            "atlases each count as warming.");
}

}  // namespace Lightfoot
