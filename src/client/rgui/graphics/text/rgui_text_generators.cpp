#include "client/rgui/graphics/text/rgui_text_generators.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <list>

#include "base/log.h"
#include "base/ordered_map.h"
#include "base/utf.h"
#include "client/loading/memory/webgl_memory.h"
#include "client/shell/timing/srp_time.h"

namespace Lightfoot {
namespace {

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

std::vector<RGUITextGenerator*> generatorPool;
StringMap<std::vector<RGUITextGenerator*>> generatorGroupDic;
std::list<RGUITextGenerator*> waitReleaseList;
std::list<RGUITextGenerator*>::iterator releaseIter = waitReleaseList.end();
std::vector<RGUIVertex> globalVertices;
int incVerticesId = 0;
float releaseTime = kLowReleaseTime;

RGUITextGenerator& TakeIdleGenerator() {
    ++RGUITextGenerators::usingGeneratorCount;
    if (!generatorPool.empty()) {
        RGUITextGenerator* generator = generatorPool.back();
        generatorPool.pop_back();
        return *generator;
    }
    const int index = RGUITextGenerators::totalGeneratorCount++;
    return IsIndexOf(index, storage) ? storage[index] : storage.emplace_back();
}

void ConvertVertices(std::span<const TextVertex> from, std::vector<RGUIVertex>& to) {
    to.resize(from.size());
    RGUIVertex* next = to.data();
    // Runs of one colour are long, and dividing four channels costs more than all the rest.
    for (auto vertex = from.begin(); vertex != from.end();) {
        const auto runColor = std::bit_cast<uint32_t>(vertex->color);
        const RGUIVertex blank{.color = ToColor(vertex->color)};
        for (; vertex != from.end() && std::bit_cast<uint32_t>(vertex->color) == runColor; ++vertex) {
            // Block copies take half the stores that single floats would.
            std::memcpy(next, &blank, sizeof blank);
            std::memcpy(&next->position.x, &vertex->position, sizeof vertex->position);
            std::memcpy(&next->uv.x, &vertex->uv, sizeof vertex->uv);
            ++next;
        }
    }
}

}  // namespace

bool RGUITextGenerator::Serves(std::string_view text, std::u16string_view shownText,
                               const TextGenerationSettings& settings) const {
    return item.text == text && item.shownText == shownText && item.settings == settings;
}

void RGUITextGenerators::Initialize() {
    using enum WebGLMemory::MemoryCapacity;
    const auto capacity = WebGLMemory::memoryCapacity;
    releaseTime = capacity == Low ? kLowReleaseTime : capacity == Normal ? kNormalReleaseTime : kBigReleaseTime;
}

void RGUITextGenerators::OnGameStop() {
    for (RGUITextGenerator& generator : storage) {
        generator = RGUITextGenerator();
        generator.InvalidateRefs();
    }
    generatorPool.clear();
    generatorGroupDic.clear();
    waitReleaseList.clear();
    releaseIter = waitReleaseList.end();
    incVerticesId = 0;
    totalGeneratorCount = 0;
    usingGeneratorCount = 0;
}

RGUITextGenerator& RGUITextGenerators::GetGenerator(const std::string& text, std::u16string_view shownText,
                                                    const TextGenerationSettings& settings, bool useCache) {
    if (!useCache) {
        return TakeIdleGenerator();
    }
    std::vector<RGUITextGenerator*>& group = generatorGroupDic[text];
    for (RGUITextGenerator* shared : group) {
        if (shared->Serves(text, shownText, settings)) {
            ++shared->item.refCount;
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
    if (generator.item.isShared) {
        group.push_back(&generator);
        waitReleaseList.push_back(&generator);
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
        item.lastReleaseTime = SRPTime::GetFrameTime();
    } else if (item.refCount < 0) {
        Log::Error("[RGUITextGenerator] ReleaseGenerator BigBug!!!, 引用计数小于0, {0}", item.refCount);
    }
}

void RGUITextGenerators::Recycle(RGUITextGenerator& generator) {
    --usingGeneratorCount;
    generator.item = {};
    generator.Invalidate();
    generatorPool.push_back(&generator);
}

void RGUITextGenerators::Unshare(RGUITextGenerator& generator) {
    const auto group = generatorGroupDic.find(generator.item.text);
    std::erase(group->second, &generator);
    if (group->second.empty()) {
        generatorGroupDic.erase(group);
    }
    Recycle(generator);
}

void RGUITextGenerators::Update() {
    if (releaseIter == waitReleaseList.end()) {
        releaseIter = waitReleaseList.begin();
    }
    const float now = SRPTime::GetFrameTime();
    for (int budget = kReleaseBudget; budget >= 0 && releaseIter != waitReleaseList.end();) {
        const auto& item = (*releaseIter)->item;
        if (item.refCount == 0 && item.lastReleaseTime > 0.0f && now - item.lastReleaseTime >= releaseTime) {
            Unshare(**releaseIter);
            releaseIter = waitReleaseList.erase(releaseIter);
            budget -= kReleaseCost;
        } else {
            ++releaseIter;
            --budget;
        }
    }
}

bool RGUITextGenerators::CachesVertices(const RGUITextGenerator& generator) {
    return generator.item.isShared && Utf16Length(generator.item.text) < kUncachedVerticesLength;
}

std::span<const RGUIVertex> RGUITextGenerators::GetVertices(RGUITextGenerator& generator, int& verticesId) {
    auto& item = generator.item;
    if (!CachesVertices(generator)) {
        verticesId = 0;
        ConvertVertices(generator.GetVertices(), globalVertices);
        return globalVertices;
    }
    if (item.vertices.empty()) {
        ConvertVertices(generator.GetVertices(), item.vertices);
        item.verticesId = ++incVerticesId;
    }
    verticesId = item.verticesId;
    return item.vertices;
}

float RGUITextGenerators::GetPreferredWidth(RGUITextGenerator& generator, std::u16string_view shownText,
                                            const TextGenerationSettings& settings) {
    auto& item = generator.item;
    if (!item.isShared || item.preferredWidth < 0.0f) {
        item.preferredWidth = TextGenerator::GetPreferredWidth(shownText, settings);
    }
    return item.preferredWidth;
}

float RGUITextGenerators::GetPreferredHeight(RGUITextGenerator& generator, std::u16string_view shownText,
                                             const TextGenerationSettings& settings) {
    auto& item = generator.item;
    if (!item.isShared || item.preferredHeight < 0.0f) {
        item.preferredHeight = TextGenerator::GetPreferredHeight(shownText, settings);
    }
    return item.preferredHeight;
}

void RGUITextGenerators::OnRebuildForFont() {
    // The generators themselves notice the new texture.
    for (RGUITextGenerator* generator : waitReleaseList) {
        generator->item.vertices.clear();
        generator->item.preferredWidth = RGUITextGenerator::kNotMeasured;
        generator->item.preferredHeight = RGUITextGenerator::kNotMeasured;
    }
}

}  // namespace Lightfoot
