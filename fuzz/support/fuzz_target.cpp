/*
 * Collects the targets, which enter themselves when they are constructed, and starts them with a
 * quiet log.
 */
#include "fuzz/support/fuzz_target.h"

#include "base/log.h"

namespace Base {
namespace {

std::vector<const FuzzTarget*>& GetTargets() {
    // A local static exists from the first call on, so targets in other files can register in
    // whatever order their constants are initialized.
    static std::vector<const FuzzTarget*> targets;
    return targets;
}

/// Keeps a target's surroundings, and the log quiet.
class QuietRun {
public:
    explicit QuietRun(std::shared_ptr<void> started) : surroundings(std::move(started)) {
        Log::SetSink([](LogType, std::string_view, std::string_view) {});
    }
    ~QuietRun() { Log::SetSink({}); }

private:
    std::shared_ptr<void> surroundings;
};

}  // namespace

FuzzTarget::FuzzTarget(std::string_view name, Reader read, SeedMaker makeSeeds, SetUp setUp)
    : name(name), read(read), makeSeeds(makeSeeds), setUp(setUp) {
    GetTargets().push_back(this);
}

const std::vector<const FuzzTarget*>& FuzzTarget::GetAll() {
    return GetTargets();
}

std::shared_ptr<void> FuzzTarget::Start() const {
    // The set-up runs before the log is silenced, so its own messages still come out.
    return std::make_shared<QuietRun>(setUp ? setUp() : nullptr);
}

}  // namespace Base
