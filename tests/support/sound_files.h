#pragma once

#include <span>

#include "base/bytes.h"

namespace Vellum {

/// The frequency of the offline mix, at which samples reach it unchanged.
inline constexpr int kTestSoundFrequency = 48000;

/// A sine of 440 Hz that swings by half of the full scale.
std::vector<float> MakeTone(float seconds);

/// The files of interleaved samples.
Bytes MakeWav(std::span<const float> samples, int channels = 1);
Bytes MakeMp3(std::span<const float> samples);

}  // namespace Vellum
