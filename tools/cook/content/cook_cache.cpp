/*
 * Keeps results under the MD5 of stamp and key, so another stamp finds none of the old files. Find
 * looks in `used`, then in the folder, and enters what it reads there in `used`. Save writes that
 * map and removes other files, so a result that nobody asked for or stored is dropped.
 */
#include "cook/content/cook_cache.h"

#include "base/compression.h"
#include "base/digest.h"

namespace Lightfoot::Cook {

std::string CookCache::GetFileName(std::string_view key) const {
    return Md5Hex(AsBytes(stamp + std::string(key)));
}

std::optional<SharedBytes> CookCache::Find(std::string_view key) {
    const std::string name = GetFileName(key);
    const std::lock_guard lock(mutex);
    if (const auto found = used.find(name); found != used.end()) {
        return found->second;
    }
    std::optional<Bytes> saved = folder.empty() ? std::nullopt : ReadFile(folder / name);
    if (!saved) {
        return std::nullopt;
    }
    return used[name] = SharedBytes(std::move(*saved));
}

void CookCache::Store(std::string_view key, SharedBytes result) {
    const std::string name = GetFileName(key);
    const std::lock_guard lock(mutex);
    used[name] = std::move(result);
}

Bytes CookCache::FindOrMake(std::string_view key, const std::function<Bytes()>& make) {
    if (const std::optional<SharedBytes> found = Find(key)) {
        return ToBytes(found->Get());
    }
    // The mutex is free during the work, so other threads go on. Two that miss the same key both
    // do it, and the later Store wins.
    Bytes made = make();
    Store(key, SharedBytes(Bytes(made)));
    return made;
}

Bytes CookCache::Compress(ByteSpan content) {
    return FindOrMake("brotli " + Md5Hex(content), [content] { return BrotliCompress(content); });
}

void CookCache::Save() const {
    WriteChangedFiles(folder, used);
    RemoveOtherFiles(folder, used);
}

}  // namespace Lightfoot::Cook
