#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>

#include "base/arena.h"
#include "base/handle.h"
#include "engine/tween/ease.h"

namespace Vellum {

class Object;
struct TweenRecord;

LIGHTFOOT_ENUM(LoopType, int, Restart, Yoyo);

/// What tweens are selected by: an engine object, a pooled record, a number or a name. The empty key selects none.
using TweenKey = std::variant<std::monostate, Handle<Object>, Ref<Pooled>, int64_t, std::string>;

/// Names a running tween; Tweens makes them. Once the tween has ended, every operation does nothing, also when its
/// storage serves another tween. The setters return the tween, for chaining. Main thread only.
class Tween {
public:
    static constexpr int kEndless = -1;

    Tween() = default;

    /// True until it is killed, which by default it is when it completes.
    bool IsActive() const;
    bool IsPlaying() const;

    Tween SetEase(Ease ease) const;

    /// The number of passes in all, or kEndless. A yoyo plays every second pass backwards.
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;

    /// Makes it ignore the time scale.
    Tween SetUnscaledTime(bool isUnscaled = true) const;

    /// Rounds floats and vectors to whole numbers.
    Tween SetSnapping(bool snaps = true) const;

    /// A tween that is not killed on completion waits there, and can be played backwards.
    Tween SetAutoKill(bool kills) const;

    /// Target and id only serve to select tweens.
    Tween SetTarget(TweenKey target) const;
    Tween SetId(TweenKey id) const;

    /// Once the object is destroyed, the tween dies without completing.
    Tween SetOwner(const Handle<Object>& owner) const;

    /// Asked before every step; once it answers false, the tween dies without completing.
    Tween SetValidityCheck(std::function<bool()> isValid) const;

    /// Called after every step's setter.
    Tween OnUpdate(std::function<void()> callback) const;

    /// Called after the last step's update callback. Never for a tween that is only killed.
    Tween OnComplete(std::function<void()> callback) const;

    /// With `complete` it first jumps to its end and runs its callbacks, unless it is endless or there already.
    void Kill(bool complete = false) const;

    void PlayForward() const;

    /// Runs back to its start and waits there.
    void PlayBackwards() const;

    bool operator==(const Tween&) const = default;

private:
    friend class Tweens;
    friend struct std::hash<Tween>;

    explicit Tween(Ref<TweenRecord> record) : record(record) {}

    template <class Field, class Value>
    Tween Set(Field TweenRecord::* field, Value&& value) const;

    Ref<TweenRecord> record;
};

}  // namespace Vellum

template <>
struct std::hash<Vellum::Tween> {
    size_t operator()(const Vellum::Tween& tween) const noexcept {
        return std::hash<Base::Ref<Vellum::TweenRecord>>()(tween.record);
    }
};
