/*
 * Holds two independent helpers for cutscene templates. One polls a playing director each frame
 * and hands over to the next once the time is within a small tolerance of the duration. The other
 * swaps the global fog settings when enabled and puts the saved ones back when disabled.
 */
#include "client/actors/cutscenes/cg_companions.h"

#include "base/log.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot {
namespace {

/// How near its duration a director's time counts as its end.
constexpr double kEndTolerance = 0.0001;

}  // namespace

void CGNext::Update() {
    if (!current || !next || current->GetState() != PlayState::Playing) {
        return;
    }
    // With a duration of 5, a time of 4.99995 counts as the end, while 4.9998 does not.
    if (std::abs(current->GetTime() - current->GetDuration()) < kEndTolerance) {
        current->Stop();
        next->Play();
        Log::Info("Play: {0}", next->GetName());
    }
}

void CGNext::Fields(FieldArchive& archive) {
    archive.Value("current", current);
    archive.Value("next", next);
}

// The old values must be read before the new ones are written, or OnDisable would restore this
// fog. Where two of these overlap, they must be disabled in reverse order to get the first fog
// back.
void CGCameraFog::OnEnable() {
    RenderSettings& settings = RenderSettings::Get();
    oldColor = settings.fogColor;
    oldFogMode = settings.fogMode;
    oldStart = settings.fogStartDistance;
    oldEnd = settings.fogEndDistance;
    settings.fogColor = color;
    settings.fogMode = mode;
    settings.fogStartDistance = start;
    settings.fogEndDistance = end;
}

void CGCameraFog::OnDisable() {
    RenderSettings& settings = RenderSettings::Get();
    settings.fogColor = oldColor;
    settings.fogMode = oldFogMode;
    settings.fogStartDistance = oldStart;
    settings.fogEndDistance = oldEnd;
}

void CGCameraFog::Fields(FieldArchive& archive) {
    archive.Value("color", color);
    archive.Value("mode", mode);
    archive.Value("start", start);
    archive.Value("end", end);
}

}  // namespace Lightfoot
