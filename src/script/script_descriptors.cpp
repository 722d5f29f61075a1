#include "script/script_descriptors.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

namespace Lightfoot {

std::string GetNativeTypeName(const std::type_info& type) {
    const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                          std::free);
    const std::string_view name = readable ? readable.get() : type.name();
    const size_t separator = name.substr(0, name.find('<')).rfind(':');
    return std::string(separator == std::string_view::npos ? name : name.substr(separator + 1));
}

std::string ScriptClass::GetDisplayName() const {
    return name.empty() ? GetNativeTypeName(*native) : name;
}

bool ScriptClass::IsA(const std::type_info& type) const {
    return native == &type || std::ranges::any_of(bases, [&](const ScriptBase& step) { return step.base->IsA(type); });
}

void* ScriptClass::Cast(void* object, const std::type_info& type) const {
    if (native == &type) {
        return object;
    }
    for (const ScriptBase& step : bases) {
        if (void* cast = step.base->Cast(step.toBase(object), type)) {
            return cast;
        }
    }
    return nullptr;
}

}  // namespace Lightfoot
