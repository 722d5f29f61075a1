#pragma once

#include "client/host/android/host_application.h"

// The host application's voice messages, player and recorder. The host does not say which call an answer belongs to,
// so an answer goes to the latest call that can get it. Calls and callbacks are on the main thread.

namespace Lightfoot::Korbelt {

class AudioVoice {
public:
    /// An error of the host gives (false, its code, its message).
    using Completion = std::function<void(bool isSuccess, HostText first, HostText second)>;

    /// Completes with (success, openID, message).
    static void InitFeesVoice(std::string appID, std::string appKey, std::string openID, std::string serverInfo,
                              int language, Completion complete);
    static void StartRecorder();
    static bool StartRecorder2();

    /// Completes with (true, the message's file id, a text of the host).
    static void StopRecorder(Completion complete);

    /// Completes with (true, "0", "0").
    static void StartPlay(std::string fileID, Completion complete);
    static void StopPlay();
};

class AudioPlayer {
public:
    static void Play(std::string uri, std::function<void()> complete);
    static void Stop();
};

class AudioRecorder {
public:
    using Completion = std::function<void(bool status, int error, HostText message)>;

    static bool Start(Completion complete);
    static HostText Stop();
    static bool StartRecorder(Completion complete);
    static void StopRecorder();
};

}  // namespace Lightfoot::Korbelt
