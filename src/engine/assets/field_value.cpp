/*
 * Looks up, adds and removes parts of a stored tree, and spells the paths that name its fields in
 * errors. Records are searched in order by name, and the calls that add go through MakeContainer,
 * which turns a null value into the kind they need. References into a record or array last until
 * it next grows or shrinks.
 */
#include "engine/assets/field_value.h"

#include <algorithm>

#include "base/errors.h"
#include "base/format.h"

namespace Vellum {
namespace {

template <class Container>
Container& MakeContainer(FieldValue& value) {
    if (value.IsNull()) {
        value = Container();
    }
    Container* container = value.As<Container>();
    Require(container != nullptr, "The stored field is of another kind");
    return *container;
}

}  // namespace

const FieldValue* FieldValue::Find(std::string_view name) const {
    const Record* record = As<Record>();
    if (!record) {
        return nullptr;
    }
    const auto found = std::ranges::find(*record, name, &NamedField::name);
    return found == record->end() ? nullptr : &found->value;
}

FieldValue& FieldValue::operator[](std::string_view name) {
    Record& record = MakeContainer<Record>(*this);
    const auto found = std::ranges::find(record, name, &NamedField::name);
    return found == record.end() ? record.emplace_back(std::string(name)).value : found->value;
}

FieldValue& FieldValue::At(size_t index) {
    // A null value becomes an empty array first, so at() then throws for it whatever the index.
    return MakeContainer<Array>(*this).at(index);
}

FieldValue& FieldValue::Append(FieldValue element) {
    return MakeContainer<Array>(*this).emplace_back(std::move(element));
}

FieldValue FieldValue::Take(std::string_view name) {
    if (!Find(name)) {
        return {};
    }
    // Moved out before the member is erased, which destroys what it still holds.
    FieldValue taken = std::move((*this)[name]);
    std::erase_if(*As<Record>(), [name](const NamedField& field) { return field.name == name; });
    return taken;
}

std::string FieldPath(std::string_view parent, std::string_view name) {
    // The dot comes only between two non-empty parts: "a" and "b" give "a.b", while an empty
    // parent gives "b".
    return Format(parent.empty() || name.empty() ? "{0}{1}" : "{0}.{1}", parent, name);
}

std::string FieldPath(std::string_view parent, size_t index) {
    return Format("{0}[{1}]", parent, index);
}

}  // namespace Vellum
