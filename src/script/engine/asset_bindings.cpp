/*
 * Gives scripts the assets that are loaded rather than built: the common base, text files, shared
 * volumes, and a static table that loads by path and releases what is unused. Asset is registered
 * first because the two classes after it name it as their base.
 */
#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "engine/audio/audio_source.h"
#include "script/engine/bindings.h"
#include "script/script_registry.h"

namespace Lightfoot {

void BindAssets(ScriptRegistry& registry) {
    registry.Class<Asset, Object>("Vellum.Asset")
        .Describe(
            "Anything loaded from a bundle or the package rather than built in a scene: meshes, textures, materials "
            "and the like.");

    // The two properties differ by the byte order mark: a file of its three UTF-8 bytes and "hi"
    // gives a text of 2 bytes and a bytes string of 5. Lua strings can hold zeros, so binary
    // contents fit.
    registry.Class<TextAsset, Asset>("Vellum.TextAsset")
        .Describe("A file of text or bytes carried in a bundle as it was written.")
        .Property("text", &TextAsset::GetText)
        .Describe("the contents as UTF-8 text, without a byte order mark.")
        .Property("bytes", &TextAsset::GetBytes)
        .Describe("the contents byte for byte, as a string.");

    // Its volume reaches the sources that play through it at once, such as a settings slider's.
    registry.Class<AudioMixerGroup, Asset>("Vellum.AudioMixerGroup")
        .Describe("A volume that several audio sources share, such as the music or the effects.")
        .Field("volume", &AudioMixerGroup::volume)
        .Describe(
            "a factor on the volume of every source that plays through it, 1 by default; it takes effect at once.");

    // Both forms of Load share one name and the first one's text. An asset of another class than
    // the one asked for yields nil, just as a missing one does.
    registry.StaticClass("Vellum.Resources")
        .Describe("The assets cooked into the package itself, by path.")
        .Static("Load", [](std::string_view path) { return Resources::LoadOrWarn(path); })
        .Describe(
            "the asset at a path such as \"shaders/unlit\", of the given class if one is given; nil, with a warning "
            "that names the path and what was found, when there is none.")
        .Static("Load",
                [](std::string_view path, const ObjectClass& wanted) { return Resources::LoadOrWarn(path, wanted); })
        .Static("UnloadUnusedAssets", &Resources::UnloadUnusedAssets)
        .Describe("at the end of the frame, destroys the assets and loaded templates that nothing holds any more.");
}

}  // namespace Lightfoot
