// Hands one fuzz target to libFuzzer:
//
//     PROGRAM                                   lists the targets
//     PROGRAM --target=NAME CORPUS [OPTION...]  puts the seeds into the corpus folder and fuzzes
//     PROGRAM --target=NAME FILE                runs one input

#include <fmt/core.h>

#include <cstdlib>

#include "base/digest.h"
#include "base/errors.h"
#include "base/files.h"
#include "fuzz/support/fuzz_target.h"

namespace Base {
namespace {

constexpr std::string_view kTargetOption = "--target=";

const FuzzTarget* chosen = nullptr;
std::shared_ptr<void> run;

const FuzzTarget* FindTarget(std::string_view option) {
    for (const FuzzTarget* target : FuzzTarget::GetAll()) {
        if (option.starts_with(kTargetOption) && option.substr(kTargetOption.size()) == target->name) {
            return target;
        }
    }
    return nullptr;
}

void Initialize(std::span<char*> arguments) {
    chosen = arguments.size() >= 2 ? FindTarget(arguments[0]) : nullptr;
    if (!chosen) {
        for (const FuzzTarget* target : FuzzTarget::GetAll()) {
            fmt::print("{}\n", target->name);
        }
        std::exit(arguments.empty() ? EXIT_SUCCESS : EXIT_FAILURE);
    }

    // Registered after the set-up, so that it runs before the statics which that made are destroyed.
    run = chosen->Start();
    const std::vector<Bytes> seeds = chosen->makeSeeds();
    std::atexit([] { run.reset(); });

    const Path corpus = arguments[1];
    if (!FileExists(corpus)) {
        for (const Bytes& seed : seeds) {
            Require(!WriteFile(corpus / Md5Hex(seed), seed).error, "The corpus folder cannot be written");
        }
    }
}

}  // namespace
}  // namespace Base

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Base::Initialize(std::span(*argv, *argc).subspan(1));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Base::chosen->read({data, size});
    return 0;
}
