/*
 * Holds what the transports share: the per-frame budget, the hold for a scene change, and the
 * order of disconnects against messages. StartDelivering has the scheduler call the transport's
 * Deliver, and RaiseWaitingDisconnects belongs at the end of such a pass. The frame listener owns
 * a reference to the client, which Clear gives up.
 */
#include "client/net/base_net_client.h"

#include <algorithm>

#include "base/format.h"
#include "base/numbers.h"
#include "client/net/net_frame.h"
#include "client/scene/rscene_engine.h"

namespace Lightfoot {

void BaseNetClient::Clear() {
    const std::shared_ptr<BaseNetClient> self = shared_from_this();  // The listener may be its last holder.
    DisconnectEvent.Clear();
    ReceiveEvent.Clear();
    msgMaxCountDic.clear();
    waitingDisconnects = 0;
    if (handle) {
        // The handle is emptied before the call, so IsDelivering is already false while the
        // listener is released.
        SRPScheduler::RemoveFrameListener(*std::exchange(handle, std::nullopt));
    }
}

std::string BaseNetClient::MakeAddress(std::string_view host, int port, bool isWss) {
    return Format("{0}://{1}:{2}", isWss ? "wss" : "ws", host, port);
}

int BaseNetClient::GetBudget(int queuedCount) {
    constexpr int kFramesToCatchUp = 5;
    if (!isUseProcessBudgetLimit) {
        return queuedCount;
    }
    // 300 queued give 60, 30 give 6 raised to 10, and 2000 give 400 cut to 200. The min below then
    // keeps 4 queued at 4, not 10.
    const int share = std::clamp(queuedCount / kFramesToCatchUp, kMinReadMsgCountPerFrame, kMaxReadMsgCountPerFrame);
    return std::min(share, queuedCount);
}

void BaseNetClient::StartDelivering() {
    if (!handle) {
        handle = SRPScheduler::AddFrameListener([self = shared_from_this()] { self->Deliver(); });
    }
}

bool BaseNetClient::TryHoldForScene(ByteSpan message) {
    const std::optional<int> sceneId = ReadSceneChange(message);
    // The callback holds the client weakly, so a download that ends late does not keep a dropped
    // client alive.
    return sceneId && RSceneEngine::TryStopMsgForLoadScene(*sceneId, [weakClient = weak_from_this()](bool isStop) {
               if (const std::shared_ptr<BaseNetClient> client = weakClient.lock()) {
                   client->SetStopProcess(isStop);
               }
           });
}

void BaseNetClient::ExecuteConnectEvent(bool isCompleted) {
    // Letting go of it also frees a script's closure, which usually holds this client.
    if (const ConnectDelegate callback = std::exchange(connectDelegate, nullptr)) {
        // The member is already empty here, so the callback may start another Connect without the
        // new delegate being lost.
        callback(isCompleted);
    }
}

void BaseNetClient::ExecuteDisconnectEvent() {
    if (GetReadMessageCount() > 0) {
        ++waitingDisconnects;
    } else {
        DisconnectEvent.Invoke();
    }
}

void BaseNetClient::RaiseWaitingDisconnects() {
    // Counted down one at a time, since a handler may clear the client or connect it again.
    while (waitingDisconnects > 0 && IsDelivering() && GetReadMessageCount() == 0) {
        --waitingDisconnects;
        DisconnectEvent.Invoke();
    }
}

void BaseNetClient::ProfileReceived(ByteSpan message) {
    WebGLProfiles::Notify(&WebGLBaseProfile::OnReceiveMsg, ReadMessageId(message).value_or(0), CountOf(message));
}

}  // namespace Lightfoot
