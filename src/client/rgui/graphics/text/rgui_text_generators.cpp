/*
 * Hands out text generators and keeps those for equal texts shared. GetGenerator looks for a match
 * by text, shown text and settings, and otherwise takes an idle generator from the pool or from
 * storage. A shared generator that loses its last user keeps its layout and caches until Update
 * finds it old enough and recycles it; one that is not shared goes back to the pool at once.
 * Converted vertices and measured sizes are cached on shared generators, and OnRebuildForFont
 * drops them.
 */
#include "client/rgui/graphics/text/rgui_text_generators.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <list>
#include "base/state_text.h"

#include "base/log.h"
#include "base/ordered_map.h"
#include "base/utf.h"
#include "client/loading/memory/webgl_memory.h"
#include "client/shell/timing/srp_time.h"

namespace Lightfoot {
namespace {

// With six variants of one text in the cache, a seventh gets a generator that is not shared.
constexpr size_t kMaxSettingsPerText = 6;
constexpr size_t kUncachedVerticesLength = 128;

// A frame's work on the shared generators, in looks at one.
constexpr int kReleaseBudget = 20;
constexpr int kReleaseCost = 4;

constexpr float kLowReleaseTime = 60.0f;
constexpr float kNormalReleaseTime = 120.0f;
constexpr float kBigReleaseTime = 130.0f;

/// The first totalGeneratorCount belong to this run. Never freed, since texts that a stop leaves behind hold Refs.
std::deque<RGUITextGenerator>& storage = *new std::deque<RGUITextGenerator>();

// A shared generator stands once in the group of its text and once in waitReleaseList, from its
// creation until it is recycled, even while in use. An idle one stands only in generatorPool.
struct State {
    std::vector<RGUITextGenerator*> generatorPool;
    StringMap<std::vector<RGUITextGenerator*>> generatorGroupDic;
    std::list<RGUITextGenerator*> waitReleaseList;
    /// Where the walk over the list goes on. An assigned state must be pointed at its own list's end again.
    std::list<RGUITextGenerator*>::iterator releaseIter = waitReleaseList.end();
    // Raised before use, so ids start at 1 and 0 stays free to mean uncached.
    int incVerticesId = 0;
    float releaseTime = kLowReleaseTime;
    // How much of storage this run has taken, which can be less than its size after a stop.
    int totalGeneratorCount = 0;
    // Counts the generators outside the pool, including released ones that still wait for their
    // time.
    int usingGeneratorCount = 0;
};

State state;

// Spells out the values of a fresh State, so a field added there needs its counterpart here.
bool IsAtRest() {
    return state.generatorPool.empty() && state.generatorGroupDic.empty() && state.waitReleaseList.empty() &&
           state.releaseIter == state.waitReleaseList.end() && state.incVerticesId == 0 &&
           state.releaseTime == kLowReleaseTime && state.totalGeneratorCount == 0 && state.usingGeneratorCount == 0;
}

const Base::ServiceStates::Entry entry{"RGUITextGenerators", state, IsAtRest};

/// Scratch for the vertices of one text, kept for its capacity.
std::vector<RGUIVertex> globalVertices;

RGUITextGenerator& TakeIdleGenerator() {
    ++state.usingGeneratorCount;
    if (!state.generatorPool.empty()) {
        RGUITextGenerator* generator = state.generatorPool.back();
        state.generatorPool.pop_back();
        return *generator;
    }
    const int index = state.totalGeneratorCount++;
    // After a stop the count starts at 0 while storage keeps its objects: with 50 left over, the
    // next 50 requests reuse them and the one after that adds another. Growing a deque at its end
    // leaves existing elements in place, which the pointers in the lists rely on.
    return IsIndexOf(index, storage) ? storage[index] : storage.emplace_back();
}

void ConvertVertices(std::span<const TextVertex> from, std::vector<RGUIVertex>& to) {
    to.resize(from.size());
    RGUIVertex* next = to.data();
    // Runs of one colour are long, and dividing four channels costs more than all the rest.
    for (auto vertex = from.begin(); vertex != from.end();) {
        // The four channels are compared as one 32-bit value, so 16 vertices of one colour are
        // converted once.
        const auto runColor = std::bit_cast<uint32_t>(vertex->color);
        const RGUIVertex blank{.color = ToColor(vertex->color)};
        for (; vertex != from.end() && std::bit_cast<uint32_t>(vertex->color) == runColor; ++vertex) {
            // Block copies take half the stores that single floats would.
            std::memcpy(next, &blank, sizeof blank);
            // Has to follow the copy of the blank, which overwrites the whole vertex, position and
            // uv included.
            std::memcpy(&next->position.x, &vertex->position, sizeof vertex->position);
            std::memcpy(&next->uv.x, &vertex->uv, sizeof vertex->uv);
            ++next;
        }
    }
}

}  // namespace

// These references stay valid over a stop, since OnGameStop assigns to the same state object.
const int& RGUITextGenerators::totalGeneratorCount = state.totalGeneratorCount;
const int& RGUITextGenerators::usingGeneratorCount = state.usingGeneratorCount;

// A generator handed out without the cache never has its key filled in, so this is worth asking
// only of one obtained through the cache.
bool RGUITextGenerator::Serves(std::string_view text, std::u16string_view shownText,
                               const TextGenerationSettings& settings) const {
    return item.text == text && item.shownText == shownText && item.settings == settings;
}

void RGUITextGenerators::Initialize() {
    using enum WebGLMemory::MemoryCapacity;
    const auto capacity = WebGLMemory::memoryCapacity;
    // Any capacity other than Low and Normal gets the longest time.
    state.releaseTime = capacity == Low ? kLowReleaseTime : capacity == Normal ? kNormalReleaseTime : kBigReleaseTime;
}

void RGUITextGenerators::OnGameStop() {
    for (RGUITextGenerator& generator : storage) {
        // Objects are reset in place, and storage keeps its size for the next run.
        generator = RGUITextGenerator();
        generator.InvalidateRefs();
    }
    // This also puts the release time back to the low one until Initialize runs again.
    state = {};
    state.releaseIter = state.waitReleaseList.end();
}

RGUITextGenerator& RGUITextGenerators::GetGenerator(const std::string& text, std::u16string_view shownText,
                                                    const TextGenerationSettings& settings, bool useCache) {
    if (!useCache) {
        return TakeIdleGenerator();
    }
    // Creates the group if the text is new. It does not stay empty, because the generator made
    // below is then the first and is shared.
    std::vector<RGUITextGenerator*>& group = state.generatorGroupDic[text];
    for (RGUITextGenerator* shared : group) {
        if (shared->Serves(text, shownText, settings)) {
            ++shared->item.refCount;
            // Takes the generator off the clock: Update passes over a time of 0.
            shared->item.lastReleaseTime = 0.0f;
            return *shared;
        }
    }

    RGUITextGenerator& generator = TakeIdleGenerator();
    generator.item = {.text = text,
                      .shownText = std::u16string(shownText),
                      .settings = settings,
                      .isShared = group.size() < kMaxSettingsPerText,
                      .refCount = 1};
    // Sharing was decided by the group's size before this addition, so sizes 0 to 5 admit one
    // more.
    if (generator.item.isShared) {
        group.push_back(&generator);
        state.waitReleaseList.push_back(&generator);
    }
    return generator;
}

void RGUITextGenerators::ReleaseGenerator(RGUITextGenerator* generator) {
    if (!generator) {
        return;
    }
    auto& item = generator->item;
    if (!item.isShared) {
        Recycle(*generator);
    } else if (--item.refCount == 0) {
        // The generator stays in its group, so an equal text that comes before the release time
        // takes it over with its caches.
        item.lastReleaseTime = SRPTime::GetFrameTime();
    } else if (item.refCount < 0) {
        Log::Error("[RGUITextGenerator] ReleaseGenerator BigBug!!!, 引用计数小于0, {0}", item.refCount);
    }
}

// A shared generator must be out of its group and the waiting list first, or it could be handed
// out twice.
void RGUITextGenerators::Recycle(RGUITextGenerator& generator) {
    --state.usingGeneratorCount;
    generator.item = {};
    generator.Invalidate();
    state.generatorPool.push_back(&generator);
}

// Relies on a shared generator having a group, so the lookup is not checked. The list entry is
// left to the caller, which is walking that list.
void RGUITextGenerators::Unshare(RGUITextGenerator& generator) {
    const auto group = state.generatorGroupDic.find(generator.item.text);
    std::erase(group->second, &generator);
    // Dropping empty groups keeps the dictionary from growing with each text ever shown.
    if (group->second.empty()) {
        state.generatorGroupDic.erase(group);
    }
    // Comes last because it clears the item, whose text was the key for the lookup.
    Recycle(generator);
}

void RGUITextGenerators::Update() {
    // The walk wraps only at the start of a call, so one call does not look at the same generator
    // twice.
    if (state.releaseIter == state.waitReleaseList.end()) {
        state.releaseIter = state.waitReleaseList.begin();
    }
    const float now = SRPTime::GetFrameTime();
    // The budget may reach 0 and still allow one more step: a frame does at most 21 looks without
    // a release, or 6 releases when each look finds one (20, 16, 12, 8, 4, 0).
    for (int budget = kReleaseBudget; budget >= 0 && state.releaseIter != state.waitReleaseList.end();) {
        const auto& item = (*state.releaseIter)->item;
        // With a release time of 60, a generator released at 100 is recycled by the first look at
        // 160 or later.
        if (item.refCount == 0 && item.lastReleaseTime > 0.0f && now - item.lastReleaseTime >= state.releaseTime) {
            Unshare(**state.releaseIter);
            // Erasing returns the next entry, so the walk goes on without a separate step.
            state.releaseIter = state.waitReleaseList.erase(state.releaseIter);
            budget -= kReleaseCost;
        } else {
            ++state.releaseIter;
            --budget;
        }
    }
}

bool RGUITextGenerators::CachesVertices(const RGUITextGenerator& generator) {
    // The length is that of the source text, not of the shown one: 127 units are cached, 128 are
    // not.
    return generator.item.isShared && Utf16Length(generator.item.text) < kUncachedVerticesLength;
}

std::span<const RGUIVertex> RGUITextGenerators::GetVertices(RGUITextGenerator& generator, int& verticesId) {
    auto& item = generator.item;
    if (!CachesVertices(generator)) {
        verticesId = 0;
        // The result lies in the common scratch buffer and holds only until the next uncached
        // conversion.
        ConvertVertices(generator.GetVertices(), globalVertices);
        return globalVertices;
    }
    if (item.vertices.empty()) {
        ConvertVertices(generator.GetVertices(), item.vertices);
        // Each conversion gets a new id, so a mesh built from earlier vertices is not taken for
        // one of these.
        item.verticesId = ++state.incVerticesId;
    }
    verticesId = item.verticesId;
    return item.vertices;
}

float RGUITextGenerators::GetPreferredWidth(RGUITextGenerator& generator, std::u16string_view shownText,
                                            const TextGenerationSettings& settings) {
    auto& item = generator.item;
    // A shared generator keeps its text and settings, so one measurement serves all its users. One
    // that is not shared may be asked about another text each time and is measured anew.
    if (!item.isShared || item.preferredWidth < 0.0f) {
        item.preferredWidth = TextGenerator::GetPreferredWidth(shownText, settings);
    }
    return item.preferredWidth;
}

float RGUITextGenerators::GetPreferredHeight(RGUITextGenerator& generator, std::u16string_view shownText,
                                             const TextGenerationSettings& settings) {
    auto& item = generator.item;
    // Cached separately from the width, so asking for one axis does not measure the other.
    if (!item.isShared || item.preferredHeight < 0.0f) {
        item.preferredHeight = TextGenerator::GetPreferredHeight(shownText, settings);
    }
    return item.preferredHeight;
}

void RGUITextGenerators::OnRebuildForFont() {
    // The generators themselves notice the new texture.
    for (RGUITextGenerator* generator : state.waitReleaseList) {
        // Emptied vertices make the next GetVertices convert again under a new id, so meshes with
        // the old texture coordinates are no longer matched.
        generator->item.vertices.clear();
        generator->item.preferredWidth = RGUITextGenerator::kNotMeasured;
        generator->item.preferredHeight = RGUITextGenerator::kNotMeasured;
    }
}

}  // namespace Lightfoot
