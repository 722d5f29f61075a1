/*
 * Makes sound files in memory: MakeTone computes samples, while MakeWav and MakeMp3 pass theirs to
 * Encode, which lets libsndfile write a temporary file and reads that back.
 */
#include "tests/support/sound_files.h"

#include <sndfile.h>

#include "base/errors.h"
#include "base/files.h"
#include "base/numbers.h"
#include "tests/support/temp_folder.h"

namespace Vellum {
namespace {

Bytes Encode(std::span<const float> samples, int channels, int format) {
    const TempFolder folder;
    const Path path = folder / "sound";
    SF_INFO info{.samplerate = kTestSoundFrequency, .channels = channels, .format = format};
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    Require(file != nullptr, "libsndfile cannot write this format");
    // The count is in single samples, not frames: 96 floats in two channels make 48 frames.
    sf_write_float(file, samples.data(), std::ssize(samples));
    // Closing completes the file, so it must come before the read.
    sf_close(file);
    return ReadFile(path).value();
}

}  // namespace

std::vector<float> MakeTone(float seconds) {
    constexpr double kRadiansPerSample = 2 * std::numbers::pi * 440 / kTestSoundFrequency;
    // Half a second gives 24000 samples.
    std::vector<float> samples(RoundToInt(seconds * kTestSoundFrequency));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<float>(std::sin(i * kRadiansPerSample) / 2);
    }
    return samples;
}

Bytes MakeWav(std::span<const float> samples, int channels) {
    return Encode(samples, channels, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
}

Bytes MakeMp3(std::span<const float> samples) {
    return Encode(samples, 1, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III);
}

}  // namespace Vellum
