#include "client/korbelt/bindings.h"

#include <lua.hpp>

#include "client/korbelt/audio/audio_manager.h"
#include "client/korbelt/audio/audio_players.h"
#include "client/korbelt/effects/effect_control.h"
#include "client/korbelt/ui/colour_effects.h"
#include "client/korbelt/ui_name_table.h"
#include "engine/animation/animator/animator.h"
#include "engine/animation/clips/animation.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/game_object.h"
#include "script/script_registry.h"

namespace Lightfoot {

using Korbelt::UINameTable;

/// A name table's lookup reaches the scripts as a table of their own.
template <>
struct ScriptConvert<StringMap<Handle<GameObject>>> {
    static constexpr ScriptType kType{ScriptType::Kind::Table};

    static void Push(ScriptStack& stack, const StringMap<Handle<GameObject>>& lookup) {
        stack.PushTable(0);
        for (const auto& [name, widget] : lookup) {
            stack.Push(name);
            stack.Push(widget);
            lua_rawset(stack.GetLua(), -3);
        }
    }
};

namespace {

using BindPair = UINameTable::BindPair;

constexpr std::string_view kNameTableClass = "Korbelt.UINameTable";

void BindNameTable(ScriptRegistry& registry) {
    const auto copyPair = [](UINameTable& table, int index) {
        return std::make_shared<BindPair>(table.GetBindPair(index));
    };
    const auto splitPair = [](UINameTable& table, int index) {
        return std::tuple(table.GetBindPair(index).Name, table.GetBindPair(index).Widget);
    };
    registry.Class<UINameTable, Behaviour>(kNameTableClass)
        .Property("Lookup", &UINameTable::GetLookup)
        .Method("Add", &UINameTable::Add)
        .Method("GetCount", &UINameTable::GetCount)
        .Method("GetBindPair", copyPair)
        .Method("GetBindPair2", splitPair);
    registry.Extend<BindPair>().Field("Widget", &BindPair::Widget);
}

void BindEffectControl(ScriptRegistry& registry) {
    using Korbelt::EffectControl;
    registry.Enum<EffectControl::PlayState>("Korbelt.EffectControl.PlayState");
    registry.Class<EffectControl, Behaviour>("Korbelt.EffectControl")
        .Property("IsNoScalable", &EffectControl::IsNoScalable)
        .Property("IsLooping", &EffectControl::IsLooping, &EffectControl::SetLooping)
        .Property("IsPaused", &EffectControl::IsPaused)
        .Property("IsStopped", &EffectControl::IsStopped)
        .Property("Duration", &EffectControl::GetDuration, &EffectControl::SetDuration)
        .Property("Fadeout", &EffectControl::GetFadeout, &EffectControl::SetFadeout)
        .Property("PlaybackSpeed", &EffectControl::GetPlaybackSpeed, &EffectControl::SetPlaybackSpeed)
        .Property("ParticleSystems", &EffectControl::GetParticleSystems)
        .Property("Animators", &EffectControl::GetAnimators)
        .Property("Animations", &EffectControl::GetAnimations)
        .Event("FadeoutEvent", &EffectControl::FadeoutEvent)
        .Event("FinishEvent", &EffectControl::FinishEvent)
        .Method("Play", &EffectControl::Play)
        .Method("Pause", &EffectControl::Pause)
        .Method("Resume", &EffectControl::Resume)
        .Method("Stop", &EffectControl::Stop)
        .Method("Reset", &EffectControl::Reset)
        .Method("WaitFinsh", &EffectControl::WaitFinsh)
        .Method("WaitFadout", &EffectControl::WaitFadout);
}

void BindAudio(ScriptRegistry& registry) {
    using namespace Korbelt;
    using PlayAt = std::shared_ptr<IAudioPlayer> (*)(const Handle<AudioItem>&, Vector3);
    using PlayOn = std::shared_ptr<IAudioPlayer> (*)(const Handle<AudioItem>&, const Handle<Transform>&);
    using Play = std::shared_ptr<IAudioPlayer> (*)(const Handle<AudioItem>&);
    using ForgetItem = void (*)(const Handle<AudioItem>&);
    using ForgetItemAt = void (*)(const Handle<AudioItem>&, Vector3);
    using ForgetNames = void (*)(std::string_view, std::string_view);
    using ForgetNamesOn = void (*)(std::string_view, std::string_view, const Handle<Transform>&);
    registry.Enum<AudioItem::AudioPlayMode>("Korbelt.AudioItem.AudioPlayMode");
    registry.Enum<AudioGroup::EliminationMode>("Korbelt.AudioGroup.EliminationMode");
    registry.Class<IAudioPlayer>("Korbelt.IAudioPlayer")
        .Property("IsPlaying", &IAudioPlayer::IsPlaying)
        .Method("Stop", &IAudioPlayer::Stop);
    registry.Class<IAudioController, IAudioPlayer>("Korbelt.IAudioController")
        .Method("LeftTime", &IAudioController::LeftTime)
        .Method("SetPosition", &IAudioController::SetPosition)
        .Method("SetTransform", &IAudioController::SetTransform)
        .Method("Play", &IAudioController::Play)
        .Method("Update", &IAudioController::Update)
        .Method("FinshAudio", &IAudioController::FinshAudio);
    registry.Class<AudioSubItem>("Korbelt.AudioSubItem")
        .Property("Clip", &AudioSubItem::Clip)
        .Property("MixerGroup", &AudioSubItem::MixerGroup)
        .Property("Weight", &AudioSubItem::Weight)
        .Method("GetVolume", &AudioSubItem::GetVolume)
        .Method("GetPitch", &AudioSubItem::GetPitch)
        .Method("GetDelay", &AudioSubItem::GetDelay)
        .Method("GetStartAt", &AudioSubItem::GetStartAt)
        .Method("GetFadeInTime", &AudioSubItem::GetFadeInTime)
        .Method("GetFadeOutTime", &AudioSubItem::GetFadeOutTime);
    registry.Class<AudioItem, Asset>("Korbelt.AudioItem")
        .Method("Play", &AudioItem::Play)
        .Method("Reset", &AudioItem::Reset)
        .Method("IsValid", &AudioItem::IsValid)
        .Property("Delay", &AudioItem::GetDelay)
        .Property("PlayMode", &AudioItem::GetPlayMode)
        .Property("SubItems", &AudioItem::GetSubItems);
    registry.Class<AudioGroup, Asset>("Korbelt.AudioGroup");
    registry.Class<AudioSourcePool>("Korbelt.AudioSourcePool")
        .Constructor<Handle<Transform>, Handle<Transform>>()
        .Method("Allocate", &AudioSourcePool::Allocate)
        .Method("Free", &AudioSourcePool::Free);
    registry.Class<AudioManager, Behaviour>("Korbelt.AudioManager")
        .Static("Play", static_cast<Play>(&AudioManager::Play))
        .Static("Play", static_cast<PlayAt>(&AudioManager::Play))
        .Static("Play", static_cast<PlayOn>(&AudioManager::Play))
        .Static("PlayAndForget", static_cast<ForgetItem>(&AudioManager::PlayAndForget))
        .Static("PlayAndForget", static_cast<ForgetItemAt>(&AudioManager::PlayAndForget))
        .Static("PlayAndForget", static_cast<ForgetNames>(&AudioManager::PlayAndForget))
        .Static("PlayAndForget", static_cast<ForgetNamesOn>(&AudioManager::PlayAndForget))
        .Static("StopAll", &AudioManager::StopAll);
}

void BindGradient(ScriptRegistry& registry) {
    using Korbelt::UIGradient;
    registry.Class<UIGradient, Behaviour>("Korbelt.UIGradient")
        .Property("Color1", &UIGradient::GetColor1, &UIGradient::SetColor1)
        .Property("Color2", &UIGradient::GetColor2, &UIGradient::SetColor2);
}

}  // namespace

void BindNameLookup(ScriptRegistry& registry) {
    registry.Class<UINameTable>(kNameTableClass).Method("Find", &UINameTable::Find);
    registry.Class<BindPair>("Korbelt.UINameTable.BindPair").Field("Name", &BindPair::Name);
}

void BindKorbelt(ScriptRegistry& registry) {
    BindNameLookup(registry);
    BindNameTable(registry);
    BindEffectControl(registry);
    BindAudio(registry);
    BindGradient(registry);
    BindKorbeltListViews(registry);
    BindKorbeltInterface(registry);
}

}  // namespace Lightfoot
