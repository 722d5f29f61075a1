/*
 * Turns calls on a tween handle into changes of the record behind it. The setters share one
 * template, which writes a single field if the reference still leads to a record and hands back
 * the same handle, so a chain on an ended tween runs through without effect. The record acts on
 * the new values when it is next stepped.
 */
#include "engine/tween/tween.h"

#include "engine/tween/tween_record.h"

namespace Vellum {

template <class Field, class Value>
Tween Tween::Set(Field TweenRecord::* field, Value&& value) const {
    if (record) {
        (*record).*field = std::forward<Value>(value);
    }
    return *this;
}

bool Tween::IsActive() const {
    return static_cast<bool>(record);
}

bool Tween::IsPlaying() const {
    return record && record->isPlaying;
}

Tween Tween::SetEase(Ease ease) const {
    return Set(&TweenRecord::ease, ease);
}

Tween Tween::SetLoops(int count, LoopType type) const {
    // A negative count means endless and 0 is raised to 1: -5 is stored as kEndless, 0 as 1, 3 as
    // 3.
    return Set(&TweenRecord::loops, count < 0 ? kEndless : std::max(count, 1)).Set(&TweenRecord::loopType, type);
}

Tween Tween::SetUnscaledTime(bool isUnscaled) const {
    return Set(&TweenRecord::isUnscaled, isUnscaled);
}

Tween Tween::SetSnapping(bool snaps) const {
    return Set(&TweenRecord::snaps, snaps);
}

Tween Tween::SetAutoKill(bool kills) const {
    return Set(&TweenRecord::autoKills, kills);
}

Tween Tween::SetTarget(TweenKey target) const {
    return Set(&TweenRecord::target, std::move(target));
}

Tween Tween::SetId(TweenKey id) const {
    return Set(&TweenRecord::id, std::move(id));
}

Tween Tween::SetOwner(const Handle<Object>& owner) const {
    return Set(&TweenRecord::owner, owner);
}

Tween Tween::SetValidityCheck(std::function<bool()> isValid) const {
    return Set(&TweenRecord::isValid, std::move(isValid));
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
    return Set(&TweenRecord::onUpdate, std::move(callback));
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    return Set(&TweenRecord::onComplete, std::move(callback));
}

void Tween::Kill(bool complete) const {
    if (record) {
        record->Kill(complete);
    }
}

void Tween::PlayForward() const {
    if (record) {
        record->isBackwards = false;
        // A completed tween stays stopped at its end, so playing it forward again does not repeat
        // the completion.
        record->isPlaying = !record->isComplete;
    }
}

void Tween::PlayBackwards() const {
    // Playing is set even at the start, where the next step finds position 0 and stops it again.
    Set(&TweenRecord::isBackwards, true).Set(&TweenRecord::isPlaying, true);
}

}  // namespace Vellum
