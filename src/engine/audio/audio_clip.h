#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/assets/asset.h"
#include "engine/audio/sound_file.h"

namespace Vellum {

class SoundBuffer;

/// A recording. It keeps the bytes of its WAV or MP3 file and decodes them when it is first played.
class AudioClip : public Asset {
    VELLUM_CLASS(AudioClip, Asset)
public:
    /// Empty, with one logged error, when the bytes are not a sound.
    static Handle<AudioClip> FromFile(std::string_view name, Bytes fileBytes);

    /// In seconds.
    float GetLength() const;
    int GetChannels() const { return format.channels; }
    int GetFrequency() const { return format.frequency; }

    /// Frees the decoded samples as soon as no source is playing them. Playing the clip decodes it again.
    void UnloadAudioData() { buffers = {}; }

protected:
    void Fields(FieldArchive& archive) override;
    void OnLoaded() override { SetMemorySize(file.size()); }

private:
    friend class AudioSource;

    /// The device must be open.
    std::shared_ptr<SoundBuffer> GetBuffer(int channels);

    Bytes file;
    SoundFormat format;
    /// With one channel and with two.
    std::array<std::shared_ptr<SoundBuffer>, 2> buffers;
};

}  // namespace Vellum
