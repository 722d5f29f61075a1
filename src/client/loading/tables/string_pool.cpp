/*
 * Holds the pool's texts end to end in one buffer and cuts each out between two neighbouring
 * bounds; a separate ring of 2000 slots numbers the texts that scripts hand in. Pool ids and ring
 * ids are different numberings, so each goes back through its own getter. A pool is replaced as a
 * whole, which also empties the ring.
 */
#include "client/loading/tables/string_pool.h"

#include <array>
#include <memory>

#include "base/byte_reader.h"
#include "client/loading/download/webgl_update_url.h"

namespace Lightfoot {
namespace {

const std::string kEmpty;

/// Where each string starts in `stringBuffer`, and then where the last one ends.
std::vector<uint32_t> bounds;
std::string stringBuffer;
/// Most strings are never asked for, so each is made on first use.
std::vector<std::unique_ptr<std::string>> strings;

std::array<std::string, StringPool::maxLuaStrCount> luaStrings;
int luaStrCount = 0;

bool IsInPool(int id) {
    return id >= 0 && std::cmp_less(id, strings.size());
}

void ReplacePool(std::vector<uint32_t> newBounds, std::string_view text) {
    StringPool::Initialize();
    bounds = std::move(newBounds);
    stringBuffer = text;
    strings.clear();
    strings.resize(bounds.size() - 1);
}

}  // namespace

bool StringPool::ReadDataInBuffer(ByteSpan section) {
    if (!WebGLUpdateUrl::IsAssetVersionChange()) {
        return true;
    }
    ByteReader reader(section);
    const int count = std::max(reader.Read<int32_t>(), 0);
    // The blob begins right after the count, so the starts are offsets that include their own
    // table: for "ab" and "c" they are 8 and 10, and the end pushed below is 11.
    const ByteSpan blob = section.subspan(reader.GetPosition());
    std::vector<uint32_t> starts = reader.ReadArray<uint32_t>(count);
    starts.push_back(static_cast<uint32_t>(blob.size()));
    // Sorted starts with the blob's size last prove that each text lies inside the blob. The old
    // pool is still untouched here.
    if (reader.IsFailed() || !std::ranges::is_sorted(starts)) {
        return false;
    }
    ReplacePool(std::move(starts), AsText(blob));
    return true;
}

void StringPool::ReadDataInSo(const std::vector<std::string>& texts) {
    std::vector<uint32_t> starts = {0};
    std::string joined;
    for (const std::string& text : texts) {
        joined += text;
        starts.push_back(static_cast<uint32_t>(joined.size()));
    }
    ReplacePool(std::move(starts), joined);
}

const std::string& StringPool::GetString(int id) {
    if (!IsInPool(id)) {
        return kEmpty;
    }
    if (!strings[id]) {
        strings[id] = std::make_unique<std::string>(GetView(id));
    }
    return *strings[id];
}

std::string_view StringPool::GetView(int id) {
    if (!IsInPool(id)) {
        return {};
    }
    return std::string_view(stringBuffer).substr(bounds[id], bounds[id + 1] - bounds[id]);
}

void StringPool::Initialize() {
    luaStrings.fill({});
    luaStrCount = 0;
}

int StringPool::LuaStringToId(std::string_view text) {
    if (text.empty()) {
        return -1;
    }
    // Ids run from 0 to 1999 and then begin at 0 again, overwriting the oldest text. Equal texts
    // are not looked up, so each call takes a slot.
    const int id = luaStrCount;
    luaStrings[id] = text;
    luaStrCount = (id + 1) % maxLuaStrCount;
    return id;
}

const std::string& StringPool::IdToLuaString(int id) {
    return id >= 0 && id < maxLuaStrCount ? luaStrings[id] : kEmpty;
}

}  // namespace Lightfoot
