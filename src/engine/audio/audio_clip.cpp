/*
 * Reads the format of a sound as soon as its bytes arrive, but decodes the samples when a source
 * first asks for them, and shares the result between sources.
 */
#include "engine/audio/audio_clip.h"

#include "base/log.h"
#include "engine/audio/sound_device.h"
#include "engine/scene/field_archive.h"

namespace Vellum {

Handle<AudioClip> AudioClip::FromFile(std::string_view name, Bytes fileBytes) {
    std::string error;
    const std::optional<SoundFormat> format = ReadSoundFormat(fileBytes, error);
    if (!format) {
        Log::Error("The sound '{0}' cannot be read: {1}", name, error);
        return {};
    }
    const Handle<AudioClip> clip = Create<AudioClip>();
    clip->SetName(name);
    clip->file = std::move(fileBytes);
    clip->format = *format;
    // A clip made here does not pass through a load, so its memory size is set by calling this
    // directly.
    clip->OnLoaded();
    return clip;
}

float AudioClip::GetLength() const {
    // 88200 frames at 44100 per second last 2 seconds. A format without a frequency gives 0
    // instead of a division by zero.
    return format.frequency > 0 ? static_cast<float>(format.frames) / format.frequency : 0.0f;
}

void AudioClip::Fields(FieldArchive& archive) {
    archive.Value("file", file);
    if (!archive.IsLoading()) {
        return;
    }
    std::string error;
    // The format is not stored but read from the bytes again. A failure leaves the default format,
    // not that of earlier bytes.
    format = ReadSoundFormat(file, error).value_or(SoundFormat());
    if (!error.empty()) {
        archive.Fail("file", "is not a sound: " + error);
    }
}

std::shared_ptr<SoundBuffer> AudioClip::GetBuffer(int channels) {
    // One channel uses slot 0 and two use slot 1; other counts make at() throw. The reference lets
    // the new buffer fill its slot.
    std::shared_ptr<SoundBuffer>& buffer = buffers.at(channels - 1);
    if (!buffer) {
        buffer = std::make_shared<SoundBuffer>(DecodeSound(file, channels), channels, format.frequency);
    }
    return buffer;
}

}  // namespace Vellum
