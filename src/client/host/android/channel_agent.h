#pragma once

#include "base/event.h"
#include "client/host/android/host_application.h"

namespace Lightfoot::Korbelt {

/// The player's role, as the channel's SDK is told of it.
struct ChannelUserInfo {
    /// One line. The host parses this very text, so its order and its blanks are fixed.
    std::string GetJson() const;

    int ZoneID = 0;
    std::string ZoneName;
    int RoleID = 0;
    std::string RoleName;
    int RoleLevel = 0;
    int Currency = 0;
    int Diamond = 0;
    int VIP = 0;
    std::string GuildName;
    std::string UserID;
    int64_t CreateTime = 0;
    std::string ProductName;
    std::string ProductDesc;
    std::string Ratio;
    std::string RoleCapability;
};

/// The answers of the channel's SDK, raised on the main thread with its JSON unparsed. They outlast a restart.
struct ChannelAgentEvent {
    static inline Event<bool> InitializedEvent;
    static inline Event<HostText> LoginEvent;
    static inline Event<HostText> ReserveEvent;
    static inline Event<> LogoutEvent;
    static inline Event<> ExitEvent;
    static inline Event<bool, HostText> PayEvent;
};

/// The channel's SDK inside the host application: identity, login, payment and reports on the role. A failure of the
/// host comes out as a HostException.
class ChannelAgent {
public:
    static HostText GetChannelID();
    static HostText GetAgentID();

    /// The query URLs, joined by commas.
    static HostText GetInitUrl();
    static HostText GetInitData();
    static std::string GetEncryptKey() { return {}; }

    // These are answered through ChannelAgentEvent.
    static void Initialize();
    static void Login(const ChannelUserInfo& userInfo);
    static void Reserve(std::string reserveContent);
    static void Logout(const ChannelUserInfo& userInfo);
    static void Pay(const ChannelUserInfo& userInfo, std::string orderID, std::string productID, double amount);

    static void ReportEnterZone(const ChannelUserInfo& userInfo);
    static void ReportCreateRole(const ChannelUserInfo& userInfo);
    static void ReportLoginRole(const ChannelUserInfo& userInfo);
    static void ReportLogoutRole(const ChannelUserInfo& userInfo);
    static void ReportLevelUp(const ChannelUserInfo& userInfo);
};

}  // namespace Lightfoot::Korbelt
