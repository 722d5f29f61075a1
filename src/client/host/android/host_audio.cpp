/*
 * Drives the host's voice, playback and recording classes and hands their results to completions
 * held in file-wide slots. An operation with a completion fills its slot first and then calls the
 * host through a ListenedClass, which sets the listener beforehand. The answer comes back to one
 * of the three callback functions, which calls the slot. A slot holds one completion, so a newer
 * operation of the same kind also receives late answers to the older one.
 */
#include "client/host/android/host_audio.h"

namespace Lightfoot::Korbelt {
namespace {

/// A class of the host that is given its listener before the first call. The interface is named after the class.
class ListenedClass {
public:
    ListenedClass(std::string className, HostListener::Handler handler)
        : className(std::move(className)), handler(std::move(handler)) {}

    HostValue Call(std::string_view method, const HostArguments& arguments = {}) {
        HostApplication& host = HostApplication::Get();
        // Compares by address, so a change from the desktop to the Java host sets the listener
        // again, while further calls to the same host do not.
        if (listeningTo != &host) {
            host.CallStatic(className, "setListener", {HostListener::Create(className + "Listener", handler)});
            // Recorded only after setListener has returned; if that throws, the next call tries
            // again.
            listeningTo = &host;
        }
        return host.CallStatic(className, method, arguments);
    }

private:
    std::string className;
    HostListener::Handler handler;
    const HostApplication* listeningTo = nullptr;
};

/// Takes a copy, since the callback may start the next operation and so replace itself.
template <class Callback, class... Arguments>
void CallIfSet(Callback callback, Arguments... arguments) {
    // An empty completion is allowed and skipped. The slot itself is not cleared, so a repeated
    // callback calls the same completion again.
    if (callback) {
        callback(std::move(arguments)...);
    }
}

// The listeners' slots live for the process: an operation replaces a slot, and neither a stop nor a restart clears it.
AudioVoice::Completion initDelegate;
AudioVoice::Completion recorderDelegate;
AudioVoice::Completion playEndDelegate;
// Shared by initialising, stopping a recording and playing, so an error goes to whichever of them
// was started last.
AudioVoice::Completion errorDelegate;
// Kept because the completion expects the open ID, which is not taken from the host's
// initialisation answer.
std::string voiceOpenId;
std::function<void()> playerDelegate;
AudioRecorder::Completion plainRecorderDelegate;

void OnVoiceCallback(std::string_view method, const HostArguments& arguments) {
    if (method == "onInitCallback") {
        CallIfSet(initDelegate, arguments.at(0).As<bool>(), voiceOpenId, arguments.at(1).AsText());
    } else if (method == "onRecorderCallback") {
        CallIfSet(recorderDelegate, true, arguments.at(0).AsText(), arguments.at(1).AsText());
    } else if (method == "onPlayerCallback") {
        // The host's arguments are not read here; the completion always gets these fixed texts.
        CallIfSet(playEndDelegate, true, "0", "0");
    } else if (method == "onErrorCallback") {
        CallIfSet(errorDelegate, false, arguments.at(0).AsText(), arguments.at(1).AsText());
    }
}

// The method name is not looked at, so whatever call arrives on this listener counts as the end of
// playback.
void OnPlayerComplete(std::string_view, const HostArguments&) {
    CallIfSet(playerDelegate);
}

void OnRecorderComplete(std::string_view, const HostArguments& arguments) {
    // The second argument must be a 32-bit integer or null; another type, even a 64-bit one,
    // throws HostException.
    CallIfSet(plainRecorderDelegate, arguments.at(0).As<bool>(), arguments.at(1).As<int>(), arguments.at(2).AsText());
}

// Constructing these only stores the name and handler. The host is first touched in Call, so
// start-up does not depend on it being ready.
ListenedClass audioVoiceClass("com.korbelt.android.AudioVoice", OnVoiceCallback);
ListenedClass audioPlayerClass("com.korbelt.android.AudioPlayer", OnPlayerComplete);
ListenedClass audioRecorderClass("com.korbelt.android.AudioRecorder", OnRecorderComplete);

}  // namespace

void AudioVoice::InitFeesVoice(std::string appID, std::string appKey, std::string openID, std::string serverInfo,
                               int language, Completion complete) {
    // Copied before openID is moved into the arguments below.
    voiceOpenId = openID;
    // The completion goes into both slots, as success and failure arrive through different
    // callbacks. Both are filled before the host is called, so an early answer finds them.
    initDelegate = complete;
    errorDelegate = std::move(complete);
    audioVoiceClass.Call("initVoice",
                         {std::move(appID), std::move(appKey), std::move(openID), std::move(serverInfo), language});
}

// Takes no completion: the recording's result goes to the one given to StopRecorder. An error
// before that reaches the completion of the previous operation.
void AudioVoice::StartRecorder() {
    audioVoiceClass.Call("startRecorder");
}

bool AudioVoice::StartRecorder2() {
    return audioVoiceClass.Call("startRecorder2").As<bool>();
}

void AudioVoice::StopRecorder(Completion complete) {
    recorderDelegate = complete;
    errorDelegate = std::move(complete);
    audioVoiceClass.Call("stopRecorder");
}

void AudioVoice::StartPlay(std::string fileID, Completion complete) {
    playEndDelegate = complete;
    errorDelegate = std::move(complete);
    audioVoiceClass.Call("startPlay", {std::move(fileID)});
}

void AudioVoice::StopPlay() {
    audioVoiceClass.Call("stopPlay");
}

void AudioPlayer::Play(std::string uri, std::function<void()> complete) {
    playerDelegate = std::move(complete);
    audioPlayerClass.Call("play", {std::move(uri)});
}

void AudioPlayer::Stop() {
    audioPlayerClass.Call("stop");
}

// Start and StartRecorder share one slot, so either replaces the other's completion, and does so
// even when the host answers false.
bool AudioRecorder::Start(Completion complete) {
    plainRecorderDelegate = std::move(complete);
    return audioRecorderClass.Call("start").As<bool>();
}

// The host's text is returned straight from the call, with null kept apart from empty;
// StopRecorder below ignores the answer.
HostText AudioRecorder::Stop() {
    return audioRecorderClass.Call("stop").AsText();
}

bool AudioRecorder::StartRecorder(Completion complete) {
    plainRecorderDelegate = std::move(complete);
    return audioRecorderClass.Call("startRecorder").As<bool>();
}

void AudioRecorder::StopRecorder() {
    audioRecorderClass.Call("stopRecorder");
}

}  // namespace Lightfoot::Korbelt
