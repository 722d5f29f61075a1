/*
 * Fuzzes the bundle reader itself, with cooked lantern files whose two classes are registered
 * before the cook.
 */
#include "fuzz/support/bundle_fuzzing.h"
#include "fuzz/support/running_engine.h"
#include "tests/engine/assets/lanterns.h"

namespace Vellum {
namespace {

std::vector<Bytes> MakeSeeds() {
    ClassRegistry::Register<Lantern, LanternStyle>();
    return CookSeeds(kLanternFiles);
}

const FuzzTarget target("bundle", LoadWholeBundle, MakeSeeds, Within<RunningEngine>);

}  // namespace
}  // namespace Vellum
