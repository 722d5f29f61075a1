#include "base/event.h"

#include <atomic>

namespace Base {

DelegateId DelegateId::Unique() {
    static std::atomic<uint64_t> count = 0;
    return {&count, ++count};
}

}  // namespace Base
