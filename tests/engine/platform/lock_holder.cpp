// lock_holder FILE: takes the lock of the file as a client's save does, prints "held", and keeps it until it is
// killed.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "base/files.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        return EXIT_FAILURE;
    }
    const Base::FileLock lock(argv[1]);
    if (lock.GetError()) {
        std::fprintf(stderr, "%s\n", lock.GetError().message().c_str());
        return EXIT_FAILURE;
    }
    std::puts("held");
    std::fflush(stdout);
    while (true) {
        pause();
    }
}
