#pragma once

#include "engine/graphics/shading/property_id.h"
#include "script/script_convert.h"

namespace Lightfoot {

/// Scripts know shader properties and keywords by name. Every binding that mentions a PropertyId includes this.
template <>
struct ScriptConvert<PropertyId> : ScriptConvert<std::string_view> {
    static PropertyId Read(ScriptStack& stack, int index) { return stack.ReadString(index); }
    static void Push(ScriptStack& stack, PropertyId id) { stack.PushString(id.GetName()); }
};

}  // namespace Lightfoot
