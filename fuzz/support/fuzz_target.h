#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "base/bytes.h"

namespace Base {

/// One reader of outside input that is fuzzed. Each stands in a file of its own, as a constant:
///
///     const FuzzTarget target("lantern", ReadLantern, MakeSeeds);
///
/// The reader may refuse its input in any way that it likes, and what it logs is dropped. A crash, a hang, a leak or an
/// exception that comes out is a fault. Inputs that once showed one are kept in fuzz/regressions/NAME.
class FuzzTarget {
public:
    using Reader = void (*)(ByteSpan input);

    /// Gives a few small inputs that are valid, and that between them use all of the format.
    using SeedMaker = std::vector<Bytes> (*)();

    /// Starts what the other two need, which then runs until the result is let go. See Within.
    using SetUp = std::shared_ptr<void> (*)();

    FuzzTarget(std::string_view name, Reader read, SeedMaker makeSeeds, SetUp setUp = nullptr);

    /// The targets of this program.
    static const std::vector<const FuzzTarget*>& GetAll();

    /// Sets up and silences the log, until the result is let go.
    [[nodiscard]] std::shared_ptr<void> Start() const;

    const std::string_view name;
    const Reader read;
    const SeedMaker makeSeeds;

private:
    const SetUp setUp;
};

/// The set-up that keeps one object of a class alive for all inputs: `Within<RunningEngine>`.
template <class Surroundings>
std::shared_ptr<void> Within() {
    return std::make_shared<Surroundings>();
}

}  // namespace Base
