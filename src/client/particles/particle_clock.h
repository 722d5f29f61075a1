#pragma once

#include <cmath>

#include "base/enum_names.h"

namespace Lightfoot {

LIGHTFOOT_ENUM(ParticlePlayState, int, Stop, Waiting, Playing, Pause);

/// The remainder, with the sign of the time. An effect without a duration stays at its start.
inline float WrapParticleTime(float time, float duration) {
    return duration == 0 ? 0 : std::fmod(time, duration);
}

/// The time of a particle that waits, and then plays once or for ever.
struct ParticleClock {
    void UpdateTime(float deltaTime) {
        if (playState == ParticlePlayState::Playing) {
            passTime += deltaTime;
            if (passTime >= duration) {
                passTime = isLoop ? WrapParticleTime(passTime, duration) : duration;
                playState = isLoop ? ParticlePlayState::Playing : ParticlePlayState::Stop;
            }
        } else if (playState == ParticlePlayState::Waiting) {
            delayPassTime += deltaTime;
            playState = delayPassTime >= startDelay ? ParticlePlayState::Playing : ParticlePlayState::Waiting;
        }
    }

    float GetProgress() const { return duration == 0 ? 1 : passTime / duration; }
    ParticlePlayState GetPlayState() const { return playState; }

    bool isLoop = false;
    float duration = 20;
    float startTime = 0;
    float startDelay = 0;

    ParticlePlayState playState = ParticlePlayState::Stop;
    float delayPassTime = 0;
    float passTime = 0;
};

}  // namespace Lightfoot
