/*
 * Turns a WAV or MP3 file held in memory into its format or into 16-bit samples. Both entry points
 * wrap the bytes in a SoundReader, which lets libsndfile pull them through callbacks that move a
 * cursor over the span. Decoding takes float blocks from the reader, cuts them into frames, and
 * mixes each frame to one or two channels before rounding. The reader borrows the bytes, so they
 * must outlive it.
 */
#include "engine/audio/sound_file.h"

#include <sndfile.h>

#include <cstring>
#include <numeric>

#include "base/numbers.h"

namespace Vellum {
namespace {

constexpr int kFramesPerRead = 4096;
/// Over half an hour at the usual frequencies, and few enough bytes for the mixer's 32-bit sizes.
constexpr sf_count_t kMaxFrames = 100'000'000;
// A sample of 0.5 becomes 16384. Full scale itself, 32768, is one more than int16_t can hold, so
// ToPcm clamps to 32767 at the top and to -32768 at the bottom.
constexpr float kFullScale = 32768.0f;

/// Keeps every other decoder of the library away from downloaded bytes.
bool LooksLikeWavOrMp3(ByteSpan file) {
    constexpr uint8_t kSyncHigh = 0xFF;
    // An MP3 frame opens with eleven set bits: the whole first byte and the top three of the
    // second. 0xFB passes, since 0xFB & 0xE0 is 0xE0.
    constexpr uint8_t kSyncLow = 0xE0;
    const bool startsWithFrame = file.size() >= 2 && file[0] == kSyncHigh && (file[1] & kSyncLow) == kSyncLow;
    return startsWithFrame || AsText(file).starts_with("ID3") || AsText(file).starts_with("RIFF");
}

int16_t ToPcm(float sample) {
    return static_cast<int16_t>(RoundToInt(Clamp(sample * kFullScale, -kFullScale, kFullScale - 1.0f)));
}

/// A sound file that libsndfile reads from memory.
class SoundReader {
public:
    explicit SoundReader(ByteSpan file) : bytes(file) {
        SF_VIRTUAL_IO callbacks{GetLength, Seek, Read, nullptr, Tell};
        // The library gets this object's address as its user data, and the callbacks read bytes
        // and position through it. That is why the reader can't be copied.
        sound = sf_open_virtual(&callbacks, SFM_READ, &info, this);
    }

    SoundReader(const SoundReader&) = delete;
    SoundReader& operator=(const SoundReader&) = delete;

    ~SoundReader() {
        if (sound) {
            sf_close(sound);
        }
    }

    bool IsOpen() const { return sound != nullptr; }
    const SF_INFO& GetInfo() const { return info; }

    /// The next samples, interleaved; none at the end.
    std::span<const float> ReadBlock() {
        block.resize(size_t{kFramesPerRead} * info.channels);
        // A negative count is taken as zero, so a failed read looks like the end and stops the
        // caller's loop.
        const sf_count_t frames = std::max<sf_count_t>(sf_readf_float(sound, block.data(), kFramesPerRead), 0);
        return std::span(block).first(frames * info.channels);
    }

private:
    static SoundReader& Of(void* self) { return *static_cast<SoundReader*>(self); }
    static sf_count_t GetLength(void* self) { return std::ssize(Of(self).bytes); }
    static sf_count_t Tell(void* self) { return Of(self).position; }

    static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
        const sf_count_t origin = whence == SEEK_SET ? 0 : (whence == SEEK_CUR ? Tell(self) : GetLength(self));
        // The target is held between the start and the end of the file, so Read can subtract the
        // position from the length without going negative.
        return Of(self).position = Clamp(WrappingAdd(origin, offset), 0, GetLength(self));
    }

    static sf_count_t Read(void* target, sf_count_t wanted, void* self) {
        const sf_count_t count = Clamp(wanted, 0, GetLength(self) - Tell(self));
        std::memcpy(target, Of(self).bytes.data() + Tell(self), count);
        Of(self).position += count;
        return count;
    }

    ByteSpan bytes;
    sf_count_t position = 0;
    SF_INFO info{};
    SNDFILE* sound = nullptr;
    std::vector<float> block;
};

void AppendFrame(std::span<const float> frame, int channels, std::vector<int16_t>& samples) {
    if (channels == 1) {
        // The sum is divided by the channel count: 0.5 and 0.25 give 0.375.
        samples.push_back(ToPcm(std::reduce(frame.begin(), frame.end()) / frame.size()));
    } else {
        samples.push_back(ToPcm(frame[0]));
        samples.push_back(ToPcm(frame[frame.size() > 1 ? 1 : 0]));
    }
}

}  // namespace

std::optional<SoundFormat> ReadSoundFormat(ByteSpan file, std::string& error) {
    if (!LooksLikeWavOrMp3(file)) {
        error = "it is neither WAV nor MP3";
        return std::nullopt;
    }
    const SoundReader reader(file);
    if (!reader.IsOpen()) {
        // With no open file to ask, a null handle makes libsndfile report why the last open
        // failed.
        error = sf_strerror(nullptr);
        return std::nullopt;
    }
    const SF_INFO& info = reader.GetInfo();
    if (info.frames <= 0 || info.frames > kMaxFrames) {
        error = "it is empty or too long";
        return std::nullopt;
    }
    // The cast can't overflow, because the frame count was checked against kMaxFrames above.
    return SoundFormat{info.channels, info.samplerate, static_cast<int>(info.frames)};
}

std::vector<int16_t> DecodeSound(ByteSpan file, int channels) {
    std::vector<int16_t> samples;
    SoundReader reader(file);
    if (!reader.IsOpen()) {
        return samples;
    }
    const size_t frameSize = reader.GetInfo().channels;
    for (std::span<const float> block = reader.ReadBlock(); !block.empty(); block = reader.ReadBlock()) {
        for (size_t first = 0; first < block.size(); first += frameSize) {
            AppendFrame(block.subspan(first, frameSize), channels, samples);
        }
    }
    return samples;
}

}  // namespace Vellum
