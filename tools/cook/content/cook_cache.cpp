#include "cook/content/cook_cache.h"

#include "base/compression.h"
#include "base/digest.h"

namespace Lightfoot::Cook {

std::string CookCache::GetFileName(std::string_view key) const {
    return Md5Hex(AsBytes(stamp + std::string(key)));
}

std::optional<Bytes> CookCache::Find(std::string_view key) {
    const std::string name = GetFileName(key);
    const std::lock_guard lock(mutex);
    if (const auto found = used.find(name); found != used.end()) {
        return found->second;
    }
    std::optional<Bytes> saved = folder.empty() ? std::nullopt : ReadFile(folder / name);
    if (saved) {
        used[name] = *saved;
    }
    return saved;
}

void CookCache::Store(std::string_view key, Bytes result) {
    const std::string name = GetFileName(key);
    const std::lock_guard lock(mutex);
    used[name] = std::move(result);
}

Bytes CookCache::FindOrMake(std::string_view key, const std::function<Bytes()>& make) {
    std::optional<Bytes> result = Find(key);
    if (!result) {
        result = make();
        Store(key, *result);
    }
    return std::move(*result);
}

Bytes CookCache::Compress(ByteSpan content) {
    return FindOrMake("brotli " + Md5Hex(content), [content] { return BrotliCompress(content); });
}

void CookCache::Save() const {
    WriteChangedFiles(folder, used);
    RemoveOtherFiles(folder, used);
}

}  // namespace Lightfoot::Cook
