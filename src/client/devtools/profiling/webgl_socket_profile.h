#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>

#include "base/ordered_map.h"
#include "base/service_states.h"
#include "client/shell/profiling/webgl_base_profile.h"

namespace Lightfoot {

/// Counts the game server's messages by code, and the steps of the connection under codes of their own. The data is
/// shared by every profile of this kind and lives for the process: the transports report while it is open, whichever
/// profile object the registry holds, and only a game stop empties it. Reports "{0}_socket.csv" (the timeline) and
/// "{0}_socketMsg.csv" (a row per code). A transport may report from its I/O threads, so the data takes one lock.
class WebGLSocketProfile final : public WebGLBaseProfile {
public:
    // The steps of the connection share the code space of the messages, whose codes are 16-bit.
    static constexpr int kReqConnectCode = 65000;
    static constexpr int kConnectCode = 65001;
    static constexpr int kReqCloseCode = 65002;
    static constexpr int kCloseCode = 65003;
    static constexpr int kErrorCode = 65004;

    struct MsgItem {
        /// The direction in which the code was first seen.
        bool isSend = false;
        int count = 0;
        /// The largest single message.
        int byteSize = 0;
        int totalByteSize = 0;
    };

    void Start() override;
    /// Uploads the timeline, then the table of codes; both are sent whatever the first gives.
    void Stop(ReportCallback callback) override;
    void OnGameStop() override;

    void OnReqConnect(std::string_view address) override;
    void OnSocketConnect(std::string_view address) override;
    void OnReqCloseSocket(std::string_view address, std::string_view reason) override;
    void OnSocketClose(std::string_view address, std::string_view status, std::string_view reason) override;
    void OnSocketError(std::string_view address, std::string_view error) override;
    void OnSendMsg(int msgCode, int byteSize) override;
    void OnReceiveMsg(int msgCode, int byteSize) override;

    static bool IsRecording() { return isRecording.load(std::memory_order_relaxed); }

    /// No step adds entries to the timeline yet, so it holds its header only.
    static std::string BuildReport();
    static std::string BuildMsgReport();

private:
    struct State {
        /// The texts of the connection's steps, in order, for the timeline.
        std::deque<std::string> strParamsQueue;
        OrderedMap<uint16_t, MsgItem> msgDic;
    };

    static void Record(int msgCode, int byteSize, bool isSend, std::initializer_list<std::string_view> texts = {});
    static void Report(ReportCallback callback);
    static void ReportMsg(ReportCallback callback);

    static inline std::atomic<bool> isRecording = false;
    static inline std::mutex stateLock;
    static inline State state;
    static const Base::ServiceStates::Entry stateEntry;
};

}  // namespace Lightfoot
