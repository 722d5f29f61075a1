/*
 * Fuzzes the graphics assets in a bundle, starting from the cooked sources of the graphics tests.
 */
#include "fuzz/support/bundle_fuzzing.h"
#include "fuzz/support/running_engine.h"
#include "tests/engine/graphics/graphics_sources.h"

namespace Vellum {
namespace {

std::vector<Bytes> MakeSeeds() {
    return CookSeeds(MakeGraphicsSources());
}

const FuzzTarget target("graphics_assets", LoadWholeBundle, MakeSeeds, Within<RunningEngine>);

}  // namespace
}  // namespace Vellum
