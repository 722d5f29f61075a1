#pragma once

#include <string>

#include "engine/scene/behaviour.h"

namespace Vellum {
class RawImage;
class Texture2D;
}  // namespace Vellum

namespace Lightfoot::Korbelt {

/// Fills the raw image of its object from a location: a file path is read at once, from the data folder or the package
/// as a script's read is (see ResolveScriptRead), anything with "://" in it is downloaded over frames. Only the picture
/// of the location that is current when it arrives is shown. The component never destroys a texture, it only shows it
/// or lets go of it.
class LoadRawImageURL final : public Behaviour {
    VELLUM_CLASS(LoadRawImageURL, Behaviour)
public:
    const std::string& GetURL() const { return url; }

    /// A new location loads, unless it is empty. A file elsewhere, or one that cannot be read, throws.
    void SetURL(const std::string& value);

    void ChangeURL(const std::string& location);

    bool autoFitNativeSize = false;
    /// Gives the aspect-ratio fitter on the object the picture's ratio.
    bool autoUpdateAspectRatio = false;
    /// Keeps the image disabled while it has no picture.
    bool autoDisable = true;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Fields(FieldArchive& archive) override;

    void Show(const Handle<Texture2D>& texture);
    void Clear();
    static Routine Download(Handle<LoadRawImageURL> self, std::string location);

    std::string url;
    Handle<RawImage> rawImage;
};

}  // namespace Lightfoot::Korbelt
