#pragma once

// Each layer has a namespace and sees the names of the layers beneath it unqualified.

/// General tools that know nothing of games.
namespace Base {}

/// The engine layer.
namespace Vellum {
using namespace Base;
}

/// The script layer, the client and its tools.
namespace Lightfoot {
using namespace Vellum;
}
