// Makes an ordinary test of each fuzz target, so that the targets keep working and mended faults stay mended.

#include <gtest/gtest.h>

#include "base/format.h"
#include "base/numbers.h"
#include "base/random.h"
#include "fuzz/support/fuzz_target.h"
#include "tests/support/project_paths.h"

namespace Base {
namespace {

// Sets the step between cuts: a seed of 640 bytes is cut at every 1 + 640 / 64 = 11 bytes, one
// below 64 bytes at every length.
constexpr size_t kCutsPerSeed = 64;
constexpr int kMutantsPerSeed = 200;
constexpr int kMostChangesPerMutant = 3;

/// Counts and offsets go wrong at these.
constexpr uint32_t kTroublesomeValues[] = {0, 1, 0x7F, 0x80, 0xFF, 0x7FFF, 0xFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};

// Needs at least one byte, as the place is drawn from 0 up to, but not including, the size.
void ChangeOnce(Bytes& bytes, Random& random) {
    enum Change { kReplaceByte, kFlipBit, kWriteTroublesomeValue, kRemoveByte, kChangeCount };
    const int place = random.Range(0, CountOf(bytes));
    switch (random.Range(0, kChangeCount)) {
        case kReplaceByte:
            bytes[place] = static_cast<uint8_t>(random.NextUInt());
            break;
        case kFlipBit:
            bytes[place] ^= 1 << random.Range(0, CHAR_BIT);
            break;
        case kWriteTroublesomeValue: {
            const uint32_t value = kTroublesomeValues[random.Range(0, CountOf(kTroublesomeValues))];
            // Clipped at the end of the input: at place 6 of 8 bytes, only the first two bytes of
            // the value are written.
            std::memcpy(&bytes[place], &value, std::min(sizeof(value), bytes.size() - place));
            break;
        }
        default:
            bytes.erase(bytes.begin() + place);
    }
}

Bytes Mutate(Bytes bytes, Random& random) {
    // Makes one to three changes, and stops early once removals have left nothing to change.
    for (int left = random.Range(1, kMostChangesPerMutant + 1); left > 0 && !bytes.empty(); --left) {
        ChangeOnce(bytes, random);
    }
    return bytes;
}

class ReplayTest : public testing::Test {
public:
    explicit ReplayTest(const FuzzTarget& target) : target(target) {}

private:
    void TestBody() override {
        // Started before the seeds are made and, as the first local, destroyed after them.
        const std::shared_ptr<void> run = target.Start();
        const std::vector<Bytes> seeds = target.makeSeeds();
        ASSERT_FALSE(seeds.empty());
        for (size_t index = 0; index < seeds.size(); ++index) {
            ReplaySeed(seeds[index], index);
        }
        ReplayKeptInputs();
    }

    void ReplaySeed(const Bytes& seed, size_t index) {
        Feed(seed, Format("seed {0}", index));
        for (size_t size = 0; size < seed.size(); size += 1 + seed.size() / kCutsPerSeed) {
            Feed(ByteSpan(seed).first(size), Format("seed {0} cut to {1} bytes", index, size));
        }
        // Seeded with the index, so a mutant named in a failure comes out the same in the next
        // run. The mutants of a seed share the generator, so the earlier ones must be drawn to
        // reach a later one.
        Random random(index);
        for (int mutant = 0; mutant < kMutantsPerSeed; ++mutant) {
            Feed(Mutate(seed, random), Format("mutant {0} of seed {1}", mutant, index));
        }
    }

    void ReplayKeptInputs() {
        // A target without kept inputs may have no folder. With an error code the iterator is then
        // simply empty and does not throw.
        std::error_code noFolder;
        for (const Path& path :
             std::filesystem::directory_iterator(GetProjectPath("fuzz/regressions") / target.name, noFolder)) {
            Feed(ReadFile(path).value(), path);
        }
    }

    void Feed(ByteSpan input, const std::string& origin) {
        // A copy of exactly that size, so that the sanitizer sees a read past its end.
        EXPECT_NO_THROW(target.read(ToBytes(input))) << origin;
    }

    const FuzzTarget& target;
};

}  // namespace
}  // namespace Base

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Registered at run time, because the list of targets is complete only when the constants of
    // all files have been initialized.
    for (const Base::FuzzTarget* target : Base::FuzzTarget::GetAll()) {
        testing::RegisterTest("Replay", std::string(target->name).c_str(), nullptr, nullptr, __FILE__, __LINE__,
                              [target] { return new Base::ReplayTest(*target); });
    }
    return RUN_ALL_TESTS();
}
