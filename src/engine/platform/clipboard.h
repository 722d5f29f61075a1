#pragma once

#include <string>

#include "base/prelude.h"

namespace Vellum {

/// The desktop's clipboard, or one of the process's own when it runs headless. Main thread only.
class Clipboard {
public:
    static std::string GetText();
    static void SetText(const std::string& text);

    static void Stop();
};

}  // namespace Vellum
