/*
 * Supplies readable type names and resolves casts along the inheritance graph of bound classes,
 * storing each cast that succeeds so that ScriptClass::Cast need not search again.
 */
#include "script/script_descriptors.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

namespace Lightfoot {

std::string GetNativeTypeName(const std::type_info& type) {
    const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                          std::free);
    const std::string_view name = readable ? readable.get() : type.name();
    // Template arguments are cut off before the search for the last colon, so A::Box<B::C> gives
    // Box<B::C> and not C>.
    const size_t separator = name.substr(0, name.find('<')).rfind(':');
    return std::string(separator == std::string_view::npos ? name : name.substr(separator + 1));
}

std::string ScriptClass::GetDisplayName() const {
    return name.empty() ? GetNativeTypeName(*native) : name;
}

bool ScriptClass::IsA(const std::type_info& type) const {
    return native == &type || std::ranges::any_of(bases, [&](const ScriptBase& step) { return step.base->IsA(type); });
}

void* ScriptClass::FindCast(void* object, const std::type_info& type) const {
    void* cast = native == &type ? object : nullptr;
    for (auto step = bases.begin(); step != bases.end() && !cast; ++step) {
        // Goes depth first, and the first base that leads to the type wins. The offset spans the
        // whole path: steps of 8 and 16 bytes are stored as 24. A failed search is not stored.
        cast = step->base->Cast(step->toBase(object), type);
    }
    if (cast) {
        const KnownCast known{&type, static_cast<char*>(cast) - static_cast<char*>(object)};
        if (firstCast.type) {
            otherCasts.push_back(known);
        } else {
            firstCast = known;
        }
    }
    return cast;
}

}  // namespace Lightfoot
