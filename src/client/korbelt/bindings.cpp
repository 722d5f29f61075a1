/*
 * Opens the client's name tables, effects, sounds, gradients and footprints to the scripts.
 * BindKorbelt passes one registry to a function for each area, which enters its classes with
 * chained calls; a Describe documents the entry before it. The quoted strings are the names on the
 * script side, so changing one breaks the scripts that use it, while a C++ method can be renamed
 * behind it. The name table is entered in two parts, whose order counts.
 */
#include "client/korbelt/bindings.h"

#include <lua.hpp>

#include "client/korbelt/audio/audio_manager.h"
#include "client/korbelt/audio/audio_players.h"
#include "client/korbelt/effects/effect_control.h"
#include "client/korbelt/scene/footprints.h"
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
    // The specialisation stands ahead of the binding of Lookup, because C++ does not allow a
    // template to be specialised after a use that has already instantiated it. It has no way to
    // read a map back from a script.
    static constexpr ScriptType kType{ScriptType::Kind::Table};

    // Each call fills a new table, so a script's changes to it leave the native map alone. As that
    // costs a pass over the whole map, a script with many names to look up should keep the table.
    static void Push(ScriptStack& stack, const StringMap<Handle<GameObject>>& lookup) {
        stack.PushTable(0);
        for (const auto& [name, widget] : lookup) {
            stack.Push(name);
            stack.Push(widget);
            // Here the table lies at -3, the name at -2 and the object at -1. The call pops the
            // last two, so the table is on top again for the next round and, in the end, as the
            // result. An object pushed as nil leaves its name out, since a Lua table keeps no nil
            // values.
            lua_rawset(stack.GetLua(), -3);
        }
    }
};

namespace {

using BindPair = UINameTable::BindPair;

// Both functions that enter UINameTable use this constant, so the two calls cannot drift apart and
// name different classes.
constexpr std::string_view kNameTableClass = "Korbelt.UINameTable";

void BindNameTable(ScriptRegistry& registry) {
    // The pair is copied into an object of its own, so it stays valid when the table's list
    // changes or goes, and a Widget set on the copy does not reach the table.
    const auto copyPair = [](UINameTable& table, int index) {
        return std::make_shared<BindPair>(table.GetBindPair(index));
    };
    // The tuple deduces plain value types, so it holds copies rather than references into the
    // table. Its two parts become two script results, with no pair object made.
    const auto splitPair = [](UINameTable& table, int index) {
        return std::tuple(table.GetBindPair(index).Name, table.GetBindPair(index).Widget);
    };
    // In BindKorbelt's order the class already has Find. This call names it again, now with its
    // Behaviour base, and adds the other members.
    registry.Class<UINameTable, Behaviour>(kNameTableClass)
        .Describe("Finds the objects of an interface template by name, wherever they lie in its tree.")
        .Property("Lookup", &UINameTable::GetLookup)
        .Describe(
            "a table from each name to its object, built on first use; a name that the template repeats is an error "
            "then.")
        .Method("Add", &UINameTable::Add)
        .Describe("adds an object under a name; false, and no change, when the name is taken.")
        .Method("GetCount", &UINameTable::GetCount)
        .Describe("how many names the table holds.")
        .Method("GetBindPair", copyPair)
        .Describe("a copy of the name and object at an index from 0; an error outside the list.")
        .Method("GetBindPair2", splitPair)
        .Describe("the name and the object at an index from 0, as two results; an error outside the list.");
    registry.Extend<BindPair>().Field("Widget", &BindPair::Widget).Describe("the object of the pair.");
}

// With the defaults described here, a play that does not loop stops after 5 seconds and raises
// FadeoutEvent, then FinishEvent about 1 second later. Reset drops the listeners of both, so a
// script that reuses an effect has to add them after Reset, not before.
void BindEffectControl(ScriptRegistry& registry) {
    using Korbelt::EffectControl;
    registry.Class<EffectControl, Behaviour>("Korbelt.EffectControl")
        .Describe(
            "Plays the particle systems, animators and clip players of an effect's tree together: waits for its delay, "
            "runs for its duration unless it loops, then lets the particles out fade.")
        .Property("IsNoScalable", &EffectControl::IsNoScalable)
        .Describe("the template's flag that the effect is not to be scaled; this component does not act on it.")
        .Property("IsLooping", &EffectControl::IsLooping, &EffectControl::SetLooping)
        .Describe("whether the effect plays until it is stopped rather than for its duration.")
        .Property("IsPaused", &EffectControl::IsPaused)
        .Describe("whether the effect is paused.")
        .Property("IsStopped", &EffectControl::IsStopped)
        .Describe("whether the effect has stopped and faded out, or never played.")
        .Property("Duration", &EffectControl::GetDuration, &EffectControl::SetDuration)
        .Describe("how long a play lasts before it stops, in seconds, 5 by default; a looping effect ignores it.")
        .Property("Fadeout", &EffectControl::GetFadeout, &EffectControl::SetFadeout)
        .Describe("the seconds that particles already out are given to die after a stop, 1 by default.")
        .Property("PlaybackSpeed", &EffectControl::GetPlaybackSpeed, &EffectControl::SetPlaybackSpeed)
        .Describe("a factor on the speed of every particle system and animator of the tree, 1 by default.")
        .Property("ParticleSystems", &EffectControl::GetParticleSystems)
        .Describe("the particle systems of the tree, inactive ones included, as they were at the first ask.")
        .Property("Animators", &EffectControl::GetAnimators)
        .Describe("the animators of the tree, inactive ones included, as they were at the first ask.")
        .Property("Animations", &EffectControl::GetAnimations)
        .Describe("the clip players of the tree, inactive ones included, as they were at the first ask.")
        .Event("FadeoutEvent", &EffectControl::FadeoutEvent)
        .Describe("raised as the effect stops and its particles begin to fade.")
        .Event("FinishEvent", &EffectControl::FinishEvent)
        .Describe("raised as the effect has finished fading out.")
        .Method("Play", &EffectControl::Play)
        .Describe(
            "starts the effect after its delay; one that is playing is stopped first, and the timer does not rewind "
            "without Reset.")
        .Method("Pause", &EffectControl::Pause)
        .Describe("freezes a playing effect where it is.")
        .Method("Resume", &EffectControl::Resume)
        .Describe("goes on after a pause.")
        .Method("Stop", &EffectControl::Stop)
        .Describe("stops emitting and lets the particles out fade for the fade-out time.")
        .Method("Reset", &EffectControl::Reset)
        .Describe("puts the effect back to stopped at time 0, and drops the listeners of both events.")
        .Method("WaitFinsh", &EffectControl::WaitFinsh)
        .Describe("a function called once the effect has faded out, in place of every earlier one.")
        .Method("WaitFadout", &EffectControl::WaitFadout)
        .Describe("a function called as the effect stops, in place of every earlier one.");
}

// The aliases spell out function pointer types, because the address of an overloaded name such as
// AudioManager::Play is ambiguous until a cast picks one form. The PlayAndForget forms that take
// an AssetID are not entered; scripts name an asset by its bundle and asset strings.
void BindAudio(ScriptRegistry& registry) {
    using namespace Korbelt;
    using PlayAt = std::shared_ptr<IAudioPlayer> (*)(const Handle<AudioItem>&, Vector3);
    using PlayOn = std::shared_ptr<IAudioPlayer> (*)(const Handle<AudioItem>&, const Handle<Transform>&);
    using Play = std::shared_ptr<IAudioPlayer> (*)(const Handle<AudioItem>&);
    using ForgetItem = void (*)(const Handle<AudioItem>&);
    using ForgetItemAt = void (*)(const Handle<AudioItem>&, Vector3);
    using ForgetNames = void (*)(std::string_view, std::string_view);
    using ForgetNamesOn = void (*)(std::string_view, std::string_view, const Handle<Transform>&);
    registry.Enum<AudioItem::AudioPlayMode>("Korbelt.AudioItem.AudioPlayMode")
        .Describe(
            "How a play of an audio item picks its sub-items: in sequence, shuffled or at random, once or in a loop.");
    // The type that AudioManager's Play returns: it can be asked and stopped, while the manager
    // takes the steps of each frame. For a sequence, IsPlaying stays true between clips until Stop
    // is called.
    registry.Class<IAudioPlayer>("Korbelt.IAudioPlayer")
        .Describe("What a play of a sound gives back.")
        .Property("IsPlaying", &IAudioPlayer::IsPlaying)
        .Describe("whether it still sounds.")
        .Method("Stop", &IAudioPlayer::Stop)
        .Describe("fades the sound out when it has a fade-out time, else stops it at once.");
    // A controller taken straight from AudioItem's Play is not on the manager's list, so the
    // script takes over the manager's part: place it, call Play, call Update each frame while
    // IsPlaying holds, then FinshAudio once. Without that last call the source stays out of the
    // pool and the item's playing count stays up; a second call would free the same source twice.
    registry.Class<IAudioController, IAudioPlayer>("Korbelt.IAudioController")
        .Describe(
            "One play of an audio item on a pooled source; a refused play gives a silent one that is harmless to call.")
        .Method("LeftTime", &IAudioController::LeftTime)
        .Describe("the seconds left of the present clip; 0 once stopped.")
        .Method("SetPosition", &IAudioController::SetPosition)
        .Describe("puts the sound at a world position.")
        .Method("SetTransform", &IAudioController::SetTransform)
        .Describe("a transform that the sound follows while it plays, or nil for none.")
        .Method("Play", &IAudioController::Play)
        .Describe("starts the sound after its delay.")
        .Method("Update", &IAudioController::Update)
        .Describe("one frame's step of the fades and the delay; its owner calls it while the sound plays.")
        .Method("FinshAudio", &IAudioController::FinshAudio)
        .Describe("gives the source back once the sound has fallen silent, and lowers its item's and group's counts.");
    // A script that calls GetDelay gets a fresh draw, not the delay of a play under way. The
    // controllers draw as they prepare a sub-item, so a sequence draws anew on every round.
    registry.Class<AudioSubItem>("Korbelt.AudioSubItem")
        .Describe("One sound of an audio item with its own settings; each Get draws its own spread.")
        .Property("Clip", &AudioSubItem::Clip)
        .Describe("the clip that it plays.")
        .Property("MixerGroup", &AudioSubItem::MixerGroup)
        .Describe("the mixer group that it plays through, or nil for the item's.")
        .Property("Weight", &AudioSubItem::Weight)
        .Describe("its weight when the item picks at random.")
        .Method("GetVolume", &AudioSubItem::GetVolume)
        .Describe("the volume, with a random spread around the authored value.")
        .Method("GetPitch", &AudioSubItem::GetPitch)
        .Describe("the pitch, with a random spread around the authored value.")
        .Method("GetDelay", &AudioSubItem::GetDelay)
        .Describe("the seconds before it starts, with a random spread.")
        .Method("GetStartAt", &AudioSubItem::GetStartAt)
        .Describe("the seconds into the clip at which it starts, with a random spread.")
        .Method("GetFadeInTime", &AudioSubItem::GetFadeInTime)
        .Describe("the seconds of its fade in.")
        .Method("GetFadeOutTime", &AudioSubItem::GetFadeOutTime)
        .Describe("the seconds of its fade out.");
    // Play takes the pool as an argument, so a script can bring its own. AudioManager's StopAll
    // does not reach sounds started that way.
    registry.Class<AudioItem, Asset>("Korbelt.AudioItem")
        .Describe(
            "A sound effect as authored: sub-items, how a play picks among them, and how often and how many at once it "
            "may play.")
        .Method("Play", &AudioItem::Play)
        .Describe(
            "a prepared, silent controller with sources from a pool, or a silent one when the item refuses or has "
            "nothing to play.")
        .Method("Reset", &AudioItem::Reset)
        .Describe("starts the picking and the counts of the item again.")
        .Method("IsValid", &AudioItem::IsValid)
        .Describe("false when a sub-item has no clip.")
        .Property("Delay", &AudioItem::GetDelay)
        .Describe("the seconds before each play of the item starts.")
        .Property("PlayMode", &AudioItem::GetPlayMode)
        .Describe("how a play picks its sub-items.")
        .Property("SubItems", &AudioItem::GetSubItems)
        .Describe("the item's sounds.");
    registry.Class<AudioGroup, Asset>("Korbelt.AudioGroup")
        .Describe(
            "A limit on sounds that several audio items share; when full it refuses a new sound, or stops the one with "
            "least time left.");
    // Both constructor arguments have the same type, so nothing catches a swap: the first root
    // takes the sources in use, the second the free ones. After Free a script must drop its
    // handle, as a later Allocate may lend the same source to another sound.
    registry.Class<AudioSourcePool>("Korbelt.AudioSourcePool")
        .Describe(
            "Reuses the objects that carry audio sources: those in use under one root, the free ones, inactive, under "
            "the other.")
        .Constructor<Handle<Transform>, Handle<Transform>>()
        .Describe("a new, empty pool over the root for sources in use and the root for free ones.")
        .Method("Allocate", &AudioSourcePool::Allocate)
        .Describe(
            "an active source under the root for sources in use, named as given; the last freed is the first reused.")
        .Method("Free", &AudioSourcePool::Free)
        .Describe("switches a source off and puts it back under the root for free ones.");
    // The entries are static, so scripts need no instance of the manager. The Describe after the
    // first Play covers all three forms, and likewise for PlayAndForget.
    registry.Class<AudioManager, Behaviour>("Korbelt.AudioManager")
        .Describe("Plays audio items and keeps their plays going; made at its first use, it survives scene loads.")
        .Static("Play", static_cast<Play>(&AudioManager::Play))
        .Describe(
            "plays an audio item, at a world position or following a transform if given, and returns the play; a "
            "silent one when the item is nil or refuses.")
        .Static("Play", static_cast<PlayAt>(&AudioManager::Play))
        .Static("Play", static_cast<PlayOn>(&AudioManager::Play))
        .Static("PlayAndForget", static_cast<ForgetItem>(&AudioManager::PlayAndForget))
        .Describe("does nothing.")
        .Static("PlayAndForget", static_cast<ForgetItemAt>(&AudioManager::PlayAndForget))
        .Static("PlayAndForget", static_cast<ForgetNames>(&AudioManager::PlayAndForget))
        .Static("PlayAndForget", static_cast<ForgetNamesOn>(&AudioManager::PlayAndForget))
        .Static("StopAll", &AudioManager::StopAll)
        .Describe("stops every play, each fading out if it has a fade-out time.");
}

void BindGradient(ScriptRegistry& registry) {
    using Korbelt::UIGradient;
    // Scripts set the colours through the setters, not as bare fields. Which of the described
    // areas the gradient covers has no entry here.
    registry.Class<UIGradient, Behaviour>("Korbelt.UIGradient")
        .Describe(
            "Colours an interface graphic with two colours over its rect, its vertices' bounds, or inside every "
            "character or piece.")
        .Property("Color1", &UIGradient::GetColor1, &UIGradient::SetColor1)
        .Describe("the first colour, white by default.")
        .Property("Color2", &UIGradient::GetColor2, &UIGradient::SetColor2)
        .Describe("the second colour, black by default.");
}

void BindFootprints(ScriptRegistry& registry) {
    using Korbelt::Footprint;
    using Korbelt::FootprintMesh;
    registry.Class<Footprint, Asset>("Korbelt.Footprint")
        .Describe("One kind of footprint decal: its look, size and how long it lasts.");
    // Initialize has to come before the first AddFootprint, since it makes the room. With room for
    // 3 footprints, a fourth takes the place of the first in the ring.
    registry.Class<FootprintMesh, Behaviour>("Korbelt.FootprintMesh")
        .Describe(
            "Keeps the latest footprints in one mesh, as a ring whose newest overwrites its oldest; it needs a mesh "
            "filter and renderer on its object.")
        .Method("Initialize", &FootprintMesh::Initialize)
        .Describe("makes room for a number of footprints drawn with a material; below 1, none is ever added.")
        .Method("AddFootprint", &FootprintMesh::AddFootprint)
        .Describe("adds a footprint of a kind at a world position, with unit forward and right vectors.");
}

}  // namespace

// Unlike the functions above, this one stands outside the unnamed namespace, so other code can
// enter the lookup by name without the rest. It gives UINameTable no base class; BindNameTable
// does.
void BindNameLookup(ScriptRegistry& registry) {
    registry.Class<UINameTable>(kNameTableClass)
        .Describe("Finds the objects of an interface template by name, wherever they lie in its tree.")
        .Method("Find", &UINameTable::Find)
        .Describe("the object of a name, case counting, or nil.");
    registry.Class<BindPair>("Korbelt.UINameTable.BindPair")
        .Describe("A name of an interface template with its object.")
        .Field("Name", &BindPair::Name)
        .Describe("the name.");
}

void BindKorbelt(ScriptRegistry& registry) {
    // Has to run before BindNameTable, which extends the pair class entered here with its Widget.
    BindNameLookup(registry);
    BindNameTable(registry);
    BindEffectControl(registry);
    BindAudio(registry);
    BindGradient(registry);
    BindKorbeltListViews(registry);
    BindKorbeltInterface(registry);
    BindFootprints(registry);
}

}  // namespace Lightfoot
