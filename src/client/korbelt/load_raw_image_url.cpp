/*
 * Loads a picture from a file or a download and puts it on the raw image of the same object.
 * Setting the URL, or enabling the component while the image has no texture, leads to ChangeURL,
 * which reads a file on the spot or starts the Download coroutine. Both ways end in Show for a
 * picture and in Clear for data that cannot be decoded. The stored url is the shared state that
 * decides whether a finished download still counts.
 */
#include "client/korbelt/load_raw_image_url.h"

#include "base/files.h"
#include "base/format.h"
#include "base/log.h"
#include "client/shell/io/script_paths.h"
#include "client/shell/io/util_vellum.h"
#include "client/shell/timing/korbelt_scheduler.h"
#include "engine/graphics/resources/pixel_image.h"
#include "engine/graphics/resources/texture.h"
#include "engine/platform/http_request.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/ui/layout/aspect_ratio_fitter.h"
#include "engine/ui/widgets/image.h"

namespace Lightfoot::Korbelt {
namespace {

constexpr std::string_view kSchemeMark = "://";

/// Bytes 1 to 3 of the PNG signature; anything else is decoded without alpha.
bool LooksLikePng(ByteSpan file) {
    return file.size() >= 4 && file[1] == 'P' && file[2] == 'N' && file[3] == 'G';
}

}  // namespace

void LoadRawImageURL::Fields(FieldArchive& archive) {
    archive.Value("url", url);
    archive.Value("autoFitNativeSize", autoFitNativeSize);
    archive.Value("autoUpdateAspectRatio", autoUpdateAspectRatio);
    archive.Value("autoDisable", autoDisable);
}

void LoadRawImageURL::SetURL(const std::string& value) {
    if (value == url) {
        return;
    }
    // Stored before loading starts, because Download compares its own location with this field
    // when it finishes. Storing an empty location loads nothing and leaves the present picture up,
    // but a download still under way is then dropped.
    url = value;
    if (!value.empty()) {
        ChangeURL(url);
    }
}

void LoadRawImageURL::ChangeURL(const std::string& location) {
    if (location.find(kSchemeMark) != std::string::npos) {
        Scheduler::RunCoroutine(Download(this, url));
        return;
    }
    // Scripts and templates both come from the server, so a file is read only where a script may read one.
    const ScriptPath path = ResolveScriptRead("Korbelt.LoadRawImageURL", location);
    if (!path) {
        throw std::runtime_error(path.refusal);
    }
    const std::optional<Bytes> file = ReadFile(*path);
    if (!file) {
        throw std::runtime_error(Format("[LoadRawImageURL] cannot read {0}", location));
    }
    const Handle<Texture2D> texture =
        Texture2D::Create(2, 2, LooksLikePng(*file) ? TextureFormat::RGBA32 : TextureFormat::RGB24);
    // A file that was read but cannot be decoded takes the old picture away without an error,
    // whereas an unreadable file has thrown above and left the old picture in place.
    if (!texture->LoadImage(*file)) {
        Clear();
        return;
    }
    texture->SetWrapMode(TextureWrapMode::Clamp);
    Show(texture);
}

void LoadRawImageURL::Awake() {
    // Looked up once; on an object without a raw image, Show and Clear do nothing.
    rawImage = GetGameObject()->GetComponent<RawImage>();
}

void LoadRawImageURL::OnEnable() {
    // A texture that is already there, from the template or an earlier load, is kept, so enabling
    // the object again does not load it anew.
    if (!rawImage || rawImage->GetTexture()) {
        return;
    }
    if (!url.empty()) {
        ChangeURL(url);
    } else if (autoDisable) {
        rawImage->SetEnabled(false);
    }
}

void LoadRawImageURL::OnDestroy() {
    // The image may have been destroyed before this component.
    if (rawImage) {
        rawImage->SetTexture(nullptr);
    }
}

void LoadRawImageURL::Show(const Handle<Texture2D>& texture) {
    if (!rawImage) {
        return;
    }
    rawImage->SetTexture(texture);
    if (autoDisable) {
        rawImage->SetEnabled(true);
    }
    if (autoFitNativeSize) {
        // Comes after SetTexture, since the native size is that of the texture now set.
        rawImage->SetNativeSize();
    }
    if (autoUpdateAspectRatio) {
        if (const Handle<AspectRatioFitter> fitter = GetGameObject()->GetComponent<AspectRatioFitter>()) {
            // Divides as floats to keep the fraction: 300 by 200 gives 1.5, where whole numbers
            // would give 1.
            fitter->SetAspectRatio(static_cast<float>(texture->GetWidth()) / static_cast<float>(texture->GetHeight()));
        }
    }
}

void LoadRawImageURL::Clear() {
    if (!rawImage) {
        return;
    }
    rawImage->SetTexture(nullptr);
    if (autoDisable) {
        rawImage->SetEnabled(false);
    }
}

// Static, with both parameters held by value, because the coroutine outlives the call that started
// it: the handle shows after the wait whether the component still exists, and the location cannot
// change with the component's url. If A is still loading when the URL becomes B, A finishes,
// differs from the url and is dropped.
Routine LoadRawImageURL::Download(Handle<LoadRawImageURL> self, std::string location) {
    HttpRequest request = HttpRequest::Get(location);
    // A script names the location, so a picture is held to the bound of what scripts may download.
    request.SetMaxBodySize(UtilVellum::GetMaxAnswerBytes());
    request.Send();
    co_await Wait::For(request);
    if (!request.IsSuccess()) {
        // A failed download leaves the image as it is. This is tested before the location, so the
        // failure of an outdated download is logged too.
        Log::Error("Load image from url failed: {0}", request.GetError());
        co_return;
    }
    // A newer location owns the image now.
    if (!self || self->url != location) {
        co_return;
    }
    const std::optional<PixelImage> picture = PixelImage::Decode(request.GetBody());
    if (!picture) {
        self->Clear();
        co_return;
    }
    self->Show(Texture2D::Create(*picture));
}

}  // namespace Lightfoot::Korbelt
