/*
 * Passes the client's settings through to StoredSettings where the host stores them, and counts
 * the traffic on the way. The get, set and delete methods ask HostStores first; where it says no,
 * reads answer through Unstored and writes are dropped without an error. Initialize hooks the int
 * and string methods into SRPPlayerPrefs.
 */
#include "client/host/webgl_player_prefs.h"

#include "base/numbers.h"
#include "base/utf.h"
#include "client/host/webgl_channel_agent.h"
#include "client/shell/srp_player_prefs.h"
#include "engine/platform/stored_settings.h"

namespace Lightfoot {
namespace {

// The totals wrap round instead of overflowing a signed int, which would be undefined behaviour. A
// size of 0 counts the call alone.
void Count(size_t size) {
    WebGLPlayerPrefs::totalTimes = WrappingAdd(WebGLPlayerPrefs::totalTimes, 1);
    WebGLPlayerPrefs::totalSize = WrappingAdd(WebGLPlayerPrefs::totalSize, static_cast<int>(size));
}

bool HostStores() {
    return !WebGLChannelAgent::IsWeixin() && !WebGLChannelAgent::IsWeb();
}

/// The answer of a host that stores nothing.
template <class T>
T Unstored(T defaultValue) {
    // For a default of 5, WeChat gets 0 and a web page gets 5. With texts T is a string_view, so
    // T() is the empty text.
    return WebGLChannelAgent::IsWeixin() ? T() : defaultValue;
}

}  // namespace

void WebGLPlayerPrefs::Initialize() {
    // Default arguments do not pass through these hooks, so a caller there has to give the default
    // value itself.
    SRPPlayerPrefs::getIntAction = GetInt;
    SRPPlayerPrefs::setIntAction = SetInt;
    SRPPlayerPrefs::getStringAction = GetString;
    SRPPlayerPrefs::setStringAction = SetString;
}

int WebGLPlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    Count(sizeof(int));
    return HostStores() ? StoredSettings::GetInt(key, defaultValue) : Unstored(defaultValue);
}

float WebGLPlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    Count(sizeof(float));
    return HostStores() ? StoredSettings::GetFloat(key, defaultValue) : Unstored(defaultValue);
}

std::string WebGLPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::string value =
        HostStores() ? StoredSettings::GetString(key, defaultValue) : std::string(Unstored(defaultValue));
    // Counted after the read, because the size is that of the text found, or of the default that
    // stands in for it.
    Count(Utf16Length(value));
    return value;
}

void WebGLPlayerPrefs::SetInt(std::string_view key, int value) {
    Count(sizeof value);
    if (HostStores()) {
        StoredSettings::SetInt(key, value);
    }
}

void WebGLPlayerPrefs::SetFloat(std::string_view key, float value) {
    Count(sizeof value);
    if (HostStores()) {
        StoredSettings::SetFloat(key, value);
    }
}

void WebGLPlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Count(Utf16Length(value));
    if (HostStores()) {
        StoredSettings::SetString(key, value);
    }
}

bool WebGLPlayerPrefs::HasKey(std::string_view key) {
    Count(0);
    return !WebGLChannelAgent::IsWeb() && StoredSettings::HasKey(key);
}

void WebGLPlayerPrefs::DeleteKey(std::string_view key) {
    Count(0);
    if (HostStores()) {
        StoredSettings::DeleteKey(key);
    }
}

void WebGLPlayerPrefs::Save() {
    if (!WebGLChannelAgent::IsWeixin()) {
        StoredSettings::Save();
    }
}

}  // namespace Lightfoot
