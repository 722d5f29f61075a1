/*
 * Decides whether a sound effect may play, picks which of its sub-items sounds and prepares the
 * audio source. AudioItem::Play checks the item's own limits, then those of its group, and then
 * picks by play mode. A real controller is counted in item and group from that moment, while a
 * refusal returns the shared dummy. The count falls again through ReducePlayingCount, which also
 * tells the group. Counts and last play times live on the assets, so all players of an item share
 * them.
 */
#include "client/korbelt/audio/audio_item.h"

#include <algorithm>

#include "base/random.h"
#include "client/korbelt/audio/audio_players.h"
#include "client/shell/objects/object_extensions.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace Lightfoot::Korbelt {
namespace {

/// A fresh spread in [-1, 1].
float Spread() {
    return Random::Shared().Range(-1.0f, 1.0f);
}

/// Uniform in [0, total], both ends included.
float DrawUpTo(float total) {
    // The shift leaves 24 bits of a 32-bit draw, which a float holds exactly. The largest,
    // 0xFFFFFF, therefore divides to exactly 1 and yields the whole total.
    constexpr float kTopBits = 0xFFFFFF;
    return total * (static_cast<float>(Random::Shared().NextUInt() >> 8) / kTopBits);
}

float Now() {
    return Time::GetRealtimeSinceStartup();
}

}  // namespace

const AudioController& AudioDummyController::Default() {
    // Play recognises a refusal by comparing with this very pointer, so a second dummy instance
    // would be counted as a real sound.
    static const AudioController dummyDefault = std::make_shared<AudioDummyController>();
    return dummyDefault;
}

// A volume of 0.8 with a randomVolume of 0.1 gives 0.7 to 0.9. Two calls give different results,
// so a caller that needs the value again must keep it.
float AudioSubItem::GetVolume() const {
    return volume + Spread() * randomVolume;
}

float AudioSubItem::GetPitch() const {
    return pitch + Spread() * randomPitch;
}

float AudioSubItem::GetDelay() const {
    return delay + Spread() * randomDelay;
}

float AudioSubItem::GetStartAt() const {
    return startAt + Spread() * randomStartAt;
}

void Fields(FieldArchive& archive, AudioSubItem& subItem) {
    archive.Value("audioClip", subItem.audioClip);
    archive.Value("outputAudioMixerGroup", subItem.outputAudioMixerGroup);
    archive.Value("weight", subItem.weight);
    archive.Value("volume", subItem.volume);
    archive.Value("randomVolume", subItem.randomVolume);
    archive.Value("pitch", subItem.pitch);
    archive.Value("randomPitch", subItem.randomPitch);
    archive.Value("delay", subItem.delay);
    archive.Value("randomDelay", subItem.randomDelay);
    archive.Value("startAt", subItem.startAt);
    archive.Value("randomStartAt", subItem.randomStartAt);
    archive.Value("fadeInTime", subItem.fadeInTime);
    archive.Value("fadeOutTime", subItem.fadeOutTime);
}

AudioController AudioItem::Play(const std::shared_ptr<AudioSourcePool>& pool) {
    // With an interval of 0.2 and a last play at 10.0, plays are refused until 10.2. An interval
    // of 0 allows several in the same frame.
    if (subItems.empty() || Now() < lastTime + interval) {
        return AudioDummyController::Default();
    }
    if (maxCount >= 1 && playingCount >= maxCount) {
        return AudioDummyController::Default();
    }
    // Asked after the item's own limits, because this may stop another sound to make room, which
    // would be wasted if the item then refused.
    if (audioGroup && !audioGroup->CheckPlayableAndTryToEliminate()) {
        return AudioDummyController::Default();
    }
    AudioController picked = Pick(pool);
    // Only a real play is counted: nothing would ever lower the count of the dummy.
    if (picked != AudioDummyController::Default()) {
        // Counts from here, before the controller has been started, until it is finished. With a
        // maxCount of 2, two controllers that are never finished would block the item until Reset.
        ++playingCount;
        lastTime = Now();
        if (audioGroup) {
            audioGroup->AddPlaying(picked);
        }
    }
    return picked;
}

AudioController AudioItem::Pick(const std::shared_ptr<AudioSourcePool>& pool) {
    switch (playMode) {
        case AudioPlayMode::SequencePick:
            return PickInSequence(pool);
        case AudioPlayMode::ShufflePick:
            return PickShuffled(pool);
        case AudioPlayMode::RandomPick:
            return PickByWeight(pool);
        case AudioPlayMode::SequenceLoop:
            return PlayInLoop(pool);
        default:
            // A shuffled loop has no playback of its own.
            return AudioDummyController::Default();
    }
}

AudioController AudioItem::PickInSequence(const std::shared_ptr<AudioSourcePool>& pool) {
    // The wrap is tested before use, so it also covers a list that has become shorter. With three
    // sub-items the picks run 0, 1, 2, and the index of 3 then turns into 0.
    const int picked = index >= CountOf(subItems) ? 0 : index;
    index = picked + 1;
    return MakeSingle(pool, subItems[picked], /*loop=*/false);
}

AudioController AudioItem::PickShuffled(const std::shared_ptr<AudioSourcePool>& pool) {
    // Draws from a shuffled copy, so each sub-item comes once before any comes again. The copy is
    // rebuilt when its count differs from that of subItems.
    if (sequence.size() != subItems.size()) {
        sequence = subItems;
        index = 0;
        ArrayExtensions::Shuffle(sequence);
    }
    // The round is used up, so the same copy is shuffled again. The last sound of one round may
    // also be the first of the next.
    if (index >= CountOf(subItems)) {
        index = 0;
        ArrayExtensions::Shuffle(sequence);
    }
    return MakeSingle(pool, sequence[index++], /*loop=*/false);
}

AudioController AudioItem::PickByWeight(const std::shared_ptr<AudioSourcePool>& pool) {
    float total = 0.0f;
    for (const AudioSubItem& subItem : subItems) {
        total += subItem.weight;
    }
    // Without weights to go by, the sub-items are equally likely.
    if (Approximately(total, 0.0f)) {
        return MakeSingle(pool, subItems[Random::Shared().Range(0, CountOf(subItems))], /*loop=*/false);
    }
    // Walks along the weights until the draw is used up. With weights 1 and 3, a draw of 0.8 falls
    // to -0.2 at the first, while 2.5 leaves 1.5 and falls to -1.5 at the second.
    float left = DrawUpTo(total);
    for (const AudioSubItem& subItem : subItems) {
        left -= subItem.weight;
        if (left <= 0.0f) {
            return MakeSingle(pool, subItem, /*loop=*/false);
        }
    }
    return AudioDummyController::Default();
}

AudioController AudioItem::PlayInLoop(const std::shared_ptr<AudioSourcePool>& pool) {
    // A lone sub-item can be looped by its source. Several need a controller that moves from one
    // to the next, so their source must not loop or its clip would never end.
    if (subItems.size() == 1) {
        return MakeSingle(pool, subItems[0], /*loop=*/true);
    }
    const Handle<AudioSource> source = pool->Allocate(GetName());
    source->loop = false;
    return std::make_shared<AudioSequenceController>(Handle<AudioItem>(this), pool, source);
}

AudioController AudioItem::MakeSingle(const std::shared_ptr<AudioSourcePool>& pool, const AudioSubItem& subItem,
                                      bool loop) {
    return std::make_shared<AudioSingleController>(pool, Handle<AudioItem>(this), subItem, loop);
}

// An item without sub-items counts as valid here, though Play refuses it.
bool AudioItem::IsValid() const {
    return std::ranges::all_of(subItems, [](const AudioSubItem& subItem) { return static_cast<bool>(subItem.Clip()); });
}

// Meant for when no controller of this item is still out: one that finishes afterwards would take
// the count to -1. The group's count is left as it is.
void AudioItem::Reset() {
    index = 0;
    lastTime = 0.0f;
    playingCount = 0;
}

// Lowers the counts without checking, so it must be called exactly once for each controller that
// Play counted.
void AudioItem::ReducePlayingCount(const IAudioController& controller) {
    --playingCount;
    if (audioGroup) {
        audioGroup->StopPlaying(controller);
    }
}

void AudioItem::SetupAudioSource(AudioSource& source, const AudioSubItem& subItem) const {
    // The source comes from a pool and may still stand where its last user put it.
    Transform& transform = *source.GetTransform();
    transform.SetPositionAndRotation(Vector3{}, Quaternion::kIdentity);
    transform.SetLocalScale({1.0f, 1.0f, 1.0f});
    source.SetClip(subItem.Clip());
    source.outputAudioMixerGroup = subItem.MixerGroup() ? subItem.MixerGroup() : outputAudioMixerGroup;
    // The two volumes multiply: 0.5 on the item and 0.8 drawn from the sub-item give 0.4.
    source.volume = volume * subItem.GetVolume();
    source.pitch = subItem.GetPitch();
    source.SetTime(subItem.GetStartAt());
    source.spatialBlend = spatialBlend;
}

void AudioItem::Fields(FieldArchive& archive) {
    archive.Value("playMode", playMode);
    archive.Value("subItems", subItems);
    archive.Value("outputAudioMixerGroup", outputAudioMixerGroup);
    archive.Value("volume", volume);
    archive.Value("delay", delay);
    archive.Value("spatialBlend", spatialBlend);
    archive.Value("interval", interval);
    archive.Value("maxCount", maxCount);
    archive.Value("audioGroup", audioGroup);
}

bool AudioGroup::IsPlayable() const {
    if (Now() < lastTime + interval) {
        return false;
    }
    return maxCount < 1 || playingCount < maxCount;
}

bool AudioGroup::CheckPlayableAndTryToEliminate() {
    if (IsPlayable()) {
        return true;
    }
    if (eliminationMode == EliminationMode::SkipCurrent || playgings.empty()) {
        return false;
    }
    IAudioController* shortest = nullptr;
    for (const AudioController& playing : playgings) {
        const float left = playing->LeftTime();
        // Passes over controllers that are not playing or report a negative time left. The
        // comparison is strict, so of two with 0.7 left the one played earlier is stopped.
        if (playing->IsPlaying() && left >= 0.0f && (!shortest || left < shortest->LeftTime())) {
            shortest = playing.get();
        }
    }
    if (!shortest) {
        return false;
    }
    // It stays counted until it is finished, so during its fade-out the group holds one sound more than its limit.
    shortest->Stop();
    return true;
}

// The list keeps its controllers alive until StopPlaying. The mode should not change while sounds
// are out, since StopPlaying tests it again and would leave entries behind.
void AudioGroup::AddPlaying(const AudioController& controller) {
    ++playingCount;
    lastTime = Now();
    if (eliminationMode == EliminationMode::StopByLeftTime) {
        playgings.push_back(controller);
    }
}

void AudioGroup::StopPlaying(const IAudioController& controller) {
    --playingCount;
    if (eliminationMode == EliminationMode::StopByLeftTime) {
        // Matches by address, as the caller passes only a reference. The group's ownership ends
        // here, so the caller must hold its own for as long as it uses the controller.
        std::erase_if(playgings, [&](const AudioController& playing) { return playing.get() == &controller; });
    }
}

void AudioGroup::Fields(FieldArchive& archive) {
    archive.Value("eliminationMode", eliminationMode);
    archive.Value("interval", interval);
    archive.Value("maxCount", maxCount);
}

}  // namespace Lightfoot::Korbelt
