/*
 * Checks that the source's bytes can be read as a sound, then stores the same bytes unchanged in
 * an audio clip.
 */
#include "cook/sound_importer.h"

#include "cook/import_context.h"
#include "engine/audio/sound_file.h"

namespace Lightfoot::Cook {

void ImportSound(ImportContext& context) {
    if (std::string error; !ReadSoundFormat(context.GetBytes(), error)) {
        context.Fail({}, "is not a sound: " + error);
    }
    FieldValue clip;
    clip["file"] = context.GetBytes();
    context.Add("AudioClip", std::move(clip));
}

}  // namespace Lightfoot::Cook
