#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"

namespace Vellum {

/// The shape of a recording. A frame is one sample for each channel.
struct SoundFormat {
    int channels = 0;
    int frequency = 0;
    int frames = 0;
};

/// Reads only the header of a WAV or MP3 file, which it tells apart by their content. Gives nothing, and the cause in
/// `error`, for any other file and for one without sound.
std::optional<SoundFormat> ReadSoundFormat(ByteSpan file, std::string& error);

/// The samples of such a file as one or two interleaved channels. One channel is the mean of all; two are the first
/// two, or the only one twice. A damaged file gives as much as can be read.
std::vector<int16_t> DecodeSound(ByteSpan file, int channels);

}  // namespace Vellum
