/*
 * Starts a coroutine that fetches a picture, decodes it and puts it on the image, then tells the
 * caller. The request is awaited, so the call returns before the picture is shown.
 */
#include "client/widgets/raw_image_extensions.h"

#include "base/log.h"
#include "client/shell/io/util_vellum.h"
#include "client/shell/timing/korbelt_scheduler.h"
#include "engine/graphics/resources/pixel_image.h"
#include "engine/graphics/resources/texture.h"
#include "engine/platform/http_request.h"
#include "engine/ui/widgets/image.h"

namespace Lightfoot {
namespace {

// The parameters are taken by value because the coroutine outlives the call that started it;
// references would dangle after the first wait.
Routine Download(Handle<RawImage> image, std::string url, RawImageExtensions::Completion complete) {
    HttpRequest request = HttpRequest::Get(url);
    // Limits how much a server can make the client hold in memory.
    request.SetMaxBodySize(UtilVellum::GetMaxAnswerBytes());
    request.Send();
    co_await Wait::For(request);
    if (!request.IsSuccess()) {
        // The error may name the address, which came from outside.
        Log::Error("{0}", request.GetError());
        co_return;
    }
    const std::optional<PixelImage> picture = PixelImage::Decode(request.GetBody());
    if (!picture) {
        // The image is tested only now, after the wait, as it may have been destroyed meanwhile.
        // No texture is created for one that is gone.
        Log::Error("LoadSprite {0} for RawIamge is not a image.", url);
    } else if (image) {
        const Handle<Texture2D> texture = Texture2D::Create(*picture);
        // Set before enabling, so an image that was disabled does not appear without its new
        // picture.
        image->SetTexture(texture);
        image->SetEnabled(true);
        if (complete) {
            complete(texture);
        }
    }
}

}  // namespace

void RawImageExtensions::LoadUrlImg(const Handle<RawImage>& image, std::string url, Completion complete) {
    if (!url.empty()) {
        Korbelt::Scheduler::RunCoroutine(Download(image, std::move(url), std::move(complete)));
    }
}

}  // namespace Lightfoot
