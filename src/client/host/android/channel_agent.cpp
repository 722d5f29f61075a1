/*
 * Passes calls to the channel's SDK by method name and raises its answers as events. The methods
 * defined here go through CallAgent, which fetches the agent and gives it the listener before the
 * first real call. Getters return their answer directly, while results such as those of login and
 * payment come back later through OnChannelCallback. Role data travels as the text that GetJson
 * builds.
 */
#include "client/host/android/channel_agent.h"

#include "base/format.h"

namespace Lightfoot::Korbelt {
namespace {

std::string Quote(std::string_view text) {
    std::string quoted = "\"";
    for (const char character : text) {
        if (character == '"' || character == '\\') {
            quoted += {'\\', character};
        } else if (static_cast<unsigned char>(character) < ' ') {
            quoted += Format("\\u{0:x4}", static_cast<int>(character));
        } else {
            quoted += character;
        }
    }
    return quoted + '"';
}

// A name not listed here is ignored. A listed one with too few arguments throws from at(), and one
// with an argument of the wrong type throws HostException. A null text reaches the event as an
// empty optional.
void OnChannelCallback(std::string_view method, const HostArguments& arguments) {
    if (method == "onInitialized") {
        ChannelAgentEvent::InitializedEvent.Invoke(arguments.at(0).As<bool>());
    } else if (method == "onLogin") {
        ChannelAgentEvent::LoginEvent.Invoke(arguments.at(0).AsText());
    } else if (method == "onReserve") {
        ChannelAgentEvent::ReserveEvent.Invoke(arguments.at(0).AsText());
    } else if (method == "onLogout") {
        ChannelAgentEvent::LogoutEvent.Invoke();
    } else if (method == "onExit") {
        ChannelAgentEvent::ExitEvent.Invoke();
    } else if (method == "onPayCallback") {
        ChannelAgentEvent::PayEvent.Invoke(arguments.at(0).As<bool>(), arguments.at(1).AsText());
    }
}

/// The agent and its listener are made once for the process; a restart keeps both.
HostValue CallAgent(std::string_view method, const HostArguments& arguments = {}) {
    // Being static matters: each Create registers another handler that is kept for the rest of the
    // process.
    static const HostListener channelListener =
        HostListener::Create("com.korbelt.channel.ChannelListener", OnChannelCallback);
    static HostObject agentObject;

    HostApplication& host = HostApplication::Get();
    // The agent is stored only after the listener is set, so if either call throws, the next
    // CallAgent starts over rather than using an agent that cannot answer. The desktop host gives
    // null here, so there the lookup repeats on each call and the answers read as null.
    if (!agentObject) {
        const auto agent = host.CallStatic("com.korbelt.channel.ChannelAgent", "getInstance").As<HostObject>();
        host.Call(agent, "setEventListener", {channelListener});
        agentObject = agent;
    }
    return host.Call(agentObject, method, arguments);
}

}  // namespace

// Doubled braces stand for literal ones. Texts go through Quote, which adds their quotes, while
// CreateTime is a number quoted by the template itself. With ZoneID 3 and ZoneName A"B the line
// begins {"ZoneID": 3, "ZoneName": "A\"B". Placeholders go by position, so a new field must keep
// template and argument list in step.
std::string ChannelUserInfo::GetJson() const {
    return Format(
        R"({{"ZoneID": {0}, "ZoneName": {1}, "RoleID": {2}, "RoleName": {3}, "RoleLevel": {4}, "Currency": {5}, )"
        R"("Diamond": {6}, "VIP": {7}, "GuildName": {8}, "UserID": {9}, "CreateTime": "{10}","ProductName": {11}, )"
        R"("ProductDesc": {12}, "Ratio": {13}, "paramStr": "", "roleCapability": {14}}})",
        ZoneID, Quote(ZoneName), RoleID, Quote(RoleName), RoleLevel, Currency, Diamond, VIP, Quote(GuildName),
        Quote(UserID), CreateTime, Quote(ProductName), Quote(ProductDesc), Quote(Ratio), Quote(RoleCapability));
}

HostText ChannelAgent::GetChannelID() {
    return CallAgent("getChannelID").AsText();
}

HostText ChannelAgent::GetAgentID() {
    return CallAgent("getAgentID").AsText();
}

HostText ChannelAgent::GetInitUrl() {
    return CallAgent("getInitUrl").AsText();
}

HostText ChannelAgent::GetInitData() {
    return CallAgent("getInitData").AsText();
}

void ChannelAgent::Initialize() {
    CallAgent("initialize");
}

void ChannelAgent::Login(const ChannelUserInfo& userInfo) {
    CallAgent("login", {userInfo.GetJson()});
}

void ChannelAgent::Reserve(std::string reserveContent) {
    CallAgent("reserve", {std::move(reserveContent)});
}

void ChannelAgent::Logout(const ChannelUserInfo& userInfo) {
    CallAgent("logout", {userInfo.GetJson()});
}

// The host tells methods apart by argument types, so amount has to go as a double and the IDs as
// texts, in this order.
void ChannelAgent::Pay(const ChannelUserInfo& userInfo, std::string orderID, std::string productID, double amount) {
    CallAgent("pay", {userInfo.GetJson(), std::move(orderID), std::move(productID), amount});
}

// The reports are one-way: the answer is dropped, and OnChannelCallback has no case for them.
void ChannelAgent::ReportEnterZone(const ChannelUserInfo& userInfo) {
    CallAgent("reportEnterZone", {userInfo.GetJson()});
}

void ChannelAgent::ReportCreateRole(const ChannelUserInfo& userInfo) {
    CallAgent("reportCreateRole", {userInfo.GetJson()});
}

void ChannelAgent::ReportLoginRole(const ChannelUserInfo& userInfo) {
    CallAgent("reportLoginRole", {userInfo.GetJson()});
}

void ChannelAgent::ReportLogoutRole(const ChannelUserInfo& userInfo) {
    CallAgent("reportLogoutRole", {userInfo.GetJson()});
}

void ChannelAgent::ReportLevelUp(const ChannelUserInfo& userInfo) {
    CallAgent("reportLevelUp", {userInfo.GetJson()});
}

}  // namespace Lightfoot::Korbelt
