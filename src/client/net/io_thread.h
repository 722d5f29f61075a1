#pragma once

#include "base/prelude.h"

namespace boost::asio {
class io_context;
}

namespace Lightfoot {

/// The context of the one thread that owns every socket. The first call starts the thread; it ends with the process.
boost::asio::io_context& GetIoContext();

}  // namespace Lightfoot
