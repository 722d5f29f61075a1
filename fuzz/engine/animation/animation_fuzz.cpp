/*
 * Fuzzes animation assets by loading whole bundles. The seeds are the cooked puppet files and a
 * serpent model made in code, of which the first bundle is taken.
 */
#include "fuzz/support/bundle_fuzzing.h"
#include "fuzz/support/running_engine.h"
#include "tests/engine/animation/puppet.h"
#include "tests/engine/animation/serpent.h"

namespace Vellum {
namespace {

std::vector<Bytes> MakeSeeds() {
    ClassRegistry::Register<StateDiary>();
    std::vector<Bytes> seeds = CookSeeds(kPuppetFiles);
    seeds.push_back(CookSeeds({{"serpent.gltf", Serpent().ToGltf()}}).at(0));
    return seeds;
}

const FuzzTarget target("animation", LoadWholeBundle, MakeSeeds, Within<RunningEngine>);

}  // namespace
}  // namespace Vellum
