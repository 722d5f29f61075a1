#pragma once

#include <string>
#include <string_view>

#include "cook/cook_error.h"
#include "engine/assets/field_reader.h"

namespace Lightfoot::Cook {

/// Reads JSON, which may hold comments, keeping the order of members. {"$asset": "path"} and {"$object": "path"}
/// become references. Throws CookError.
FieldValue ParseJson(const std::string& file, std::string_view text);

/// Throws CookError, naming the file, for JSON nested more deeply than any source needs, before a parser that recurses
/// over it would run out of stack. Other faults of the text are left to the parser that reads it.
void CheckJsonDepth(const std::string& file, std::string_view text);

/// Fills a record that has a free Fields(FieldArchive&, Record&) function. Throws CookError for a member that is
/// unknown or of the wrong type. `field` is where the tree lies in the file.
template <class Record>
Record ReadFields(const std::string& file, const FieldValue& tree, std::string field = {}) {
    Record record{};
    FieldReader reader(tree, std::move(field), UnknownFields::Refuse);
    Fields(reader, record);
    if (const std::optional<FieldError> error = reader.Finish()) {
        throw CookError(file, error->field, error->cause);
    }
    return record;
}

}  // namespace Lightfoot::Cook
