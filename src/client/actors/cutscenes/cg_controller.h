#pragma once

#include <string>

#include "client/actors/cutscenes/cutscene_core.h"
#include "client/actors/motion/rotation.h"
#include "engine/ui/widgets/selectable.h"

namespace Lightfoot {

/// Plays the cutscene of an engine template: its first director, the actors that scripts bind to its tracks, a skip
/// button, buttons for the scripts, and timed operations on the timeline that the template lists. It may start the
/// camera fade as the end nears. Main thread only.
class CGController final : public Behaviour, public CutsceneCore {
    VELLUM_CLASS(CGController, Behaviour)
public:
    LIGHTFOOT_MEMBER_ENUM(FrameOperaType, int, Time = 0, CallBack = 1, ButtonTime = 2, ActiveChange = 3,
                          ControlSize = 4);

    /// One operation at a time on the timeline.
    struct FrameOpera {
        /// Seconds of timeline time.
        double frame = 0.0;
        FrameOperaType operaType = FrameOperaType::Time;
        /// A speed, a callback value, 1 for active, or a target scale.
        float value = 0.0f;
        /// The grow-in's seconds.
        float param1 = 0.0f;
        /// The grow-in's start position, as "X,Y,Z".
        std::string param2;
        /// The grow-in's smallest scale.
        float param3 = 0.0f;
        /// The grow-in's height above its start.
        float param4 = 0.0f;
        /// Seconds that the click effect stays; 0 is 0.7.
        float btnEffTime = 0.0f;
        Handle<GameObject> obj;
    };

    using FrameOperaAction = Delegate<void(double time, int value)>;

    /// Calls the action with the index on each click of that button, beside its other listeners.
    void SetOperaBtnCallback(int index, Delegate<void(int)> action);
    void AddFrameOperaCallBack(FrameOperaAction action) { frameOperaAction = std::move(action); }

    /// Of the root of the director's graph, which Play sets back to 1.
    void SetTimeLineSpeed(float speed);

    const Handle<Button>& GetSkinBtn() const { return skinBtn; }

    Handle<Button> skinBtn;
    std::vector<Handle<Button>> operaBtns;

    /// The operations are run only while the list keeps the length that it had when the behaviour was created.
    std::vector<FrameOpera> frameOperaList;

    /// Effect followers whose targets are bones of the placeholders.
    std::vector<Handle<AttachTransform>> roleEffcts;
    bool needFadeOut = false;
    FrameOperaAction frameOperaAction;

private:
    void Awake() override;
    void Update() override;
    void Fields(FieldArchive& archive) override;

    void ListenButtonTimes();
    void OnButtonTimeClick(const FrameOpera& opera);
    void TryStartFade();
    void RunFrameOperas();
    void Act(const FrameOpera& opera, size_t index, double time);
    void GrowIn(const FrameOpera& opera, size_t index, double time);

    bool CanBind(GameObject&) const override { return true; }
    void AddAnimator(GameObject& actor) override;
    void TakePlaceOf(GameObject& placeholder, GameObject& actor) override;
    void ForEachFollowerTarget(const std::function<void(Handle<Transform>&)>& visit) override;
    bool PutBack(GameObject& actor) override;
    void ClearOperaButtons() override { operaBtns.clear(); }
    void OnCleared() override { addClickBtnList.clear(); }

    /// A done flag for each operation; a jump back before an operation arms it again.
    std::vector<bool> frameOperaActiveList;
    std::vector<Handle<GameObject>> addClickBtnList;
};

void Fields(FieldArchive& archive, CGController::FrameOpera& opera);

}  // namespace Lightfoot
