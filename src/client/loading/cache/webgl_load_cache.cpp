/*
 * Finds bundles and other files among the packaged copies and the persistent ones, and writes
 * downloads to the persistent root. Packaged files count only if the index read by Initialize
 * lists them, while persistent files are looked up on the disk. Downloaded bundles go through
 * TryWriteCache, which writes at once or queues them for Update, and their callback then reports
 * the outcome. Every persistent path passes through GetPersistentPath, which keeps it inside the
 * root.
 */
#include "client/loading/cache/webgl_load_cache.h"

#include <deque>

#include "base/log.h"
#include "base/numbers.h"
#include "base/ordered_map.h"
#include "base/state_text.h"
#include "base/strings.h"
#include "client/loading/bundles/rgui_asset_bundle.h"
#include "client/loading/cache/encrypt_mgr.h"
#include "client/loading/download/webgl_cdn_br.h"
#include "client/loading/download/webgl_update_url.h"
#include "client/shell/io/files_utility.h"
#include "engine/platform/application.h"

namespace Lightfoot {
namespace {

using WriteCacheItem = WebGLLoadCache::WriteCacheItem;

constexpr std::string_view kIndexFile = "file_list.txt";
constexpr std::string_view kPackagedFolder = "AssetBundle";

// For each loading pass. The file that crosses the size is still written whole.
constexpr int kMaxWritingCount = 10;
constexpr int64_t kMaxWritingSize = 3 << 20;

constexpr std::string_view kBytesWriteFailure = "数据写入本地失败,path:{0} error:{1}";
constexpr std::string_view kTextWriteFailure = "数据写入本地失败,path:{0}   error:{1}";

struct State {
    std::deque<WriteCacheItem> waitCacheQueue;
    StringSet streamingAssetsSet;
};

State state;

// Stands in for a comparison of states, since the queued items hold a std::function, and two of
// those cannot be compared.
bool IsStateInitial() {
    return state.waitCacheQueue.empty() && state.streamingAssetsSet.empty();
}

const ServiceStates::Entry stateEntry("WebGLLoadCache", state, IsStateInitial);

// The hash is part of the name, so a new version of a bundle gets a file of its own: "ui", "ab12"
// and ".x" give "ui_ab12.x". No dot is added before the extension.
std::string GetFileName(std::string_view bundleName, std::string_view md5, std::string_view extension) {
    return Format("{0}_{1}{2}", bundleName, md5, extension);
}

/// Nothing while the cache is off, and for a path that would leave it.
/// A name from the server that would leave the cache is dropped, with a line, since it is no file of ours.
std::optional<Path> GetPersistentPath(std::string_view relativePath) {
    const Path& root = Application::GetPersistentRoot();
    if (!WebGLLoadCache::IsUseCache() || root.empty()) {
        return std::nullopt;
    }
    std::optional<Path> file = JoinInside(root, relativePath);
    if (!file) {
        Log::Error("[WebGLLoadCache] {0} is dropped, because it would lie outside the cache", relativePath);
    }
    return file;
}

bool HasSize(const Path& file, int size) {
    std::error_code error;
    // On an error file_size returns the largest unsigned value. A plain comparison would convert a
    // size of -1 to that same value and match a missing file, which cmp_equal does not.
    return std::cmp_equal(std::filesystem::file_size(file, error), size);
}

bool Write(const Path& file, ByteSpan content, std::string_view failurePattern) {
    const WriteResult result = WriteFile(file, content);
    if (!result) {
        Log::Error(failurePattern, file, result.GetMessage());
    }
    return static_cast<bool>(result);
}

void WriteUnlessCached(std::string_view relativePath, ByteSpan content, std::string_view failurePattern) {
    if (const std::optional<Path> file = GetPersistentPath(relativePath); file && !FileExists(*file)) {
        Write(*file, content, failurePattern);
    }
}

void ReadStreamingAssets() {
    // An index that cannot be decrypted reads as empty text, and then no packaged file is found.
    const std::string index = EncryptMgr::IsEncryptAsset()
                                  ? EncryptMgr::ReadEncryptFile(Application::GetPackagedRoot() / kIndexFile)
                                  : StreamingAssets::ReadAllText(kIndexFile);
    for (const std::string_view line : Split(index, '\n', EmptyPieces::Drop)) {
        state.streamingAssetsSet.emplace(line);
    }
}

// Each path through here calls writeComplete exactly once.
void WriteCache(const WriteCacheItem& item) {
    const std::string fileName = GetFileName(item.bundleName, item.md5, item.extension);
    const std::optional<Path> file = GetPersistentPath(fileName);
    if (!file) {
        item.writeComplete(nullptr, LoadResult::ErrorFile);
        return;
    }
    // Only logged: the write goes ahead and replaces the file.
    if (FileExists(*file)) {
        Log::Error("[WebGLLoadCache] WriteCache BigBugg!!! Write File Repeat {0}", *file);
    }
    const bool isWritten = static_cast<bool>(Write(*file, item.content, kBytesWriteFailure));
    // With nothing to open, a failed write is a failed result, because no copy is left for later.
    if (!item.isOpenAfterWrite) {
        item.writeComplete(nullptr, isWritten ? LoadResult::Succ : LoadResult::ErrorFile);
        return;
    }
    // A full or read-only disk must not cost the download again and again: the bytes are here, so they are opened.
    const BundlePtr bundle =
        RGUIAssetBundle::Wrap(isWritten ? AssetBundle::LoadFromFile(*file) : AssetBundle::LoadFromMemory(item.content));
    // A file that was written but does not open is removed, so that the next TryReadCache does not
    // find it again.
    if (!bundle && isWritten) {
        RemoveFile(*file);
    }
    item.writeComplete(bundle, bundle ? LoadResult::Succ : LoadResult::ExceptionFile);
}

/// A process killed in the middle of a write leaves its temporary file, which nothing else would ever remove.
void RemoveHalfWrittenFiles() {
    const Path& root = Application::GetPersistentRoot();
    if (root.empty()) {
        return;
    }
    if (const int count = RemoveLeftoverTemporaries(root); count > 0) {
        Log::Info("[WebGLLoadCache] removed {0} half-written files of an earlier start", count);
    }
}

}  // namespace

// The encryption key must be set before this, because it decides how the index is read.
void WebGLLoadCache::Initialize() {
    isUseCache = true;
    RemoveHalfWrittenFiles();
    ReadStreamingAssets();
}

void WebGLLoadCache::Update() {
    int64_t writtenSize = 0;
    // With 3 MiB as the limit, bundles of 2, 2 and 1 MiB take two passes: the second starts at 2
    // MiB and is written, and the third waits at 4. Small bundles stop at ten.
    for (int count = 0; count < kMaxWritingCount && writtenSize < kMaxWritingSize && !state.waitCacheQueue.empty();
         ++count) {
        // Taken off the queue before it is written, because its callback may queue another bundle
        // or call Clear.
        const WriteCacheItem item = std::move(state.waitCacheQueue.front());
        state.waitCacheQueue.pop_front();
        WriteCache(item);
        writtenSize += item.size;
    }
}

void WebGLLoadCache::Clear() {
    // Callbacks of waiting bundles are dropped without being called. Packaged files are not found
    // again until Initialize rereads the index, but persistent ones still are.
    state = {};
}

bool WebGLLoadCache::IsInStreamingAssets(std::string_view relativePath) {
    return isUseCache && state.streamingAssetsSet.contains(relativePath);
}

std::optional<Path> WebGLLoadCache::GetStreamingAssetPath(std::string_view relativePath) {
    // Callers leave out the packaged folder, but the index lists it: "ui_ab12.x" is looked up as
    // "AssetBundle/ui_ab12.x".
    const std::string listed = Format("{0}/{1}", kPackagedFolder, relativePath);
    if (!IsInStreamingAssets(listed)) {
        return std::nullopt;
    }
    const std::optional<Path> file = JoinInside(Application::GetPackagedRoot(), listed);
    if (!file || !EncryptMgr::IsEncryptAsset()) {
        return file;
    }
    // The first request for a scrambled file writes its plain copy, so this lookup can touch the
    // disk. If no copy can be made, the file counts as not packaged.
    const Path plainCopy = EncryptMgr::DecryptAgentAssets(*file);
    return plainCopy.empty() ? std::nullopt : std::optional(plainCopy);
}

std::optional<Path> WebGLLoadCache::TryGetCacheFilePath(std::string_view relativePath) {
    const std::optional<Path> file = GetPersistentPath(relativePath);
    return file && FileExists(*file) ? file : std::nullopt;
}

std::optional<Path> WebGLLoadCache::FindLocalCopy(std::string_view relativePath, std::optional<int> size) {
    // The packaged copy wins and its size is not compared; the size applies to the persistent file
    // alone.
    if (std::optional<Path> packaged = GetStreamingAssetPath(relativePath)) {
        return packaged;
    }
    const std::optional<Path> file = TryGetCacheFilePath(relativePath);
    return file && (!size || HasSize(*file, *size)) ? file : std::nullopt;
}

bool WebGLLoadCache::IsExistFileInCache(std::string_view filePath) {
    // When there is a compressed form, only that one is looked for, and only under the persistent
    // root.
    const std::optional<WebGLCdnBr::Copy> compressed = WebGLCdnBr::TryGetCdnBrUrl(filePath);
    return TryGetCacheFilePath(compressed ? std::string_view(compressed->url) : filePath).has_value();
}

std::string WebGLLoadCache::PathToLocalUrl(const Path& localPath) {
    return Contains(localPath.native(), "file://") ? localPath.native() : "jar:file://" + localPath.native();
}

BundlePtr WebGLLoadCache::TryReadCache(std::string_view bundleName, std::string_view md5, std::string_view extension,
                                       int size) {
    const std::string fileName = GetFileName(bundleName, md5, extension);
    // Here the persistent copy comes first, the reverse of FindLocalCopy. If it has the wrong size
    // the answer is null, without a look at the package.
    std::optional<Path> file = TryGetCacheFilePath(fileName);
    if (!file) {
        file = GetStreamingAssetPath(fileName);
    } else if (!HasSize(*file, size)) {
        return nullptr;
    }
    return file ? RGUIAssetBundle::Wrap(AssetBundle::LoadFromFile(*file)) : nullptr;
}

void WebGLLoadCache::TryWriteCache(WriteCacheItem item, bool isSync) {
    // Checked before anything is written or queued, so an incomplete download never reaches the
    // disk. It also lets Update count item.size as the bytes written.
    if (CountOf(item.content) != item.size) {
        Log::Error("[WebGLLoadCache] TryWriteCache 失败, 大小不一致, {0} {1} {2} {3}", item.bundleName, item.md5,
                   item.content.size(), item.size);
        item.writeComplete(nullptr, LoadResult::ErrorFile);
    } else if (isSync) {
        // The callback runs before this call returns. For a queued item it runs later, from
        // Update.
        WriteCache(item);
    } else {
        state.waitCacheQueue.push_back(std::move(item));
    }
}

void WebGLLoadCache::TryCacheTextToFile(std::string_view relativePath, std::string_view data) {
    WriteUnlessCached(relativePath, AsBytes(data), kTextWriteFailure);
}

void WebGLLoadCache::TryCacheBytesToFile(std::string_view relativePath, ByteSpan data) {
    WriteUnlessCached(relativePath, data, kBytesWriteFailure);
}

void WebGLLoadCache::TryCacheNativeDataToFile(std::string_view relativePath, ByteSpan data) {
    if (const std::optional<Path> file = GetPersistentPath(relativePath)) {
        // Replaces a file that is already there, unlike the two methods above.
        Write(*file, data, kBytesWriteFailure);
    }
}

void WebGLLoadCache::DeleteCacheFile(std::string_view url) {
    const auto remove = [](std::string_view relativePath) {
        if (const std::optional<Path> file = GetPersistentPath(relativePath)) {
            RemoveFile(*file);
        }
    };
    const std::string_view relativePath = url.substr(WebGLUpdateUrl::GetRelativePathIndex(url));
    remove(relativePath);
    // Both forms have to go, because IsExistFileInCache looks for the compressed one where there
    // is one. Packaged copies are not touched.
    if (const std::optional<WebGLCdnBr::Copy> compressed = WebGLCdnBr::TryGetCdnBrUrl(relativePath)) {
        remove(compressed->url);
    }
}

}  // namespace Lightfoot
