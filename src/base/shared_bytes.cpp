/*
 * Takes over a buffer, cuts parts that hold the same owner, and compares by content.
 */
#include "base/shared_bytes.h"

#include <algorithm>

#include "base/errors.h"

namespace Base {

SharedBytes::SharedBytes(Bytes&& buffer) {
    auto owned = std::make_shared<const Bytes>(std::move(buffer));
    // Must come before owned is moved from; moving the pointer leaves the bytes where they are.
    bytes = *owned;
    owner = std::move(owned);
}

SharedBytes SharedBytes::Share(ByteSpan part) const {
    const bool isInside =
        part.empty() || (part.data() >= bytes.data() && part.data() + part.size() <= bytes.data() + bytes.size());
    Require(isInside, "The shared part lies outside its bytes");
    return {owner, part};
}

bool operator==(const SharedBytes& left, const SharedBytes& right) {
    return left.size() == right.size() && (left.data() == right.data() || std::ranges::equal(left.bytes, right.bytes));
}

}  // namespace Base
