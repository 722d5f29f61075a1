#pragma once

#include <stdexcept>
#include <string>

#include "engine/assets/field_value.h"

namespace Lightfoot::Cook {

/// A fault in the source content. It is thrown to give up one source file; the cooker catches it and goes on, so that
/// one run reports every file that needs mending. Its text is "file: field: cause".
class CookError : public std::runtime_error {
public:
    /// The field is empty when the fault is the whole file's.
    CookError(const std::string& file, const std::string& field, const std::string& cause)
        : std::runtime_error(Describe(file, field, cause)) {}

    /// "file: field: cause", as a warning says it too.
    static std::string Describe(const std::string& file, const std::string& field, const std::string& cause) {
        return file + ": " + FieldError{field, cause}.Describe();
    }
};

}  // namespace Lightfoot::Cook
