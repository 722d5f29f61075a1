#include <stdexcept>

#include "base/digest.h"
#include "client/actors/movement/grid_find_way.h"
#include "fuzz/support/fuzz_target.h"
#include "tests/support/grid_text_writer.h"
#include "tests/support/walk_grids.h"

namespace Lightfoot {
namespace {

// An input is the map's width and height, a byte each, followed by the decoded bytes of its grid text.

constexpr int kValuedCount = 256 * 256;

void LoadAndSearch(ByteSpan input) {
    if (input.size() < 2) {
        return;
    }
    const int width = input[0];
    const int height = input[1];
    // Smaller than some maps, so that growing is fuzzed too.
    static GridFindWay finder(64, 64, 1024);
    try {
        finder.LoadData(width, height, ToBase64(input.subspan(2)), kValuedCount);
    } catch (const std::runtime_error&) {
        return;
    }
    finder.SetBlock(width / 2, height / 2, 2);
    if (finder.FindWay(0, 0, width - 1, height - 1, false, true) || finder.FindWay(0, 0, width - 1, height - 1)) {
        finder.GenerateInflexPoints(2);
        int x = 0;
        int y = 0;
        for (int i = 0; i < finder.GetPathLenth(); ++i) {
            finder.GetPathPoint(i, x, y);
        }
    }
    int x = 0;
    int y = 0;
    finder.FindNearestValidPoint(width / 3, height / 3, 4, x, y);
}

Bytes MakeSeed(int width, int height, ByteSpan cells) {
    Bytes seed{static_cast<uint8_t>(width), static_cast<uint8_t>(height)};
    const Bytes coded = *FromBase64(WriteGridText(cells));
    seed.insert(seed.end(), coded.begin(), coded.end());
    return seed;
}

std::vector<Bytes> MakeSeeds() {
    return {MakeSeed(5, 3, DrawWalkGrid({".....", ".#3#.", "r9..a"})), MakeSeed(80, 70, MakeWalkGrid(80, 70, 3))};
}

const FuzzTarget gridText("grid_text", LoadAndSearch, MakeSeeds);

}  // namespace
}  // namespace Lightfoot
