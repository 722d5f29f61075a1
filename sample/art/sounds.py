"""A plucked tune in the pentatonic scale, and the click of a button."""

import math

RATE = 22050
BEAT = 0.42
KEYNOTE = 293.66

# In semitones above the keynote. None is a rest.
TUNE = (0, 4, 7, 9, 7, None, 4, 2, 4, None, 0, -3, 0, None, None, None,
        7, 9, 12, 14, 12, None, 9, 7, 4, 7, 2, 4, 0, None, None, None)  # fmt: skip


def pluck(frequency, seconds):
    """The higher overtones die away sooner."""
    for index in range(int(seconds * RATE)):
        time = index / RATE
        partials = (math.sin(math.tau * frequency * n * time) * math.exp(-time * 6 * n / seconds) / n for n in (1, 2, 3))
        yield min(1, time * 400) * sum(partials)


def tune():
    samples = [0.0] * int(len(TUNE) * BEAT * RATE)
    for beat, note in enumerate(TUNE):
        if note is not None:
            for offset, sample in enumerate(pluck(KEYNOTE * 2 ** (note / 12), 1.6)):
                # What rings beyond the end comes round to the start, so the loop has no seam.
                samples[(int(beat * BEAT * RATE) + offset) % len(samples)] += 0.18 * sample
    return samples


# The audio manager's music and the interface's click lie in this bundle, and play through one mixer, whose volume
# is the player's.
SOUNDS = "sounds"
MIXER = {"$asset": f"{SOUNDS}/volume.asset"}


def audio_item(clip, play_mode="SequencePick"):
    sub_item = {"audioClip": {"$asset": clip}, "volume": 1, "pitch": 1}
    return {"class": "AudioItem", "playMode": play_mode, "subItems": [sub_item], "outputAudioMixerGroup": MIXER}


def write(source):
    source.json(f"{SOUNDS}/volume.asset", {"class": "AudioMixerGroup", "volume": 1})
    source.wav(f"{SOUNDS}/valley.wav", tune(), RATE)
    source.json(f"{SOUNDS}/valley.asset", audio_item(f"{SOUNDS}/valley.wav", "SequenceLoop"))
    source.wav(f"{SOUNDS}/click.wav", (0.3 * sample for sample in pluck(880, 0.09)), RATE)
    source.json(f"{SOUNDS}/click.asset", audio_item(f"{SOUNDS}/click.wav"))
