// Models whose few bytes would make far more than any template or bundle holds, cooked by the program itself. Each is
// to be refused for the cost of its size, not of what it would make. A developer's machine has 8 GB.

#include <gmock/gmock.h>

#include <chrono>
#include <cstdio>

#include "base/format.h"
#include "tests/support/cook_runs.h"
#include "tests/support/model_files.h"

namespace Lightfoot {
namespace {

using testing::ElementsAre;

constexpr size_t kMegabyte = 1'000'000;

std::string AsBufferBytes(const std::vector<float>& numbers) {
    return {reinterpret_cast<const char*>(numbers.data()), numbers.size() * sizeof(float)};
}

/// A glTF binary of that many nodes side by side, the first of them holding a mesh of one line; with `hasClip`, a clip
/// that moves it.
std::string MakeModelOfNodes(int nodeCount, bool hasClip) {
    const std::string buffer = AsBufferBytes({0, 1, 0, 0, 0, 1, 0, 0});
    std::string nodes = R"({"mesh": 0})";
    nodes.reserve(3 * static_cast<size_t>(nodeCount));
    for (int node = 1; node < nodeCount; ++node) {
        nodes += ",{}";
    }
    const char* clip = R"(, "animations": [{"channels": [{"sampler": 0, "target": {"node": 0, "path": "translation"}}],
                                            "samplers": [{"input": 0, "output": 1}]}])";
    return MakeGlb(Format(R"({{"asset": {{"version": "2.0"}}, "nodes": [{0}],
        "meshes": [{{"primitives": [{{"attributes": {{"POSITION": 1}}, "mode": 1}}]}}],
        "buffers": [{{"byteLength": 32}}],
        "bufferViews": [{{"buffer": 0, "byteLength": 8}}, {{"buffer": 0, "byteOffset": 8, "byteLength": 24}}],
        "accessors": [{{"bufferView": 0, "componentType": 5126, "count": 2, "type": "SCALAR"}},
                      {{"bufferView": 1, "componentType": 5126, "count": 2, "type": "VEC3"}}]{1}}})",
                          nodes, hasClip ? clip : ""),
                   buffer);
}

/// A glTF binary of that many nodes, each moved by a channel of one clip, and all the channels by one sampler: a
/// spline of keys ten seconds apart, which is cooked as 64 straight keys from each to the next.
std::string MakeModelOfOneSampler(int channelCount, int keyCount) {
    constexpr int kSplineNumbers = 9;
    std::vector<float> times;
    std::vector<float> values;
    for (int key = 0; key < keyCount; ++key) {
        times.push_back(10.0f * static_cast<float>(key));
        for (int number = 0; number < kSplineNumbers; ++number) {
            values.push_back(static_cast<float>((key + number) % 7));
        }
    }
    std::string nodes;
    std::string channels;
    for (int channel = 0; channel < channelCount; ++channel) {
        nodes += Format(R"({0}{{"name": "n{1}"}})", channel == 0 ? "" : ",", channel);
        channels += Format(R"({0}{{"sampler": 0, "target": {{"node": {1}, "path": "translation"}}}})",
                           channel == 0 ? "" : ",", channel);
    }
    const size_t timeBytes = times.size() * sizeof(float);
    const size_t valueBytes = values.size() * sizeof(float);
    return MakeGlb(Format(R"({{"asset": {{"version": "2.0"}}, "nodes": [{0}],
        "buffers": [{{"byteLength": {1}}}],
        "bufferViews": [{{"buffer": 0, "byteLength": {2}}}, {{"buffer": 0, "byteOffset": {2}, "byteLength": {3}}}],
        "accessors": [{{"bufferView": 0, "componentType": 5126, "count": {4}, "type": "SCALAR"}},
                      {{"bufferView": 1, "componentType": 5126, "count": {5}, "type": "VEC3"}}],
        "animations": [{{"channels": [{6}],
                         "samplers": [{{"input": 0, "output": 1, "interpolation": "CUBICSPLINE"}}]}}]}})",
                          nodes, timeBytes + valueBytes, timeBytes, valueBytes, keyCount, 3 * keyCount, channels),
                   AsBufferBytes(times) + AsBufferBytes(values));
}

TEST(ModelLimitsTest, AModelOfAMillionNodesIsRefusedBeforeItIsLoaded) {
    // Loading the file alone would take 3 s and 740 MB.
    constexpr int kNodeCount = 1'000'000;
    const CookRun run = CookGame([](const Base::TempFolder& source) {
        source.Write("models/crowd.glb", MakeModelOfNodes(kNodeCount, /*hasClip=*/true));
    });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(ListComplaints(run.said),
                ElementsAre("models/crowd.glb: nodes: has too many nodes: 1000000, where a template holds 32766 "
                            "besides its root"));
    EXPECT_LT(run.peakBytes, 300 * kMegabyte);
    EXPECT_LT(run.seconds, std::chrono::seconds(2));
    std::printf("a model of %d nodes: refused in %.2f s at a peak of %.0f MB\n", kNodeCount, run.seconds.count(),
                static_cast<double>(run.peakBytes) / kMegabyte);

    // Without skins or clips, no template is made of the nodes, and a file of more than one holds is cooked.
    constexpr int kMoreThanATemplateHolds = 40'000;
    const CookRun meshes = CookGame([](const Base::TempFolder& source) {
        source.Write("models/crowd.glb", MakeModelOfNodes(kMoreThanATemplateHolds, /*hasClip=*/false));
    });
    EXPECT_EQ(meshes.exitCode, 0) << meshes.said;
}

TEST(ModelLimitsTest, AClipThatNoBundleHoldsIsRefusedBeforeItIsMadeAndOneThatFitsIsHeldTwiceAtMost) {
    // 1,563 keys of a spline become 99,969 straight keys of 20 bytes: 2 MB for each channel. The clip is held twice:
    // its fields beside its bytes while it is written, and the bundle beside the clip built from it while it is
    // checked.
    constexpr int kKeyCount = 1563;
    constexpr size_t kCurveBytes = 99'969 * 20;
    constexpr size_t kHeldBesides = 300 * kMegabyte;
    constexpr int kRefusedChannels = 2000;
    const CookRun refused = CookGame([](const Base::TempFolder& source) {
        source.Write("models/dance.glb", MakeModelOfOneSampler(kRefusedChannels, kKeyCount));
    });
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_THAT(ListComplaints(refused.said),
                ElementsAre("models/dance.glb: animations[0]: would be cooked as 199938000 keys, which take 3998760000 "
                            "bytes, more than the 2147483647 that one bundle holds"));
    EXPECT_LT(refused.peakBytes, kHeldBesides);
    EXPECT_LT(refused.seconds, std::chrono::seconds(5));
    std::printf("a clip of %.0f MB: refused in %.2f s at a peak of %.0f MB\n",
                static_cast<double>(kRefusedChannels * kCurveBytes) / kMegabyte, refused.seconds.count(),
                static_cast<double>(refused.peakBytes) / kMegabyte);

    constexpr int kFittingChannels = 500;
    const CookRun cooked = CookGame([](const Base::TempFolder& source) {
        source.Write("models/dance.glb", MakeModelOfOneSampler(kFittingChannels, kKeyCount));
    });
    EXPECT_EQ(cooked.exitCode, 0) << cooked.said;
    EXPECT_LT(cooked.peakBytes, 2 * kFittingChannels * kCurveBytes + kHeldBesides);
    std::printf("a clip of %.0f MB: cooked in %.2f s at a peak of %.0f MB\n",
                static_cast<double>(kFittingChannels * kCurveBytes) / kMegabyte, cooked.seconds.count(),
                static_cast<double>(cooked.peakBytes) / kMegabyte);
}

}  // namespace
}  // namespace Lightfoot
