/*
 * Defines the events that a stream queues on the I/O thread and that the main thread then hands to
 * the socket's listeners.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/bytes.h"
#include "base/enum_names.h"

namespace Lightfoot {

LIGHTFOOT_ENUM(Opcode, uint8_t, Text = 1, Binary = 2, Close = 8);

LIGHTFOOT_ENUM(CloseStatusCode, uint16_t, Unknown = 65534, Normal = 1000, Away = 1001, ProtocolError = 1002,
               UnsupportedData = 1003, Undefined = 1004, NoStatus = 1005, Abnormal = 1006, InvalidData = 1007,
               PolicyViolation = 1008, TooBig = 1009, MandatoryExtension = 1010, ServerError = 1011,
               TlsHandshakeFailure = 1015);

struct OpenEventArgs {};

/// One whole WebSocket message.
struct MessageEventArgs {
    Opcode opcode = Opcode::Binary;
    Bytes rawData;
};

struct ErrorEventArgs {
    std::string message;
};

struct CloseEventArgs {
    // A code outside the list, such as 4000 or the default 0, reads as Unknown; the number itself
    // stays in code.
    CloseStatusCode GetStatusCode() const {
        return EnumInfoOf<CloseStatusCode>().IsDefined(code) ? CloseStatusCode{code} : CloseStatusCode::Unknown;
    }

    uint16_t code = 0;
    std::string reason;
};

}  // namespace Lightfoot
