#pragma once

#include <functional>
#include <string>

#include "base/handle.h"
#include "base/prelude.h"

namespace Vellum {
class RawImage;
class Texture2D;
}  // namespace Vellum

namespace Lightfoot {

/// Pictures from outside the content.
class RawImageExtensions {
public:
    using Completion = std::function<void(const Handle<Texture2D>&)>;

    /// Downloads a PNG or JPEG, shows it and enables the image. A failure is logged, changes nothing and calls nobody;
    /// neither does an empty URL, or an image that is gone by then.
    static void LoadUrlImg(const Handle<RawImage>& image, std::string url, Completion complete);
};

}  // namespace Lightfoot
