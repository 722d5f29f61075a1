#pragma once

#include <string>
#include <string_view>

#include "base/prelude.h"

namespace Vellum {
class Object;
}

namespace Lightfoot {

/// The names of the objects that scripts have asked about lately. A name that is changed by other means than
/// SetObjectName stays as it was until the cache fills up and starts again. Main thread only.
class ObjectNames {
public:
    static std::string GetObjectName(const Object& object);
    static void SetObjectName(Object& object, std::string_view name);
};

}  // namespace Lightfoot
