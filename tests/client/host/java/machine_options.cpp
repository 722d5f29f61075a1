// The virtual machine handles segmentation faults itself, and keeps its memory until the process ends.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:detect_leaks=0";
}
