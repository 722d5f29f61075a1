#pragma once

#include <string_view>

#include "base/prelude.h"

namespace Lightfoot {

/// Remembers which content roots have failed the loader in this run, so that no step tries one twice.
class ContentRoots {
public:
    /// Marks the root as failed and turns to the other. False when none is left.
    [[nodiscard]] bool TryFailOver(std::string_view useUrl);

private:
    void MarkUpdateUrlFail(std::string_view useUrl);
    bool AllUpdateUrlFail() const;

    bool updateUrl1Fail = false;
    bool updateUrl2Fail = false;
};

}  // namespace Lightfoot
