/*
 * Runs a template's cutscene around its director. Awake finds the director, hooks up the buttons
 * and sizes the done flags; each Update then checks the play state, may start the closing fade and
 * runs the operations that are due. Operations are driven by the director's time, not by a clock
 * of their own, so a speed change or a jump moves them too. ButtonTime operations are the
 * exception: they act on a click. The remaining overrides are the steps by which CutsceneCore puts
 * actors in the place of placeholders and back.
 */
#include "client/actors/cutscenes/cg_controller.h"

#include "base/log.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "client/actors/cameras/camera_fade_in_and_out.h"
#include "engine/animation/animator/animator.h"
#include "engine/scene/field_archive.h"
#include "engine/tween/tweens.h"

namespace Lightfoot {
namespace {

constexpr float kDefaultClickEffectSeconds = 0.7f;
constexpr std::string_view kClickEffectName = "ClickEff";

/// The grow-in's start position, which must be three numbers.
std::optional<Vector3> ParseStart(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const std::vector<std::string_view> parts = Split(text, ',');
    // "1,2,3" gives a position, while "1,2" gives none, and GrowIn then leaves the object as it
    // is.
    if (parts.size() != 3) {
        return std::nullopt;
    }
    const std::optional<float> x = ParseFloat(parts[0]);
    const std::optional<float> y = ParseFloat(parts[1]);
    const std::optional<float> z = ParseFloat(parts[2]);
    if (!x || !y || !z) {
        return std::nullopt;
    }
    return Vector3{*x, *y, *z};
}

}  // namespace

void CGController::Awake() {
    director = GetOwner().GetComponentInChildren<PlayableDirector>();
    // Listeners hold a handle and test it, so a click that comes after the controller is gone does
    // nothing.
    const Handle<CGController> self(this);
    if (skinBtn) {
        skinBtn->onClick.Add([self] {
            if (self) {
                self->Skip();
            }
        });
    }
    ListenButtonTimes();
    // Sized only here. RunFrameOperas compares the two lengths before it touches a flag, which
    // keeps the index in range when scripts change the list.
    frameOperaActiveList.assign(frameOperaList.size(), false);
}

void CGController::ListenButtonTimes() {
    const Handle<CGController> self(this);
    for (const FrameOpera& opera : frameOperaList) {
        if (opera.operaType != FrameOperaType::ButtonTime || !opera.obj) {
            continue;
        }
        const Handle<Button> button = opera.obj->GetComponent<Button>();
        // Each button object gets one listener. If two ButtonTime operations share an object, the
        // first in the list sets its speed and effect time.
        if (!button || std::ranges::find(addClickBtnList, opera.obj) != addClickBtnList.end()) {
            continue;
        }
        addClickBtnList.push_back(opera.obj);
        // The operation is captured by value, so later changes to frameOperaList do not alter what
        // the click does.
        button->onClick.Add([self, opera] {
            if (self) {
                self->OnButtonTimeClick(opera);
            }
        });
    }
}

void CGController::OnButtonTimeClick(const FrameOpera& opera) {
    if (!opera.obj) {
        return;
    }
    // The effect is looked up under the button's parent, because the button object itself is
    // switched off below and would take a child effect with it.
    const Handle<Transform> parent = opera.obj->GetTransform()->GetParent();
    if (const Handle<Transform> found = parent ? parent->Find(kClickEffectName) : nullptr) {
        const Handle<GameObject> effect = found->GetGameObject();
        effect->SetActive(true);
        const float seconds = opera.btnEffTime == 0.0f ? kDefaultClickEffectSeconds : opera.btnEffTime;
        Tweens::DelayedCall(seconds, [effect] {
            if (effect) {
                effect->SetActive(false);
            }
        });
    }
    opera.obj->SetActive(false);
    SetTimeLineSpeed(opera.value);
}

void CGController::SetOperaBtnCallback(int index, Delegate<void(int)> action) {
    if (index < 0 || static_cast<size_t>(index) >= operaBtns.size() || !operaBtns[index]) {
        return;
    }
    // Listeners add up: a second call for the same index makes both actions run on a click.
    operaBtns[index]->onClick.Add([action = std::move(action), index] {
        if (action) {
            action(index);
        }
    });
}

void CGController::SetTimeLineSpeed(float speed) {
    Log::Info("[CGController] SetTimeLineSpeed {0}", speed);
    if (director) {
        director->SetSpeed(speed);
    }
}

void CGController::Update() {
    // A cutscene without a director has nothing to watch.
    if (!director) {
        return;
    }
    CheckPlayState();
    TryStartFade();
    RunFrameOperas();
}

void CGController::TryStartFade() {
    if (!needFadeOut || !director) {
        return;
    }
    const Handle<CameraFadeInAndOut> fade = CameraFadeInAndOut::GetInstance();
    // With a duration of 10 and a fade time of 1.5, the fade starts on the first frame at 8.5 or
    // later. Clearing needFadeOut keeps it to one start; without a fade instance the flag stays
    // set and the next frame tries again.
    if (fade && director->GetDuration() - director->GetTime() <= fade->time) {
        needFadeOut = false;
        fade->TriggerFade();
    }
}

void CGController::RunFrameOperas() {
    if (!director) {
        return;
    }
    // Every operation of the frame sees the time at which the frame began, even one after a callback that moved it.
    const double time = director->GetTime();
    // Scripts and the operations' callbacks may replace the list or end the cutscene, so it is read afresh each time.
    for (size_t index = 0; index < frameOperaList.size(); ++index) {
        if (!director || frameOperaList.size() != frameOperaActiveList.size()) {
            return;
        }
        // A copy, since a callback run by Act may replace the list while the operation is still in
        // use.
        const FrameOpera opera = frameOperaList[index];
        // An operation at 3 runs on the first frame at or after 3, say 3.02, and then rests. A
        // jump back to 1 clears its flag, so it runs again when 3 is passed once more.
        if (time < opera.frame) {
            frameOperaActiveList[index] = false;
        } else if (!frameOperaActiveList[index]) {
            // Set before Act, because GrowIn clears the flag again to be called on the next frame.
            // Setting it afterwards would stop a grow-in after one step.
            frameOperaActiveList[index] = true;
            Act(opera, index, time);
        }
    }
}

void CGController::Act(const FrameOpera& opera, size_t index, double time) {
    switch (opera.operaType) {
        case FrameOperaType::Time:
            director->SetSpeed(opera.value);
            break;
        case FrameOperaType::CallBack:
            // Held as a copy, so the action may replace frameOperaAction while it runs.
            if (const FrameOperaAction action = frameOperaAction) {
                action(time, ToInt(opera.value));
            }
            break;
        case FrameOperaType::ButtonTime:
            // Its button's listener does the work.
            break;
        case FrameOperaType::ActiveChange:
            if (opera.obj) {
                // Exactly 1 switches the object on; every other value switches it off.
                opera.obj->SetActive(opera.value == 1.0f);
            }
            break;
        case FrameOperaType::ControlSize:
            GrowIn(opera, index, time);
            break;
    }
}

void CGController::GrowIn(const FrameOpera& opera, size_t index, double time) {
    const std::optional<Vector3> start = ParseStart(opera.param2);
    if (!opera.obj || !start) {
        return;
    }
    const double end = opera.frame + opera.param1;
    if (time < end) {
        // It runs every frame until its end.
        frameOperaActiveList[index] = false;
    }
    const auto remaining = static_cast<float>(end - time);
    float scale = 1.0f;
    if (remaining > 0.0f) {
        // The scale rises linearly with time and is held at param3 from below. With frame 2,
        // param1 4, value 1 and param3 0.1, time 2.2 gives 0.05, raised to 0.1, and time 5 gives
        // 0.75. A param1 of 0 does not reach this division, as nothing remains then.
        scale = std::min(opera.value * (1.0f - remaining / opera.param1), opera.value);
        if (scale <= opera.param3) {
            scale = opera.param3;
        }
    }
    Transform& transform = *opera.obj->GetTransform();
    transform.SetLocalScale({scale, scale, scale});
    const float away = 1.0f - scale;
    // The start offset shrinks as the scale nears 1. With start "4,0,8" and param4 0, a scale of
    // 0.25 gives the position 3, 0.25, 6, and a scale of 1 gives 0, 1, 0.
    transform.SetLocalPosition({start->x * away, opera.param4 + scale + start->y * away, start->z * away});
}

void CGController::AddAnimator(GameObject& actor) {
    actor.GetOrAddComponent<Animator>();
}

void CGController::TakePlaceOf(GameObject& placeholder, GameObject& actor) {
    const Handle<AttachTransform> follower = placeholder.GetComponent<AttachTransform>();
    // An actor that already has a follower keeps its own settings; otherwise it takes over the
    // placeholder's target and offsets, so it is attached at the same spot.
    if (follower && !actor.GetComponent<AttachTransform>()) {
        const Handle<AttachTransform> own = actor.AddComponent<AttachTransform>();
        own->target = follower->target;
        own->offset = follower->offset;
        own->rotation = follower->rotation;
    }
    placeholder.SetActive(false);
    actor.SetActive(true);
}

// The visitor gets the stored target by reference and can redirect it in place. Followers that are
// gone or have no target are skipped.
void CGController::ForEachFollowerTarget(const std::function<void(Handle<Transform>&)>& visit) {
    for (const Handle<AttachTransform>& follower : roleEffcts) {
        if (follower && follower->target) {
            visit(follower->target);
        }
    }
}

bool CGController::PutBack(GameObject& actor) {
    actor.SetActive(true);
    if (const Handle<AttachTransform> follower = actor.GetComponent<AttachTransform>()) {
        Object::Destroy(Handle<Object>(follower));
    }
    return true;
}

void Fields(FieldArchive& archive, CGController::FrameOpera& opera) {
    archive.Value("frame", opera.frame);
    archive.Value("operaType", opera.operaType);
    archive.Value("value", opera.value);
    archive.Value("param1", opera.param1);
    archive.Value("param2", opera.param2);
    archive.Value("param3", opera.param3);
    archive.Value("param4", opera.param4);
    archive.Value("btnEffTime", opera.btnEffTime);
    archive.Value("obj", opera.obj);
}

// The done flags and the list of hooked buttons are not stored, as Awake builds them from
// frameOperaList. The director is not stored either and is searched for there.
void CGController::Fields(FieldArchive& archive) {
    archive.Value("skinBtn", skinBtn);
    archive.Value("operaBtns", operaBtns);
    archive.Value("frameOperaList", frameOperaList);
    archive.Value("roleEffcts", roleEffcts);
    archive.Value("needFadeOut", needFadeOut);
}

}  // namespace Lightfoot
