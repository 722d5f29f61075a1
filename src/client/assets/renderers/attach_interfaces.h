#pragma once

// How an actor's attachments of either kind, the engine's or RGUI's, look to those who choose its detail.

namespace Lightfoot {

class IMeshAttach {
public:
    virtual int GetUseLodLevel() const = 0;

    /// Switches to that level's mesh, if the attachment is one whose level may change.
    virtual void TryDynamicEnable(int lodLevel) = 0;

protected:
    ~IMeshAttach() = default;
};

/// Only its presence matters.
class IMaterialAttach {
protected:
    ~IMaterialAttach() = default;
};

}  // namespace Lightfoot
