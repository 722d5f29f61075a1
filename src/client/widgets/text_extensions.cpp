/*
 * Wraps number tweens so that each step either becomes label text or goes to the caller's
 * function.
 */
#include "client/widgets/text_extensions.h"

#include "engine/tween/tweens.h"
#include "engine/ui/widgets/text.h"

namespace Lightfoot {

Tween TextExtensions::DoNumberTo(Text& text, int64_t from, int64_t to, float duration, std::function<void()> complete) {
    // The handle, unlike the reference, can tell that the label was destroyed while the tween
    // still runs.
    const auto show = [label = Handle<Text>(&text)](int64_t value) {
        if (label) {
            label->SetText(std::to_string(value));
        }
    };
    return Tweens::FromTo(from, to, duration, show).OnComplete(std::move(complete));
}

Tween TextExtensions::DoFloatNumberTo(Text&, float from, float to, float duration, std::function<void()> complete,
                                      std::function<void(float)> update) {
    const auto show = [update = std::move(update)](float value) {
        // Calling an empty std::function throws, so a missing callback is checked at every step.
        if (update) {
            update(value);
        }
    };
    return Tweens::FromTo(from, to, duration, show).OnComplete(std::move(complete));
}

}  // namespace Lightfoot
