"""What the hero leaves behind: footprints that fade, the sound of each step, the click of travelling, and the burst of
petals that plays again each time."""

import math

from files import asset, component
from paint import smooth
from sounds import MIXER, pluck

RATE = 22050


def paint_step(u, v):
    """A soft oval, darker towards its middle."""
    distance = math.hypot((u - 0.5) * 2.2, (v - 0.5) * 1.3)
    return 60, 45, 35, 200 * smooth(1.0, 0.6, distance)


def thud(seconds):
    """A low knock that dies at once."""
    for index in range(int(seconds * RATE)):
        time = index / RATE
        yield 0.4 * math.sin(math.tau * 90 * time) * math.exp(-time * 40)


def audio_item(clip, volume):
    sub_item = {"audioClip": asset(clip), "volume": 1, "pitch": 1, "randomPitch": 0.05}
    return component("AudioItem", subItems=[sub_item], volume=volume, outputAudioMixerGroup=MIXER)


def burst():
    system = component(
        "ParticleSystem",
        main={
            "playOnAwake": False,
            "startLifetime": {"mode": "TwoConstants", "constantMin": 0.6, "constantMax": 0.9},
            "startSpeed": {"mode": "TwoConstants", "constantMin": 1.5, "constantMax": 2.5},
            "startSize": {"x": {"mode": "TwoConstants", "constantMin": 0.1, "constantMax": 0.2}},
            "simulationSpace": "World",
        },
        emission={"rateOverTime": {"mode": "TwoConstants", "constantMin": 80, "constantMax": 80}},
        shape={"shapeType": "Sphere", "radius": 0.3},
    )
    renderer = component("ParticleSystemRenderer", materials=[asset("stage/looks/petal.mat")], maxParticleSize=0.05)
    sparks = {"name": "Sparks", "components": [system, renderer]}
    control = component("EffectControl", delay=0.1, duration=1.2, fadeout=0.9)
    return {"name": "Burst", "components": [control], "children": [sparks]}


def roots():
    footsteps = component("FootprintMesh", maxFootprints=64)
    steps = {"name": "Footsteps", "components": [component("MeshFilter"), component("MeshRenderer"), footsteps]}
    return [steps, burst()]


def write(source):
    source.png("stage/steps/step.png", 32, 32, paint_step)
    look = {"shader": asset("shaders/footprint.shader"), "textures": {"_MainTex": asset("stage/steps/step.png")}}
    source.json("stage/steps/step.mat", look)
    footprint = component("Footprint", material=asset("stage/steps/step.mat"), size=[0.16, 0.3], duration=4, fadeout=2)
    source.json("stage/steps/step.asset", footprint)
    # The clips of audio items lie in a bundle, unlike the sounds under audio/ that are served one by one.
    source.wav("stage/steps/step.wav", thud(0.12), RATE)
    source.wav("stage/steps/click.wav", (0.3 * sample for sample in pluck(880, 0.09)), RATE)
    source.json("stage/steps/walk.asset", audio_item("stage/steps/step.wav", 0.6))
    source.json("stage/steps/click.asset", audio_item("stage/steps/click.wav", 1))
