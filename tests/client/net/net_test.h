#pragma once

#include <gmock/gmock.h>

#include <thread>

#include "client/net/base_net_client.h"
#include "client/net/bindings.h"
#include "client/net/net_frame.h"
#include "tests/support/log_capture.h"
#include "tests/support/patience.h"
#include "tests/support/script_test.h"

namespace Lightfoot {

/// A payload with this message id and body.
inline std::string Message(int id, std::string_view body = {}) {
    return std::string{static_cast<char>(id), static_cast<char>(id >> 8)}.append(body);
}

inline Bytes Frames(const std::vector<std::string>& payloads) {
    Bytes frames;
    for (const std::string& payload : payloads) {
        AppendFrame(frames, AsBytes(payload));
    }
    return frames;
}

/// Ticks the scheduler by hand, and records what a client reports.
class NetTest : public ScriptTest {
protected:
    NetTest() {
        SRPScheduler::Initialize();
        state->Bind(BindNet);
    }

    void TearDown() override {
        SRPScheduler::Dispose();
        BaseNetClient::SetUseProcessBudgetLimit(true);
        ScriptTest::TearDown();
    }

    void Listen(BaseNetClient& client) {
        client.ReceiveEvent.Add([this](ByteSpan message) { Note().received.emplace_back(AsText(message)); });
        client.DisconnectEvent.Add([this] {
            ++Note().disconnectCount;
            heardAtDisconnect.push_back(received.size());
        });
    }

    BaseNetClient::ConnectDelegate NoteOutcome() {
        return [this](bool isCompleted) { Note().outcomes.push_back(isCompleted); };
    }

    void Tick() {
        SRPScheduler::Update();
        Step();
    }

    /// The network takes real time, so this sleeps between ticks.
    void TickUntil(const std::function<bool()>& isDone) {
        const auto deadline = std::chrono::steady_clock::now() + kHangLimit;
        while (!isDone()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << testing::PrintToString(log.GetErrors());
            std::this_thread::sleep_for(100us);
            Tick();
        }
    }

    /// Gives whatever must not happen a chance to.
    void Linger(std::chrono::milliseconds time = 30ms) {
        const auto end = std::chrono::steady_clock::now() + time;
        TickUntil([end] { return std::chrono::steady_clock::now() > end; });
    }

    LogCapture log;
    std::vector<bool> outcomes;
    std::vector<std::string> received;
    int disconnectCount = 0;
    /// How many messages had been received at each disconnect.
    std::vector<size_t> heardAtDisconnect;

private:
    NetTest& Note() {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        return *this;
    }

    std::thread::id mainThread = std::this_thread::get_id();
};

}  // namespace Lightfoot
