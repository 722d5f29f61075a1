// early_exit MICROSECONDS: begins making the headless context, waits, and returns from main without stopping the
// platform. Exits with 0, unless ending the process while the context is being made breaks it.

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/platform/window.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        return EXIT_FAILURE;
    }
    const std::chrono::microseconds wait(std::stol(argv[1]));
    Vellum::Window::PrepareContext();
    std::this_thread::sleep_for(wait);
    return EXIT_SUCCESS;
}
