/*
 * Formats the lines of a state's text and cuts a field's name out of the compiler's spelling of a
 * pointer to it.
 */
#include "base/state_text.h"

namespace Base {

void StateText::WriteLine(std::string_view name, std::string_view value) {
    out.append(name).append(" = ").append(value).append("\n");
}

namespace Detail {

std::string_view FieldNameIn(std::string_view signature) {
    // "... [with auto pointer = (& declaredObject<S>.Declared<S>::value.S::name); ...]" or "[pointer =
    // &....value.name]"
    const size_t start = signature.find("pointer = ");
    const size_t end = signature.find_first_of(";]", start);
    std::string_view pointer = signature.substr(start, end - start);
    if (pointer.ends_with(')')) {
        pointer.remove_suffix(1);
    }
    // Searched from the end, because the qualifiers before the name hold separators too: both
    // S::name and value.name leave name.
    const size_t lastSeparator = pointer.find_last_of(".:");
    return pointer.substr(lastSeparator + 1);
}

}  // namespace Detail

}  // namespace Base
