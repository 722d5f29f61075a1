/*
 * Builds a tree from the fields it is shown, with the unfinished containers on a stack. Values go
 * through Put into the innermost one, by name in a record and at the end of an array. Each End
 * call moves its container into the one around it, so Begin and End must pair up before
 * TakeFields.
 */
#include "engine/assets/field_writer.h"

#include "base/errors.h"
#include "base/format.h"

namespace Vellum {

void FieldWriter::Fail(std::string_view name, std::string_view cause) {
    throw ContractError(Format("The field \"{0}\" cannot be stored: it {1}", name, cause));
}

void FieldWriter::Bool(std::string_view name, bool& value) {
    Put(name, value);
}

void FieldWriter::Integer(std::string_view name, int64_t& value) {
    Put(name, value);
}

void FieldWriter::Double(std::string_view name, double& value) {
    Put(name, value);
}

void FieldWriter::Floats(std::string_view name, std::span<float> values) {
    // One float is stored as a plain number, any other count as an array.
    if (values.size() == 1) {
        Put(name, values.front());
    } else {
        Put(name, FieldValue::Array(values.begin(), values.end()));
    }
}

void FieldWriter::Text(std::string_view name, std::string& value) {
    Put(name, value);
}

void FieldWriter::Blob(std::string_view name, Bytes& value) {
    // The inner Bytes is a copy, so the visited object keeps its own.
    Put(name, SharedBytes(Bytes(value)));
}

void FieldWriter::SharedBlob(std::string_view name, SharedBytes& value) {
    Put(name, value);
}

void FieldWriter::Reference(std::string_view name, Object*&, const ObjectClass&) {
    // The null still takes its place, so later elements of an array keep their index.
    Put(name, {});
}

bool FieldWriter::BeginRecord(std::string_view name) {
    Open(name, FieldValue::Record());
    return true;
}

void FieldWriter::EndRecord() {
    Close();
}

bool FieldWriter::BeginArray(std::string_view name, size_t&) {
    Open(name, FieldValue::Array());
    return true;
}

void FieldWriter::EndArray() {
    Close();
}

void FieldWriter::Put(std::string_view name, FieldValue value) {
    FieldValue& container = open.back();
    if (container.As<FieldValue::Array>()) {
        container.Append(std::move(value));
    } else {
        container[name] = std::move(value);
    }
}

void FieldWriter::Open(std::string_view name, FieldValue container) {
    open.push_back(std::move(container));
    openNames.emplace_back(name);
}

void FieldWriter::Close() {
    FieldValue container = std::move(open.back());
    open.pop_back();
    // The container is off the stack by now, so Put reaches the one around it. The name is popped
    // last because Put still reads it.
    Put(openNames.back(), std::move(container));
    openNames.pop_back();
}

}  // namespace Vellum
