/*
 * Tallies socket traffic and connection steps by code in one process-wide table, then uploads it
 * as CSV text. The hooks funnel into Record, which returns early unless recording is on and
 * otherwise updates the shared data under the lock. Start only raises the two flags, so counts
 * carry over from one recording to the next until OnGameStop empties them. Stop lowers the flags
 * and chains the two uploads, the second one starting from the callback of the first.
 */
#include "client/devtools/profiling/webgl_socket_profile.h"

#include "base/state_text.h"

#include <algorithm>

#include "base/format.h"
#include "client/shell/profiling/webgl_profiles.h"

namespace Lightfoot {
namespace {

constexpr float kBytesPerKilobyte = 1024.0f;

std::string_view DirectionOf(bool isSend) {
    return isSend ? "Send" : "R";
}

}  // namespace

void WebGLSocketProfile::Start() {
    isOpen = true;
    isRecording = true;
}

void WebGLSocketProfile::Stop(ReportCallback callback) {
    isOpen = false;
    isRecording = false;
    // Both lambdas are mutable or capture by move because the one callback travels through the
    // chain; it is called once, after the second upload has answered.
    Report([callback = std::move(callback)](bool timelineSent, const std::string& timelineInfo) mutable {
        ReportMsg([callback = std::move(callback), timelineSent, timelineInfo](bool sent, const std::string& info) {
            if (!callback) {
                return;
            }
            // A failed timeline is not hidden by a table that went through.
            if (!timelineSent) {
                callback(false, timelineInfo);
            } else {
                callback(sent, info);
            }
        });
    });
}

const Base::ServiceStates::Entry WebGLSocketProfile::stateEntry{
    "WebGLSocketProfile", state, [] {
        // The entry counts as empty only when recording is off and both containers hold nothing.
        // The lock is needed because transports may be adding rows meanwhile.
        const std::scoped_lock lock(stateLock);
        return !IsRecording() && state.strParamsQueue.empty() && state.msgDic.empty();
    }};

void WebGLSocketProfile::OnGameStop() {
    isOpen = false;
    isRecording = false;
    const std::scoped_lock lock(stateLock);
    state = {};
}

void WebGLSocketProfile::Record(int msgCode, int byteSize, bool isSend, std::initializer_list<std::string_view> texts) {
    if (!IsRecording()) {
        return;
    }
    const std::scoped_lock lock(stateLock);
    // The step codes, 65000 to 65004, still fit in 16 bits, so steps and messages can share one
    // table.
    const auto code = static_cast<uint16_t>(msgCode);
    MsgItem* item = state.msgDic.Find(code);
    if (!item) {
        item = &state.msgDic.Add(code, {.isSend = isSend});
    }
    item->count += 1;
    // Messages of 2048 and 1024 bytes under one code leave byteSize at 2048 and totalByteSize at
    // 3072, which the table prints as 2.00 and 3.00. Connection steps pass 0 and only raise the
    // count.
    item->byteSize = std::max(item->byteSize, byteSize);
    item->totalByteSize += byteSize;
    for (const std::string_view text : texts) {
        state.strParamsQueue.emplace_back(text);
    }
}

void WebGLSocketProfile::OnReqConnect(std::string_view address) {
    Record(kReqConnectCode, 0, true, {address});
}

void WebGLSocketProfile::OnSocketConnect(std::string_view address) {
    Record(kConnectCode, 0, false, {address});
}

void WebGLSocketProfile::OnReqCloseSocket(std::string_view address, std::string_view reason) {
    Record(kReqCloseCode, 0, true, {address, reason});
}

void WebGLSocketProfile::OnSocketClose(std::string_view address, std::string_view status, std::string_view reason) {
    Record(kCloseCode, 0, false, {address, status, reason});
}

void WebGLSocketProfile::OnSocketError(std::string_view address, std::string_view error) {
    Record(kErrorCode, 0, false, {address, error});
}

void WebGLSocketProfile::OnSendMsg(int msgCode, int byteSize) {
    Record(msgCode, byteSize, true);
}

void WebGLSocketProfile::OnReceiveMsg(int msgCode, int byteSize) {
    Record(msgCode, byteSize, false);
}

std::string WebGLSocketProfile::BuildReport() {
    return "Index, Type, Code, Time(s), Size(Kb)\n";
}

std::string WebGLSocketProfile::BuildMsgReport() {
    // Held for the whole loop, so a transport that records meanwhile waits until the text is
    // built.
    const std::scoped_lock lock(stateLock);
    std::string text = "MsgCode, Type, Count, Size(kb), TotalSize(kb)\n";
    for (const auto& [code, item] : state.msgDic) {
        text += Format("{0}, {1}, {2}, {3:0.00}, {4:0.00}\n", code, DirectionOf(item.isSend), item.count,
                       static_cast<float>(item.byteSize) / kBytesPerKilobyte,
                       static_cast<float>(item.totalByteSize) / kBytesPerKilobyte);
    }
    return text;
}

void WebGLSocketProfile::Report(ReportCallback callback) {
    WebGLProfiles::UploadReport("{0}_socket.csv", BuildReport(), "application/csv", std::move(callback));
}

void WebGLSocketProfile::ReportMsg(ReportCallback callback) {
    WebGLProfiles::UploadReport("{0}_socketMsg.csv", BuildMsgReport(), "application/csv", std::move(callback));
}

}  // namespace Lightfoot
