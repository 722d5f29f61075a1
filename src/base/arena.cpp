#include "base/arena.h"

#include <sanitizer/asan_interface.h>

namespace Base::Detail {

// The two macros do nothing in a build without the sanitizer.

void Poison(void* record, size_t size, const Pooled& header) {
    ASAN_POISON_MEMORY_REGION(record, size);
    ASAN_UNPOISON_MEMORY_REGION(&header, sizeof header);
}

void Unpoison(void* record, size_t size) {
    ASAN_UNPOISON_MEMORY_REGION(record, size);
}

}  // namespace Base::Detail
