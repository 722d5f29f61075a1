// Models whose few bytes would make far more than any template holds, cooked by the program itself. Each is
// to be refused for the cost of its size, not of what it would make. A developer's machine has 8 GB.

#include <gmock/gmock.h>

#include <chrono>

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

/// A glTF binary of that many nodes side by side, and one clip that moves the first of them.
std::string MakeModelOfNodes(int nodeCount) {
    const std::string buffer = AsBufferBytes({0, 1, 0, 0, 0, 1, 0, 0});
    std::string nodes;
    nodes.reserve(3 * static_cast<size_t>(nodeCount));
    for (int node = 0; node < nodeCount; ++node) {
        nodes += node == 0 ? "{}" : ",{}";
    }
    return MakeGlb(Format(R"({{"asset": {{"version": "2.0"}}, "nodes": [{0}],
        "buffers": [{{"byteLength": 32}}],
        "bufferViews": [{{"buffer": 0, "byteLength": 8}}, {{"buffer": 0, "byteOffset": 8, "byteLength": 24}}],
        "accessors": [{{"bufferView": 0, "componentType": 5126, "count": 2, "type": "SCALAR"}},
                      {{"bufferView": 1, "componentType": 5126, "count": 2, "type": "VEC3"}}],
        "animations": [{{"channels": [{{"sampler": 0, "target": {{"node": 0, "path": "translation"}}}}],
                         "samplers": [{{"input": 0, "output": 1}}]}}]}})",
                          nodes),
                   buffer);
}

TEST(ModelLimitsTest, AModelOfAMillionNodesIsRefusedBeforeItsTemplateIsMade) {
    constexpr int kNodeCount = 1'000'000;
    const CookRun run = CookGame(
        [](const Base::TempFolder& source) { source.Write("models/crowd.glb", MakeModelOfNodes(kNodeCount)); });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(ListComplaints(run.said),
                ElementsAre("models/crowd.glb: nodes: has too many nodes: 1000000, where a template holds 32766 "
                            "besides its root"));
    EXPECT_LT(run.peakBytes, 1000 * kMegabyte);
    EXPECT_LT(run.time, std::chrono::seconds(10));
}

}  // namespace
}  // namespace Lightfoot
