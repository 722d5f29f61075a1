/*
 * Connects interface nodes to the motion, timer and sampler objects that do the actual work.
 * Pooled records are read into those objects, enabling registers the component with a runner, and
 * the runner's callbacks then step them. The two tween kinds each pass a static shared state to
 * their motions, which keeps the tweens of one kind in step.
 */
#include "client/actors/motion/rgui_tweens.h"

#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "engine/scene/time.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, FloatTweenItem& item) {
    archive.Value("distance", item.distance);
    archive.Value("text_length_move", item.text_length_move);
    archive.Value("is_hor", item.is_hor);
    archive.Value("zh", item.zh);
    archive.Value("th", item.th);
    archive.Value("id", item.id);
    archive.Value("en", item.en);
    archive.Value("adaptationWidthOrHeightMove", item.adaptationWidthOrHeightMove);
    // The member is an int, but it is archived as a byte, so larger values don't fit the record.
    archive.Value("extendedWidthOrHeight", item.extendedWidthOrHeight, kAsByte);
}

void Fields(RGUIArchive& archive, DelaySetDisactiveItem& item) {
    archive.Value("delayTime", item.delayTime);
}

void Fields(RGUIArchive& archive, FPSSamplerItem& item) {
    archive.Value("samplePeriod", item.samplePeriod);
    archive.Value("thresholdDeltaTime", item.thresholdDeltaTime);
}

void RGUIFloatTween::GetInspectorInfo(float& distance, bool& is_hor, float& move_time, float& text_length_move) const {
    distance = motion.settings.distance;
    is_hor = motion.settings.is_hor;
    // This one comes from the motion itself, not from its settings, and has no counterpart in the
    // pooled record.
    move_time = motion.move_time;
    text_length_move = motion.settings.text_length_move;
}

void RGUIFloatTween::ReadInPool(int index) {
    const auto& item = GetItem<FloatTweenItem>(index);
    // The record and the settings are separate types, so a new field has to be added to both, to
    // Fields and to this copy.
    Korbelt::FloatTweenSettings& settings = motion.settings;
    settings.distance = item.distance;
    settings.text_length_move = item.text_length_move;
    settings.is_hor = item.is_hor;
    settings.zh = item.zh;
    settings.th = item.th;
    settings.id = item.id;
    settings.en = item.en;
    settings.adaptationWidthOrHeightMove = item.adaptationWidthOrHeightMove;
    settings.extendedWidthOrHeight = item.extendedWidthOrHeight;
}

void RGUIFloatTween::OnAwakeInNodeTree() {
    // A node without a rectangle is skipped, and its motion never gets an element to move.
    if (node->rectTransform) {
        motion.Awake(*node->rectTransform);
    }
}

void RGUIFloatTween::OnEnableInNodeTree() {
    RGUIRunners::AddUpdate(this);
    motion.Enable(shared);
}

void RGUIFloatTween::OnDisableInNodeTree() {
    RGUIRunners::RemoveUpdate(this);
    motion.Disable();
}

void RGUIRotateFloatTween::OnAwakeInNodeTree() {
    motion.Awake(*node->transform);
}

void RGUIRotateFloatTween::OnUpdate() {
    motion.Update(shared, *node->transform);
}

void RGUIRotateFloatTween::OnEnableInNodeTree() {
    RGUIRunners::AddUpdate(this);
    motion.Enable(shared);
}

void RGUIRotateFloatTween::OnDisableInNodeTree() {
    RGUIRunners::RemoveUpdate(this);
    motion.Disable(shared);
}

void RGUIDelaySetDisactive::OnEnableInNodeTree() {
    // Arming comes before registration, so that no update can test a deadline left from an earlier
    // enabling.
    timer.Arm();
    RGUIRunners::AddUpdate(this);
}

void RGUIDelaySetDisactive::OnDisableInNodeTree() {
    RGUIRunners::RemoveUpdate(this);
}

void RGUIDelaySetDisactive::OnUpdate() {
    if (timer.IsDue()) {
        node->SetGoActive(false);
    }
}

void RGUIFPSSampler::ReadInPool(int index) {
    const auto& item = GetItem<FPSSamplerItem>(index);
    sampler.samplePeriod = item.samplePeriod;
    sampler.thresholdDeltaTime = item.thresholdDeltaTime;
}

void RGUIFPSSampler::OnEnableInNodeTree() {
    RGUIRunners::AddLateUpdate(this, 1);
}

void RGUIFPSSampler::OnDisableInNodeTree() {
    RGUIRunners::RemoveLateUpdate(this);
}

void RGUIFPSSampler::OnLateUpdate() {
    // Unscaled time keeps the measured rate independent of slow motion or a paused time scale.
    const int rate = sampler.Sample(Time::GetUnscaledDeltaTime());
    // A negative rate means that there is no reading to pass on in this frame; zero is a valid
    // reading and is sent.
    if (rate >= 0 && !FPSEvent.IsEmpty()) {
        FPSEvent.Invoke(rate);
    }
}

}  // namespace Lightfoot
